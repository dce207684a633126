// The window and its renderer: the screen goes into a 320 x 200 texture, is
// enlarged by nearest neighbour into a texture a whole multiple of that, and
// the GPU smooths that into the 4:3 picture in the window's output pixels.
//
// Without a GPU (OpenGL drawn in software, as on a virtual or remote display)
// redrawing the whole window for every change costs a core a good part of its
// time while a cursor blinks; there no renderer is used: the picture is
// computed on the CPU by the same rule into the window's own surface, and only
// the strips of rows that show a change are computed and sent to the display.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host_common.h"
#include "platform.h"
#include "sdl_video.h"

namespace {

SDL_Window* Window = nullptr;
SDL_Renderer* Renderer = nullptr;
SDL_Texture* ScreenTexture = nullptr;
SDL_Texture* UpscaledTexture = nullptr;  // null where render targets are missing
int UpscaledX = 0;
int UpscaledY = 0;
bool RenderTargets = false;
int MaxTextureSide = 0;

// The picture computed on the CPU and put into the window's surface, which
// keeps what was put there.
bool SoftwarePicture = false;
SharpScaler Scaler;
SDL_Surface* PictureSurface = nullptr;  // over PicturePixels
std::vector<std::uint32_t> PicturePixels;
ScaleLayout PictureLayout{};

bool IntegerScaling = false;
// The picture must be drawn again although the screen did not change.
bool RedrawNeeded = true;
// The screen must go into the texture again (a new or reset renderer).
bool UploadNeeded = true;
std::uint8_t Presented[VideoBytes];
std::uint32_t Pixels[ScreenWidth * ScreenHeight];

bool CreateScreenTexture() {
  ScreenTexture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    ScreenWidth, ScreenHeight);
  if (ScreenTexture == nullptr) return false;
  SDL_SetTextureScaleMode(ScreenTexture, SDL_ScaleModeNearest);
  UploadNeeded = true;
  RedrawNeeded = true;
  return true;
}

void DestroyTextures() {
  if (PictureSurface != nullptr) SDL_FreeSurface(PictureSurface);
  PictureSurface = nullptr;
  if (UpscaledTexture != nullptr) SDL_DestroyTexture(UpscaledTexture);
  if (ScreenTexture != nullptr) SDL_DestroyTexture(ScreenTexture);
  UpscaledTexture = nullptr;
  ScreenTexture = nullptr;
  UpscaledX = UpscaledY = 0;
}

// The enlarged texture for the layout's factors, made anew when they change.
SDL_Texture* Upscaled(const ScaleLayout& layout) {
  if (!RenderTargets) return nullptr;
  if (UpscaledTexture != nullptr && UpscaledX == layout.upscaleX && UpscaledY == layout.upscaleY) {
    return UpscaledTexture;
  }
  if (UpscaledTexture != nullptr) SDL_DestroyTexture(UpscaledTexture);
  UpscaledTexture =
      SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                        ScreenWidth * layout.upscaleX, ScreenHeight * layout.upscaleY);
  if (UpscaledTexture == nullptr) return nullptr;
  SDL_SetTextureScaleMode(UpscaledTexture, SDL_ScaleModeLinear);
  UpscaledX = layout.upscaleX;
  UpscaledY = layout.upscaleY;
  return UpscaledTexture;
}

ScaleLayout CurrentLayout() {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(Renderer, &width, &height);
  return ComputeScaleLayout(width, height, IntegerScaling, MaxTextureSide);
}

bool SameLayout(const ScaleLayout& a, const ScaleLayout& b) {
  return a.dest.x == b.dest.x && a.dest.y == b.dest.y && a.dest.w == b.dest.w &&
         a.dest.h == b.dest.h && a.upscaleX == b.upscaleX && a.upscaleY == b.upscaleY;
}

// The GPU's way: both scaling passes over the whole picture.
void Draw() {
  ScaleLayout layout = CurrentLayout();
  SDL_Texture* upscaled = Upscaled(layout);
  if (upscaled != nullptr) {
    SDL_SetRenderTarget(Renderer, upscaled);
    SDL_RenderCopy(Renderer, ScreenTexture, nullptr, nullptr);
    SDL_SetRenderTarget(Renderer, nullptr);
  }
  SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
  SDL_RenderClear(Renderer);
  SDL_RenderCopy(Renderer, upscaled != nullptr ? upscaled : ScreenTexture, nullptr, &layout.dest);
  SDL_RenderPresent(Renderer);
}

