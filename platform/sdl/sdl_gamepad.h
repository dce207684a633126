// The gamepad on the desktop: SDL's game controller API (sdl_gamepad.cpp).
#pragma once

#include <SDL.h>

namespace sdl_backend {

// Starts SDL's game controller subsystem, once a run (again only after
// CloseGamepads); without one the pad is not used.
void OpenGamepads();
void CloseGamepads();
// True once a controller has been plugged in: the row of letters is shown
// only then.
bool GamepadInUse();
// Controllers plugged in and out, their buttons and the left stick: pressed
// as the pad's buttons (PressPadButton).
void HandleGamepadEvent(const SDL_Event& event);

}  // namespace sdl_backend
