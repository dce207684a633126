// The event loop of the backend: every wait of the program goes through here.
#pragma once

#include <SDL.h>

// Handles one event: keys, window changes, and the close button, which ends
// the program as its own quit does (ProgramClose).
void HandleEvent(const SDL_Event& event);

// Handles every event that is waiting, without blocking.
void HandlePendingEvents();

// Presents the screen if it changed, then sleeps until an event arrives or
// timeoutMs pass (-1: until an event), and handles it and all that follow.
// True when an event arrived.
bool WaitForEvents(int timeoutMs);
