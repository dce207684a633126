// The window, the screen last presented, and the present that hands the rows
// changed since then to the window's presenter.
#include "sdl_window.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "host_common.h"
#include "platform.h"
#include "sdl_gamepad.h"
#include "sdl_picture.h"
#include "sdl_presenter.h"
#include "sdl_renderer_choice.h"
#include "sdl_sign.h"
#include "sdl_x11.h"

namespace sdl_backend {
namespace {

SDL_Window* Window = nullptr;
std::unique_ptr<Presenter> WindowPresenter;

bool IntegerScaling = false;
bool StartFullScreen = false;
// Full screen made by the backend itself, where no window manager would
// make it: the borderless window over the whole display, and where the
// window was before.
bool OwnFullScreen = false;
SDL_Rect WindowedPlace{};
// The sign in the border and when it goes (SDL_GetTicks64).
std::string SignText;
Uint64 SignUntil = 0;
// The picture must be drawn again although the screen did not change.
bool RedrawNeeded = true;
// The whole screen must go to the presenter again (a new or reset renderer).
bool UploadNeeded = true;
std::uint8_t Presented[VideoBytes];

// The gamepad's row of letters as last shown (shown, with its chosen item)
// and its pixels.
bool RowShown = false;
int RowChosen = -1;
std::uint32_t RowPixels[ScreenWidth * LetterRowHeight];

// Brings the row up to date; true when it is to be shown. A change of it
// redraws the whole window.
bool UpdateLetterRow() {
  LetterRow row = CurrentLetterRow();
  const std::uint8_t* font = row.shown && GamepadInUse() ? LetterRowFont() : nullptr;
  bool shown = font != nullptr;
  if (shown != RowShown || (shown && row.chosen != RowChosen)) {
    RedrawNeeded = true;
    if (shown) DrawLetterRow(row, font, RowPixels);
    RowShown = shown;
    RowChosen = row.chosen;
  }
  return shown;
}

// The picture's place in an output of that size, beside the row of letters
// while it is shown.
ScaleLayout PictureLayout(int outWidth, int outHeight) {
  int height = RowShown ? PictureHeightBesideLetterRow(outHeight) : outHeight;
  return ComputeScaleLayout(outWidth, height, IntegerScaling, 0);
}
std::uint32_t Pixels[ScreenWidth * ScreenHeight];

bool Fail(const char* what) {
  std::fprintf(stderr, "cannot open a window: %s%s\n", what, SDL_GetError());
  CloseWindow();
  return false;
}

// Without a display SDL falls back on video drivers that show nothing
// (offscreen, dummy), and the reader would wait for a window that never
// comes. Those serve only when asked for by name (SDL_VIDEODRIVER).
bool NoDisplayFallback() {
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr &&
         (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Window events that leave the picture on the screen as it is: the focus,
// the pointer coming and going, a move. Drawing the whole window again for
// them would only send the display the same picture.
bool LeavesThePicture(Uint8 windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_ENTER:
    case SDL_WINDOWEVENT_LEAVE:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_TAKE_FOCUS:
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_CLOSE:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool OpenWindow() {
  if (Window != nullptr) return true;
  // Switching to another window leaves the full-screen picture where it is.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Before SDL's video start-up, which keeps the handler it finds and puts it
  // back when it closes its X connections.
  IgnoreLateWakeUpErrors();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("");
  if (NoDisplayFallback()) {
    SDL_SetError("no display (neither DISPLAY nor WAYLAND_DISPLAY names one)");
    return Fail("");
  }

  int scale = 2;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) scale = DefaultWindowScale(usable.w, usable.h);
  // Made hidden: the presenter is chosen and the background set before the
  // window is shown.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  auto create = [&](Uint32 more) {
    return SDL_CreateWindow(ProgramTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            AspectWidth * scale, AspectHeight * scale, flags | more);
  };
  Window = create(0);
  if (Window == nullptr) return Fail("");
  RendererKind kind = ChooseRenderer(Window);
  if (kind == RendererKind::OpenGl) {
    // Never shown, the window without OpenGL makes way for one with it.
    SDL_DestroyWindow(Window);
    Window = create(SDL_WINDOW_OPENGL);
    if (Window == nullptr) return Fail("");
  }
  SDL_SetWindowMinimumSize(Window, AspectWidth, AspectHeight);

  // A black background shows black from the window's first moment, and the
  // window is shown at once, black, while its presenter starts (the window's
  // surface in shared memory, or a renderer); without one, the window is
  // shown once it can be presented to, and the black screen at once.
  bool black = PaintBlackBackground(Window);
  if (black) SDL_ShowWindow(Window);
  const char* failure = "";
  WindowPresenter = kind == RendererKind::Software ? OpenCpuPresenter(Window, failure)
                                                   : OpenGpuPresenter(Window, failure);
  if (WindowPresenter == nullptr) return Fail(failure);
  UploadNeeded = true;
  RedrawNeeded = true;
  if (!black) SDL_ShowWindow(Window);
  SDL_StartTextInput();
  if (StartFullScreen) ToggleFullScreen();
  if (!black) PresentIfChanged();
  return true;
}

void CloseWindow() {
  WindowPresenter.reset();
  if (Window != nullptr) {
    SDL_StopTextInput();
    SDL_DestroyWindow(Window);
  }
  Window = nullptr;
  OwnFullScreen = false;
  // A window opened again starts black: the screen goes to it whole.
  UploadNeeded = true;
  RedrawNeeded = true;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Window* CurrentWindow() {
  return Window;
}

void ToggleFullScreen() {
  if (Window == nullptr) return;
  bool full = (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (OwnFullScreen) {
    SDL_SetWindowSize(Window, WindowedPlace.w, WindowedPlace.h);
    SDL_SetWindowPosition(Window, WindowedPlace.x, WindowedPlace.y);
    SDL_SetWindowBordered(Window, SDL_TRUE);
    OwnFullScreen = false;
  } else if (!full && X11WithoutWindowManager(Window)) {
    // Nobody would answer SDL's full-screen request, and SDL would lay the
    // picture out for the whole display inside the unchanged window: the
    // window itself is made to cover the display, and SDL's size is its
    // real size after every switch.
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(Window)), &display) != 0) return;
    SDL_GetWindowPosition(Window, &WindowedPlace.x, &WindowedPlace.y);
    SDL_GetWindowSize(Window, &WindowedPlace.w, &WindowedPlace.h);
    SDL_SetWindowBordered(Window, SDL_FALSE);
    SDL_SetWindowPosition(Window, display.x, display.y);
    SDL_SetWindowSize(Window, display.w, display.h);
    OwnFullScreen = true;
  } else {
    SDL_SetWindowFullscreen(Window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  RedrawNeeded = true;
}

void SetWindowChoices(bool fullScreen, bool integerScaling) {
  StartFullScreen = fullScreen;
  IntegerScaling = integerScaling;
}

void ToggleIntegerScaling() {
  IntegerScaling = !IntegerScaling;
  RedrawNeeded = true;
}

void ShowSign(const char* text) {
  SignText = text;
  SignUntil = SDL_GetTicks64() + SignMs;
  RedrawNeeded = true;
}

bool SignShown() {
  return !SignText.empty();
}

bool FullScreenOn() {
  return Window != nullptr &&
         (OwnFullScreen || (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

bool IntegerScalingOn() {
  return IntegerScaling;
}

void PushClickAt(int windowX, int windowY) {
  if (Window == nullptr) return;
  int width = 0;
  int height = 0;
  int outWidth = 0;
  int outHeight = 0;
  SDL_GetWindowSize(Window, &width, &height);
  SDL_GetWindowSizeInPixels(Window, &outWidth, &outHeight);
  if (width <= 0 || height <= 0) return;
  // Mouse positions count in the window's points, the picture in its output
  // pixels (more of them on a high-DPI screen).
  int outX = static_cast<int>(static_cast<long long>(windowX) * outWidth / width);
  int outY = static_cast<int>(static_cast<long long>(windowY) * outHeight / height);
  int x = 0;
  int y = 0;
  if (PicturePointAt(PictureLayout(outWidth, outHeight), outX, outY, x, y)) {
    PushClick(x, y);
  }
}

void HandleWindowEvent(const SDL_Event& event) {
  if (WindowPresenter == nullptr) return;
  if (event.type == SDL_RENDER_DEVICE_RESET && WindowPresenter->RestoreAfterDeviceReset()) {
    UploadNeeded = true;
  }
  if (event.type == SDL_WINDOWEVENT && LeavesThePicture(event.window.event)) return;
  RedrawNeeded = true;
}

}  // namespace sdl_backend

using namespace sdl_backend;

void PresentIfChanged() {
  if (WindowPresenter == nullptr) return;
  if (!SignText.empty() && SDL_GetTicks64() >= SignUntil) {
    SignText.clear();
    RedrawNeeded = true;
  }
  bool row = UpdateLetterRow();
  Frame frame{Pixels,
              {},
              RedrawNeeded,
              IntegerScaling,
              SignText.empty() ? nullptr : SignText.c_str(),
              row ? RowPixels : nullptr};
  if (UploadNeeded) {
    frame.changed.band[0] = {0, ScreenHeight - 1};
    frame.changed.columns[0] = AllColumns;
    frame.changed.count = 1;
  } else {
    frame.changed = FindChangedBands(Presented, VideoMemory);
  }
  if (frame.changed.count > 0) {
    std::memcpy(Presented, VideoMemory, VideoBytes);
    // Pixels holds the screen last presented: only the changed rows are new.
    for (int i = 0; i < frame.changed.count; ++i) {
      ConvertRows(Presented, Pixels, frame.changed.band[i].first, frame.changed.band[i].last);
    }
    UploadNeeded = false;
  } else if (!RedrawNeeded) {
    return;
  }
  WindowPresenter->Show(frame);
  RedrawNeeded = false;
}
