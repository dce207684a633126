// The CPU's presenter, for displays without a GPU (OpenGL drawn in software,
// as on a virtual or remote display), where redrawing the whole window for
// every change costs a core a good part of its time while a cursor blinks:
// no renderer is used; the picture is computed on the CPU by the GPU's rule
// (SharpScaler) into the window's own surface, and only the rectangles that
// show a change (the rows of a band of changed rows, the columns its changes
// span) are computed and sent to the display.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sdl_presenter.h"
#include "sdl_sign.h"

namespace sdl_backend {
namespace {

bool SameLayout(const ScaleLayout& a, const ScaleLayout& b) {
  return a.dest.x == b.dest.x && a.dest.y == b.dest.y && a.dest.w == b.dest.w &&
         a.dest.h == b.dest.h && a.upscaleX == b.upscaleX && a.upscaleY == b.upscaleY;
}

class CpuPresenter : public Presenter {
 public:
  explicit CpuPresenter(SDL_Window* window) : window_(window) {}
  ~CpuPresenter() override {
    if (pictureSurface_ != nullptr) SDL_FreeSurface(pictureSurface_);
  }
  CpuPresenter(const CpuPresenter&) = delete;
  CpuPresenter& operator=(const CpuPresenter&) = delete;

  // The row of letters, enlarged by nearest neighbour into its strip.
  static void DrawLetterRowOn(SDL_Surface* surface, const std::uint32_t* letterRow) {
    SDL_Surface* row = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(letterRow), ScreenWidth, LetterRowHeight, 32,
        ScreenWidth * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
    if (row == nullptr) return;
    SDL_Rect place = LetterRowPlace(surface->w, surface->h);
    SDL_BlitScaled(row, nullptr, surface, &place);
    SDL_FreeSurface(row);
  }

  // The rows showing the changed screen rows, band by band, or the whole
  // picture after the window changed.
  void Show(const Frame& frame) override {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    int pictureHeight =
        frame.letterRow != nullptr ? PictureHeightBesideLetterRow(surface->h) : surface->h;
    ScaleLayout layout = ComputeScaleLayout(surface->w, pictureHeight, frame.integerScaling, 0);
    if (layout.dest.w <= 0 || layout.dest.h <= 0) return;
    bool whole = frame.whole;
    const bool direct = ComputedInPlace(surface);
    if (!SameLayout(layout, pictureLayout_) || direct != direct_) {
      if (!Resize(layout, direct)) return;
      whole = true;
    }
    const PictureTarget target = direct ? InPlace(surface, layout.dest)
                                        : PictureTarget{picturePixels_.data(), layout.dest.w};
    if (whole) {
      FillBorder(surface, layout.dest);
      scaler_.Scale(frame.pixels, 0, layout.dest.h - 1, {0, layout.dest.w - 1}, target);
      SDL_Rect onWindow = layout.dest;
      if (!direct) SDL_BlitSurface(pictureSurface_, nullptr, surface, &onWindow);
      if (frame.sign != nullptr) {
        std::vector<SDL_Rect> squares =
            SignSquares(frame.sign, surface->w, surface->h, layout.dest);
        SDL_FillRects(surface, squares.data(), static_cast<int>(squares.size()),
                      SDL_MapRGB(surface->format, SignRed, SignGreen, SignBlue));
      }
      if (frame.letterRow != nullptr) DrawLetterRowOn(surface, frame.letterRow);
      SDL_UpdateWindowSurface(window_);
      return;
    }
    SDL_Rect strips[MaxChangedBands];
    int count = 0;
    for (int i = 0; i < frame.changed.count; ++i) {
      RowBand rows = scaler_.RowsShowing(frame.changed.band[i].first, frame.changed.band[i].last);
      ColumnSpan columns = scaler_.ColumnsShowing(frame.changed.columns[i]);
      if (rows.first > rows.last || columns.left > columns.right) continue;
      scaler_.Scale(frame.pixels, rows.first, rows.last, columns, target);
      SDL_Rect strip{columns.left, rows.first, columns.right - columns.left + 1,
                     rows.last - rows.first + 1};
      SDL_Rect onWindow{layout.dest.x + strip.x, layout.dest.y + strip.y, strip.w, strip.h};
      if (!direct) SDL_BlitSurface(pictureSurface_, &strip, surface, &onWindow);
      strips[count++] = onWindow;
    }
    if (count > 0) SDL_UpdateWindowSurfaceRects(window_, strips, count);
  }

