#include "messages.h"

#include <SDL.h>

#include <cstdio>

void TellReader(MessageKind kind, const std::string& title, const std::string& text) {
  std::fprintf(stderr, "quillory: %s\n", text.c_str());
  std::fflush(stderr);
  // Without a display the box cannot open; the text on stderr stands alone.
  Uint32 flags = kind == MessageKind::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  SDL_ShowSimpleMessageBox(flags, title.c_str(), text.c_str(), nullptr);
}
