// The window and its renderer: the screen goes into a 320 x 200 texture, is
// enlarged by nearest neighbour into a texture a whole multiple of that, and
// the GPU smooths that into the 4:3 picture in the window's output pixels.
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

void Draw() {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(Renderer, &width, &height);
  ScaleLayout layout = ComputeScaleLayout(width, height, IntegerScaling, MaxTextureSide);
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

bool Fail(const char* what) {
  std::fprintf(stderr, "cannot open a window: %s%s\n", what, SDL_GetError());
  CloseWindow();
  return false;
}

}  // namespace

bool OpenWindow() {
  if (Window != nullptr) return true;
  // Switching to another window leaves the full-screen picture where it is.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("");

  int scale = 2;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) scale = DefaultWindowScale(usable.w, usable.h);
  Window = SDL_CreateWindow(ProgramTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            AspectWidth * scale, AspectHeight * scale,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (Window == nullptr) return Fail("");
  SDL_SetWindowMinimumSize(Window, AspectWidth, AspectHeight);

  Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_TARGETTEXTURE);
  if (Renderer == nullptr) Renderer = SDL_CreateRenderer(Window, -1, 0);
  if (Renderer == nullptr) return Fail("no renderer: ");
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(Renderer, &info) == 0) {
    RenderTargets = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    MaxTextureSide = std::min(info.max_texture_width, info.max_texture_height);
  }
  if (!CreateScreenTexture()) return Fail("no texture: ");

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
  MaxTextureSide = 0;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Window* CurrentWindow() {
  return Window;
}

void PresentIfChanged() {
  if (Renderer == nullptr) return;
  if (UploadNeeded || std::memcmp(Presented, VideoMemory, VideoBytes) != 0) {
    std::memcpy(Presented, VideoMemory, VideoBytes);
    ConvertScreen(Presented, Pixels);
    SDL_UpdateTexture(ScreenTexture, nullptr, Pixels, ScreenWidth * sizeof(std::uint32_t));
    UploadNeeded = false;
    RedrawNeeded = true;
  }
  if (!RedrawNeeded) return;
  Draw();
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
  if (Renderer == nullptr) return;
  if (event.type == SDL_RENDER_DEVICE_RESET) {
    // Every texture is gone: make them again and upload the screen anew.
    DestroyTextures();
    CreateScreenTexture();
  }
  RedrawNeeded = true;
}
