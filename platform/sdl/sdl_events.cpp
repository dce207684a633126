// The event loop: keys to the keyboard, window events to the video, the close
// button to the program.
#include "sdl_events.h"

#include "host_common.h"
#include "platform.h"
#include "sdl_keyboard.h"
#include "sdl_video.h"

void HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
      HandleKeyboardEvent(event);
      break;
    case SDL_WINDOWEVENT:
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      HandleWindowEvent(event);
      break;
    case SDL_QUIT:
      ProgramClose();
    default:
      break;
  }
}

void HandlePendingEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

bool WaitForEvents(int timeoutMs) {
  PresentIfChanged();
  SDL_Event event;
  if (!SDL_WaitEventTimeout(&event, timeoutMs)) return false;
  HandleEvent(event);
  HandlePendingEvents();
  return true;
}
