#pragma once
// The bundled fonts rendered by SDL2_ttf, one TTF_Font per (face, pixel size), with every glyph
// drawn once into an atlas page texture. Text that changes every frame (HP, KI numbers) then only
// costs quads from glyphs already on the page. Pages are renderer textures, or CPU textures for
// the software rasteriser when the cache is made without a renderer.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "platform/sdl/render/CpuTexture.h"
#include "platform/sdl/render/ShelfPacker.h"
#include "platform/sdl/render/TextLayout.h"

namespace sdlbackend {

// One atlas page: exactly one of the two is set.
struct GlyphPage {
  SDL_Texture* texture = nullptr;      // on the renderer
  std::unique_ptr<CpuTexture> pixels;  // on the CPU, for the software rasteriser
};

// Where a glyph's pixels sit and how it moves the pen.
struct Glyph {
  const GlyphPage* page = nullptr;  // null for glyphs without ink (space)
  SDL_FRect uv = {0, 0, 0, 0};      // 0..1 on the page
  int offsetX = 0;                  // ink box left edge from the pen position
  int offsetY = 0;                  // ink box top edge from the line top
  int width = 0;                    // ink box size in pixels
  int height = 0;
  float advance = 0;
};

// One face at one pixel size.
class GlyphFont final : public TextMetrics {
 public:
  // Pages are made on `renderer`, or kept on the CPU when it is null. Takes ownership of `font`.
  GlyphFont(SDL_Renderer* renderer, TTF_Font* font, int pixelSize);
  ~GlyphFont() override;
  GlyphFont(const GlyphFont&) = delete;
  GlyphFont& operator=(const GlyphFont&) = delete;

  // The glyph, drawn into a page on first use. Never null.
  const Glyph& Get(char32_t codePoint);
  float Advance(char32_t codePoint) override { return Get(codePoint).advance; }
  float Kerning(char32_t previous, char32_t codePoint) override;
  // Distance between the tops of two lines, in pixels.
  float LineHeight() const { return static_cast<float>(lineSkip_); }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  bool UsesPage(const GlyphPage* page) const;

 private:
  struct Page {
    GlyphPage glyphs;
    ShelfPacker packer;
  };

  Glyph Render(char32_t codePoint);
  // Room for a width x height glyph, opening a page when the last one is full.
  std::optional<std::pair<Page*, engine::IntRect>> Place(int width, int height);

  SDL_Renderer* renderer_;
  TTF_Font* font_;
  int pixelSize_;
  int lineSkip_;
  std::vector<std::unique_ptr<Page>> pages_;
  Glyph ascii_[128];
  bool asciiReady_[128] = {};
  std::unordered_map<char32_t, Glyph> others_;
  std::unordered_map<std::uint64_t, float> kerning_;
};

// Regular and bold faces at any size. Fonts not used for a while are closed when more than
// kMaxOpenFonts sizes are in use (window resizes change every UI font size).
class GlyphCache {
 public:
  static constexpr std::size_t kMaxOpenFonts = 24;

  // Reads DejaVuSans.ttf and DejaVuSans-Bold.ttf from `fontDirectory`. A missing file is logged
  // once and leaves that face unavailable. Glyph pages go on `renderer`, or stay on the CPU when it
  // is null.
  GlyphCache(SDL_Renderer* renderer, const std::filesystem::path& fontDirectory);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // The font for the request (size rounded to whole pixels, at least 1), or null when its face
  // could not be loaded. Before a font is closed `beforeClose` runs with it, so callers can flush
  // draws that still use its pages.
  template <typename BeforeClose>
  GlyphFont* Get(const engine::FontRequest& request, BeforeClose&& beforeClose) {
    GlyphFont* font = Find(request);
    if (font != nullptr || !CanOpen(request)) return font;
    if (open_.size() >= kMaxOpenFonts) {
      beforeClose(*open_.back().font);
      open_.pop_back();
    }
    return Open(request);
  }
  std::size_t OpenFontCount() const { return open_.size(); }
  // Glyph pages of all open fonts.
  std::size_t PageCount() const;
  // Pixel size a request is drawn at.
  static int PixelSize(const engine::FontRequest& request);

 private:
  struct Face {
    std::vector<std::uint8_t> bytes;  // TTF_Font reads from here for as long as it is open
    bool loaded = false;
  };
  struct OpenFont {
    bool bold;
    int pixelSize;
    std::unique_ptr<GlyphFont> font;
  };

  GlyphFont* Find(const engine::FontRequest& request);
  bool CanOpen(const engine::FontRequest& request) const { return face(request.bold).loaded; }
  GlyphFont* Open(const engine::FontRequest& request);
  const Face& face(bool bold) const { return bold ? bold_ : regular_; }

  SDL_Renderer* renderer_;
  bool ttfStarted_ = false;
  Face regular_;
  Face bold_;
  std::list<OpenFont> open_;  // most recently used first
};

}  // namespace sdlbackend