// The software way: the rows showing the changed screen rows, band by band,
// or the whole picture after the window changed.
void DrawInSoftware(const ChangedBands& changed, bool whole) {
  SDL_Surface* surface = SDL_GetWindowSurface(Window);
  if (surface == nullptr) return;
  ScaleLayout layout = ComputeScaleLayout(surface->w, surface->h, IntegerScaling, 0);
  if (layout.dest.w <= 0 || layout.dest.h <= 0) return;
  if (PictureSurface == nullptr || !SameLayout(layout, PictureLayout)) {
    if (PictureSurface != nullptr) SDL_FreeSurface(PictureSurface);
    PicturePixels.assign(static_cast<std::size_t>(layout.dest.w) * layout.dest.h, 0);
    PictureSurface = SDL_CreateRGBSurfaceWithFormatFrom(
        PicturePixels.data(), layout.dest.w, layout.dest.h, 32,
        layout.dest.w * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
    if (PictureSurface == nullptr) return;
    SDL_SetSurfaceBlendMode(PictureSurface, SDL_BLENDMODE_NONE);
    Scaler.Resize(layout.dest.w, layout.dest.h, layout.upscaleX, layout.upscaleY);
    PictureLayout = layout;
    whole = true;
  }
  if (whole) {
    Scaler.Scale(Pixels, 0, layout.dest.h - 1, PicturePixels.data());
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_Rect onWindow = layout.dest;
    SDL_BlitSurface(PictureSurface, nullptr, surface, &onWindow);
    SDL_UpdateWindowSurface(Window);
    return;
  }
  SDL_Rect strips[MaxChangedBands];
  int count = 0;
  for (int i = 0; i < changed.count; ++i) {
    RowBand rows = Scaler.RowsShowing(changed.band[i].first, changed.band[i].last);
    if (rows.first > rows.last) continue;
    Scaler.Scale(Pixels, rows.first, rows.last, PicturePixels.data());
    SDL_Rect strip{0, rows.first, layout.dest.w, rows.last - rows.first + 1};
    SDL_Rect onWindow{layout.dest.x, layout.dest.y + strip.y, strip.w, strip.h};
    SDL_BlitSurface(PictureSurface, &strip, surface, &onWindow);
    strips[count++] = onWindow;
  }
  if (count > 0) SDL_UpdateWindowSurfaceRects(Window, strips, count);
}

// True when the renderer is OpenGL drawn by the CPU (Mesa's llvmpipe or
// softpipe, SwiftShader). Its context must be current.
bool OpenGlInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return false;
  constexpr unsigned int GlRenderer = 0x1F01;
  const char* name = reinterpret_cast<const char*>(getString(GlRenderer));
  if (name == nullptr) return false;
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
    if (std::strstr(name, software) != nullptr) return true;
  }
  return false;
}

enum class RendererKind { Chosen, OpenGl, Software };

// Which renderer the window gets, tried on a hidden window first: SDL rebuilds
// a window whose renderer needs other window flags, and the reader's window
// should be made once, with the right flags, and never replaced under the
// window manager's (or a test tool's) hands. A renderer the reader chose
// (SDL_RENDER_DRIVER) is left to SDL, but for SDL's software renderer, for
// which the software way serves. OpenGL drawn by the CPU is replaced by the
// software way, which redraws only the rows that changed; where the X server
// cannot give OpenGL a GPU, OpenGL is not even loaded.
RendererKind ChooseRenderer() {
  if (const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
    return std::strcmp(chosen, "software") == 0 ? RendererKind::Software : RendererKind::Chosen;
  }
  if (SDL_Window* plain = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN)) {
    bool software = X11WithoutDirectRendering(plain);
    SDL_DestroyWindow(plain);
    if (software) return RendererKind::Software;
  }
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (probe == nullptr) return RendererKind::Software;
  RendererKind kind = RendererKind::Software;
  if (SDL_Renderer* renderer = SDL_CreateRenderer(probe, -1, 0)) {
    SDL_RendererInfo info;
    bool openGl =
        SDL_GetRendererInfo(renderer, &info) == 0 && std::strncmp(info.name, "opengl", 6) == 0;
    if (openGl && !OpenGlInSoftware(renderer)) kind = RendererKind::OpenGl;
    SDL_DestroyRenderer(renderer);
  }
  SDL_DestroyWindow(probe);
  return kind;
}

