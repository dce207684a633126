// An X client of the benchmark's own that watches a display closely: it
// sees top-level windows being mapped the moment the server reports it, and
// reads a window's pixels straight from the server through shared memory
// (MIT-SHM) in about a millisecond, where a capture by a separate tool
// (ImageMagick's import) costs tens.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "x_session.h"

namespace bench {

using Clock = std::chrono::steady_clock;

struct MappedWindow {
  Window id = 0;
  Clock::time_point mapped;  // when the server's MapNotify arrived
};

class WindowWatch {
 public:
  // Connects to the display DISPLAY names and turns its key repeat off;
  // throws std::runtime_error when it cannot connect.
  WindowWatch();
  ~WindowWatch();
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

  // Forgets the windows mapped so far: the next wait sees only new ones.
  void Forget();
  // The first top-level window mapped since the last Forget whose title
  // matches, once one is mapped before deadline.
  std::optional<MappedWindow> WaitMapped(const std::regex& title, Clock::time_point deadline);

  // The window's contents now, 8-bit RGB row by row; empty when the window
  // is gone or not viewable.
  desktop::Capture Grab(Window window);

 private:
  bool MakeImage(int width, int height);
  void DropImage();
  // The window's title (WM_NAME, or the UTF-8 _NET_WM_NAME), "" without one.
  std::string Title(Window window);

  Display* display_ = nullptr;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool shm_ = false;
  std::vector<MappedWindow> mapped_;  // since the last Forget
};

}  // namespace bench
