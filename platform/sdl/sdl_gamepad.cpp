// The gamepad on the desktop: every controller SDL knows is opened as it is
// plugged in; its d-pad and left stick, A, B, X, Y, Start and Back are
// pressed as the pad's buttons, whose meaning lives in platform/gamepad.cpp.
#include "sdl_gamepad.h"

#include <optional>

#include "host_common.h"

namespace sdl_backend {
namespace {

// Opening was tried (once a run, whether or not it worked).
bool Tried = false;
bool Started = false;
bool InUse = false;

std::optional<PadButton> ButtonFor(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::Right;
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    default:
      return std::nullopt;
  }
}

}  // namespace

void OpenGamepads() {
  if (Tried) return;
  Tried = true;
  // Controllers plugged in before arrive as device-added events.
  Started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void CloseGamepads() {
  if (Started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  Tried = Started = InUse = false;
}

bool GamepadInUse() {
  return InUse;
}

void HandleGamepadEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Closed with the subsystem at the end.
      if (SDL_GameControllerOpen(event.cdevice.which) != nullptr) InUse = true;
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (std::optional<PadButton> button = ButtonFor(event.cbutton.button)) {
        PressPadButton(*button);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        LeanStick(StickAxis::X, event.caxis.value);
      } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        LeanStick(StickAxis::Y, event.caxis.value);
      }
      break;
    default:
      break;
  }
}

}  // namespace sdl_backend