void CreateRenderer(RendererKind kind) {
  if (kind == RendererKind::Software) {
    // No renderer: the window's surface goes straight to the display, not
    // through OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SoftwarePicture = true;
    return;
  }
  Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_TARGETTEXTURE);
  if (Renderer == nullptr) Renderer = SDL_CreateRenderer(Window, -1, 0);
}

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
  RendererKind kind = ChooseRenderer();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (kind == RendererKind::OpenGl) flags |= SDL_WINDOW_OPENGL;
  Window = SDL_CreateWindow(ProgramTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            AspectWidth * scale, AspectHeight * scale, flags);
  if (Window == nullptr) return Fail("");
  SDL_SetWindowMinimumSize(Window, AspectWidth, AspectHeight);

  CreateRenderer(kind);
  if (SoftwarePicture) {
    if (SDL_GetWindowSurface(Window) == nullptr) return Fail("no window surface: ");
  } else {
    if (Renderer == nullptr) return Fail("no renderer: ");
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(Renderer, &info) == 0) {
      RenderTargets = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
      MaxTextureSide = std::min(info.max_texture_width, info.max_texture_height);
    }
    if (!CreateScreenTexture()) return Fail("no texture: ");
  }

  SDL_StartTextInput();
  PresentIfChanged();
  return true;
}

void CloseWindow() {
  DestroyTextures();
  if (Renderer != nullptr) SDL_DestroyRenderer(Renderer);
  if (Window != nullptr) {
    SDL_StopTextInput();
    SDL_DestroyWindow(Window);
  }
  Renderer = nullptr;
  Window = nullptr;
  RenderTargets = false;
  SoftwarePicture = false;
  MaxTextureSide = 0;
  // A window opened again starts black: the screen goes to it whole.
  UploadNeeded = true;
  RedrawNeeded = true;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Window* CurrentWindow() {
  return Window;
}

void PresentIfChanged() {
  if (Window == nullptr || (Renderer == nullptr && !SoftwarePicture)) return;
  ChangedBands changed;
  if (UploadNeeded) {
    changed.band[changed.count++] = {0, ScreenHeight - 1};
  } else {
    changed = FindChangedBands(Presented, VideoMemory);
  }
  if (changed.count > 0) {
    std::memcpy(Presented, VideoMemory, VideoBytes);
    // Pixels holds the screen last presented: only the changed rows are new.
    for (int i = 0; i < changed.count; ++i) {
      ConvertRows(Presented, Pixels, changed.band[i].first, changed.band[i].last);
    }
    if (!SoftwarePicture) {
      SDL_UpdateTexture(ScreenTexture, nullptr, Pixels, ScreenWidth * sizeof(std::uint32_t));
    }
    UploadNeeded = false;
  } else if (!RedrawNeeded) {
    return;
  }
  if (SoftwarePicture) {
    DrawInSoftware(changed, RedrawNeeded);
  } else {
    Draw();
  }
  RedrawNeeded = false;
}

void ToggleFullScreen() {
  if (Window == nullptr) return;
  bool full = (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(Window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  RedrawNeeded = true;
}

void ToggleIntegerScaling() {
  IntegerScaling = !IntegerScaling;
  RedrawNeeded = true;
}

bool IntegerScalingOn() {
  return IntegerScaling;
}

void HandleWindowEvent(const SDL_Event& event) {
  if (Renderer == nullptr && !SoftwarePicture) return;
  if (Renderer != nullptr && event.type == SDL_RENDER_DEVICE_RESET) {
    // Every texture is gone: make them again and upload the screen anew.
    DestroyTextures();
    CreateScreenTexture();
  }
  RedrawNeeded = true;
}