 private:
  // Whether the picture can be computed straight into the window's surface:
  // 32-bit pixels in the scaler's order, which the window's surface on a
  // 24- or 32-bit display has. Otherwise it is computed into a picture of
  // its own and copied (and converted) to the window.
  static bool ComputedInPlace(const SDL_Surface* surface) {
    Uint32 format = surface->format->format;
    return !SDL_MUSTLOCK(surface) &&
           (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888);
  }

  static PictureTarget InPlace(SDL_Surface* surface, const SDL_Rect& picture) {
    auto* row = static_cast<std::uint8_t*>(surface->pixels) +
                static_cast<std::ptrdiff_t>(picture.y) * surface->pitch;
    return {reinterpret_cast<std::uint32_t*>(row) + picture.x,
            surface->pitch / static_cast<int>(sizeof(std::uint32_t)),
            surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? 0xFF000000u : 0u};
  }

  // The black border around the picture (none where the picture fills the
  // window): the strips above and below it and those beside it.
  static void FillBorder(SDL_Surface* surface, const SDL_Rect& picture) {
    SDL_Rect border[] = {
        {0, 0, surface->w, picture.y},
        {0, picture.y + picture.h, surface->w, surface->h - picture.y - picture.h},
        {0, picture.y, picture.x, picture.h},
        {picture.x + picture.w, picture.y, surface->w - picture.x - picture.w, picture.h},
    };
    Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    for (const SDL_Rect& strip : border) {
      if (strip.w > 0 && strip.h > 0) SDL_FillRect(surface, &strip, black);
    }
  }

  // The scaler for a new layout, and the picture of its own where the
  // window's surface cannot hold it; false when that cannot be made.
  bool Resize(const ScaleLayout& layout, bool direct) {
    if (pictureSurface_ != nullptr) SDL_FreeSurface(pictureSurface_);
    pictureSurface_ = nullptr;
    picturePixels_.clear();
    picturePixels_.shrink_to_fit();
    pictureLayout_ = {};
    if (!direct) {
      picturePixels_.assign(static_cast<std::size_t>(layout.dest.w) * layout.dest.h, 0);
      pictureSurface_ = SDL_CreateRGBSurfaceWithFormatFrom(
          picturePixels_.data(), layout.dest.w, layout.dest.h, 32,
          layout.dest.w * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
      if (pictureSurface_ == nullptr) return false;
      SDL_SetSurfaceBlendMode(pictureSurface_, SDL_BLENDMODE_NONE);
    }
    scaler_.Resize(layout.dest.w, layout.dest.h, layout.upscaleX, layout.upscaleY);
    pictureLayout_ = layout;
    direct_ = direct;
    return true;
  }

  SDL_Window* window_;
  SharpScaler scaler_;
  // The picture of its own, where it is not computed in the window's surface.
  SDL_Surface* pictureSurface_ = nullptr;  // over picturePixels_
  std::vector<std::uint32_t> picturePixels_;
  ScaleLayout pictureLayout_{};
  bool direct_ = false;
};

}  // namespace

std::unique_ptr<Presenter> OpenCpuPresenter(SDL_Window* window, const char*& failure) {
  // The window's surface goes straight to the display, not through OpenGL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_GetWindowSurface(window) == nullptr) {
    failure = "no window surface: ";
    return nullptr;
  }
  return std::make_unique<CpuPresenter>(window);
}

}  // namespace sdl_backend
