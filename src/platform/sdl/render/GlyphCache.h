#pragma once
// The bundled fonts rendered by SDL2_ttf, one TTF_Font per (face, pixel size), with every glyph
// drawn once into the shared glyph atlas. Text that changes every frame (HP, KI numbers) then only
// costs quads from glyphs already on a page.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "platform/sdl/render/GlyphAtlas.h"
#include "platform/sdl/render/TextLayout.h"

namespace sdlbackend {

// Where a glyph's pixels sit and how it moves the pen.
struct Glyph {
  const GlyphPage* page = nullptr;  // null for glyphs without ink (space)
  std::uint32_t stamp = 0;          // the page's stamp when the glyph was placed
  engine::IntRect rect;             // texels on the page; also the ink box size in pixels
  int offsetX = 0;                  // ink box left edge from the pen position
  int offsetY = 0;                  // ink box top edge from the line top
  float advance = 0;

  // 0..1 on the page as it is now (pages grow taller).
  SDL_FRect Uv() const {
    const auto w = static_cast<float>(page->width), h = static_cast<float>(page->height);
    return {static_cast<float>(rect.x) / w, static_cast<float>(rect.y) / h, static_cast<float>(rect.w) / w,
            static_cast<float>(rect.h) / h};
  }
};

// One face at one pixel size.
class GlyphFont final : public TextMetrics {
 public:
  // Glyphs go into `atlas`. Takes ownership of `font`.
  GlyphFont(GlyphAtlas& atlas, TTF_Font* font, int pixelSize);
  ~GlyphFont() override;
  GlyphFont(const GlyphFont&) = delete;
  GlyphFont& operator=(const GlyphFont&) = delete;

  // The glyph, drawn into a page on first use (and again when its page was dropped). Its page may
  // be dropped by a later Get, so draw it before asking for more.
  const Glyph& Get(char32_t codePoint);
  float Advance(char32_t codePoint) override { return Get(codePoint).advance; }
  float Kerning(char32_t previous, char32_t codePoint) override;
  // Distance between the tops of two lines, in pixels.
  float LineHeight() const { return static_cast<float>(lineSkip_); }

 private:
  Glyph Render(char32_t codePoint);
  const Glyph& Use(Glyph& glyph, char32_t codePoint);

  GlyphAtlas& atlas_;
  TTF_Font* font_;
  int pixelSize_;
  int lineSkip_;
  Glyph ascii_[128];
  bool asciiReady_[128] = {};
  std::unordered_map<char32_t, Glyph> others_;
  std::unordered_map<std::uint64_t, float> kerning_;
};

// Regular and bold faces at any size. Fonts not used for a while are closed when more than
// kMaxOpenFonts sizes are in use (window resizes change every UI font size); their glyphs stay on
// the atlas pages until the budget drops them.
class GlyphCache {
 public:
  static constexpr std::size_t kMaxOpenFonts = 24;

  // Reads DejaVuSans.ttf and DejaVuSans-Bold.ttf from `fontDirectory`. A missing file is logged
  // once and leaves that face unavailable. Glyph pages go on `renderer`, or stay on the CPU when it
  // is null, and hold at most about `budgetBytes`. `beforePageChange` runs before a page is
  // resized or dropped, so callers can flush draws that still use it.
  GlyphCache(SDL_Renderer* renderer, const std::filesystem::path& fontDirectory, std::size_t budgetBytes,
             std::function<void()> beforePageChange);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // The font for the request (size rounded to whole pixels, at least 1), or null when its face
  // could not be loaded.
  GlyphFont* Get(const engine::FontRequest& request);
  std::size_t OpenFontCount() const { return open_.size(); }
  // Glyph pages in use and the bytes they hold.
  std::size_t PageCount() const { return atlas_.PageCount(); }
  std::size_t PageBytes() const { return atlas_.Bytes(); }
  std::size_t DroppedPages() const { return atlas_.DroppedPages(); }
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

  GlyphAtlas atlas_;  // outlives the fonts whose glyphs point at it
  bool ttfStarted_ = false;
  Face regular_;
  Face bold_;
  std::list<OpenFont> open_;  // most recently used first
};

}  // namespace sdlbackend
