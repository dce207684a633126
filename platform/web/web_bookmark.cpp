// The story's bookmark in the page: the text the story keeps, held by the
// page in the browser's local storage (page/scripts/keeping.js), on while
// the reader keeps it on; and the page's call for what a program keeps when
// the page is hidden or closed.
#include <emscripten/emscripten.h>

#include <cstdio>

#include "platform.h"
#include "web_host.h"

namespace {

bool BookmarkOn = false;

}  // namespace

void SetWebBookmarkOn(bool on) {
  BookmarkOn = on;
}

bool HostBookmarkOn() {
  return BookmarkOn;
}

bool HostReadBookmark(char* text, int size) {
  if (!BookmarkOn || size <= 0) return false;
  return web_read_bookmark(text, size) > 0;
}

void HostWriteBookmark(const char* text) {
  if (BookmarkOn) web_write_bookmark(text != nullptr ? text : "");
}

// The page's console shows the line (runner.js), as standard error does on
// the desktop.
void HostSetAsideBookmark(const char* why) {
  if (!BookmarkOn) return;
  std::fprintf(stderr, "The bookmark kept in this browser is forgotten (%s)\n", why);
  web_write_bookmark("");
}

// A program that keeps nothing of itself when the page is put away.
__attribute__((weak)) void ProgramKeep() {}

// The page is hidden or closed: called between the program's waits, while
// it sleeps, so that a tab the browser drops loses nothing.
extern "C" EMSCRIPTEN_KEEPALIVE void WebKeep() {
  ProgramKeep();
}
