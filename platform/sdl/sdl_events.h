// The event loop of the backend: every wait of the program goes through here.
#pragma once

#include <SDL.h>

// Handles one event: keys, window changes, and the close button, which ends
// the program as its own quit does (ProgramClose) at its next wait.
void HandleEvent(const SDL_Event& event);

// Handles every event that is waiting, without blocking, and ends the program
// if its window was closed: for the waits.
void HandlePendingEvents();
// The same without ending the program: for taking in keys typed so far.
void TakeInPendingEvents();

// Presents the screen if it changed, then sleeps until an event arrives or
// timeoutMs pass (-1: until an event), and handles it and all that follow.
// True when an event arrived.
bool WaitForEvents(int timeoutMs);
