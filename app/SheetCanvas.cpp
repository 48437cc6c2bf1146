/*
 * Paints boxes, pictures and lines of text into one RGBA image held in memory. Boxes and text are
 * first built as small images of their own, then laid on the canvas through Over. Fonts are opened
 * when first needed and kept for later calls.
 */
#include "SheetCanvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <utility>

struct SheetCanvas::Fonts {
  std::filesystem::path dir;
  bool started = false;
  std::map<std::pair<int, bool>, TTF_Font*> open;

  TTF_Font* Get(int size, bool bold) {
    if (!started) {
      if (TTF_WasInit() == 0 && TTF_Init() != 0) return nullptr;
      started = true;
    }
    const auto key = std::make_pair(size, bold);
    if (const auto it = open.find(key); it != open.end()) return it->second;
    TTF_Font* font =
        TTF_OpenFont((dir / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf")).string().c_str(), size);
    // A font that failed to open is stored as null too, so a missing file is tried once per size
    // and weight.
    open[key] = font;
    return font;
  }

  ~Fonts() {
    for (auto& [key, font] : open) {
      if (font != nullptr) TTF_CloseFont(font);
    }
    if (started) TTF_Quit();
  }
};

SheetCanvas::SheetCanvas(int width, int height, SheetColor background, const std::filesystem::path& fontDir)
    : image_(sdlbackend::RgbaImage::Blank(width, height)), fonts_(std::make_unique<Fonts>()) {
  fonts_->dir = fontDir;
  FillRect(0, 0, width, height, background);
}

// Defined here because unique_ptr needs the complete Fonts type to delete it.
SheetCanvas::~SheetCanvas() = default;

void SheetCanvas::FillRect(int x, int y, int w, int h, SheetColor color) {
  sdlbackend::RgbaImage box = sdlbackend::RgbaImage::Blank(w, h);
  for (std::size_t i = 0; i < box.pixels.size(); i += 4) {
    box.pixels[i] = color.r;
    box.pixels[i + 1] = color.g;
    box.pixels[i + 2] = color.b;
    box.pixels[i + 3] = color.a;
  }
  Over(box, x, y);
}

void SheetCanvas::Over(const sdlbackend::RgbaImage& src, int x, int y) {
  image_.Over(src, x, y);
}

// Returns 0 and draws nothing when the text is empty, the font is missing or SDL fails.
int SheetCanvas::Text(const std::string& text, int x, int y, int pixelSize, SheetColor color, bool bold,
                      bool centred) {
  TTF_Font* font = fonts_->Get(pixelSize, bold);
  if (font == nullptr || text.empty()) return 0;
  SDL_Surface* drawn =
      TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
  if (drawn == nullptr) return 0;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  if (rgba == nullptr) return 0;
  sdlbackend::RgbaImage glyphs = sdlbackend::RgbaImage::Blank(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int row = 0; row < rgba->h; ++row) {
    const auto* from = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch;
    // Copied row by row because a surface row may be padded (pitch) while the image's rows are
    // packed: at 5 pixels wide, row 2 starts at byte 40.
    std::copy(from, from + rgba->w * 4, glyphs.pixels.begin() + row * rgba->w * 4);
  }
  SDL_UnlockSurface(rgba);
  const int width = rgba->w;
  SDL_FreeSurface(rgba);
  // Centred text 31 wide at x = 100 starts at 85.
  Over(glyphs, centred ? x - width / 2 : x, y);
  return width;
}
