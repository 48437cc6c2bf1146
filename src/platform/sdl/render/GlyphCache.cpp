/*
 * Turns font files into glyphs ready to draw, with their atlas position, offsets and advance.
 * GlyphCache reads two faces into memory and keeps a list of opened fonts, one for each weight and
 * pixel size, the most recently used first. Each GlyphFont renders a character on first request,
 * crops it to its ink and stores it in the atlas all fonts share. Later requests compare page
 * stamps and render again if the page was dropped. The font bytes must outlive the open fonts, and
 * the fonts must close before TTF_Quit.
 */
#include "platform/sdl/render/GlyphCache.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <utility>

#include "engine/core/Log.h"

namespace sdlbackend {
namespace {

constexpr int kMaxPixelSize = 512;

// Returns an empty vector when the file is missing, empty or cannot be read in full; the caller
// takes that as not loaded.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size == 0) return {};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return {};
  return bytes;
}

}  // namespace

// --- GlyphFont ---

GlyphFont::GlyphFont(GlyphAtlas& atlas, TTF_Font* font, int pixelSize)
    : atlas_(atlas), font_(font), pixelSize_(pixelSize), lineSkip_(std::max(1, TTF_FontLineSkip(font))) {}

GlyphFont::~GlyphFont() {
  // Only the font is closed. Its glyphs keep their atlas space until their page is dropped, and a
  // reopened font renders its own again.
  TTF_CloseFont(font_);
}

const Glyph& GlyphFont::Use(Glyph& glyph, char32_t codePoint) {
  // A dropped page took the glyph with it; drawing it again gives the same pixels.
  if (glyph.page != nullptr && glyph.page->stamp != glyph.stamp) glyph = Render(codePoint);
  // Marks the page as recent, so pages whose glyphs are in use are the last to be dropped.
  if (glyph.page != nullptr) atlas_.Touch(glyph.page);
  return glyph;
}

const Glyph& GlyphFont::Get(char32_t codePoint) {
  // ASCII is looked up by plain array index, with a flag for each entry; other characters go
  // through a map.
  if (codePoint < 128) {
    if (!asciiReady_[codePoint]) {
      ascii_[codePoint] = Render(codePoint);
      asciiReady_[codePoint] = true;
    }
    return Use(ascii_[codePoint], codePoint);
  }
  auto it = others_.find(codePoint);
  if (it == others_.end()) it = others_.emplace(codePoint, Render(codePoint)).first;
  return Use(it->second, codePoint);
}

float GlyphFont::Kerning(char32_t previous, char32_t codePoint) {
  // The pair is ordered, with the earlier character in the upper 32 bits, so "AV" and "VA" have
  // separate entries.
  const std::uint64_t key = (static_cast<std::uint64_t>(previous) << 32) | codePoint;
  auto it = kerning_.find(key);
  if (it == kerning_.end()) {
    const int pixels = TTF_GetFontKerningSizeGlyphs32(font_, previous, codePoint);
    // Limits how far a pair can move together to one pixel size: at 16 px, a value of -40 becomes
    // -16.
    it = kerning_.emplace(key, static_cast<float>(std::max(pixels, -pixelSize_))).first;
  }
  return it->second;
}

Glyph GlyphFont::Render(char32_t codePoint) {
  Glyph glyph;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font_, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
    glyph.advance = static_cast<float>(advance);
  }
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, codePoint, SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return glyph;
  // In this format the fourth byte of each pixel is its alpha, which the loops below rely on.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (surface == nullptr) return glyph;

  // Crop to the ink so pages hold only what is drawn.
  int left = surface->w, top = surface->h, right = -1, bottom = -1;
  const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y) {
    // Rows are stepped by pitch, because a surface may pad them beyond w * 4 bytes.
    const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // The bounds start inverted, so an image without ink leaves right at -1 and the glyph keeps only
  // its advance. Ink in columns 3 to 7 gives a width of 5.
  if (right >= left) {
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    // If the atlas has no place for it, the glyph is returned without a page but with its advance.
    if (auto placed = atlas_.Place(width, height)) {
      std::vector<std::uint8_t> ink(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
      for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y + top) * surface->pitch;
        for (int x = 0; x < width; ++x)
          ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
              row[(left + x) * 4 + 3];
      }
      atlas_.Write(*placed, ink.data());
      glyph.page = placed->page;
      // Read after Place, which may itself drop a page and raise its stamp before reusing it.
      glyph.stamp = placed->page->stamp;
      glyph.rect = placed->rect;
      // TTF draws a lone glyph with its pen at x = -min(0, minX) and the ascent line at the top,
      // growing the surface upwards for glyphs that rise above the ascent.
      glyph.offsetX = std::min(0, minX) + left;
      // With an ascent of 18, a maxY of 20 and ink from row 0 give -2, two rows above the line's
      // top; a maxY of 12 and ink from row 6 give 6.
      glyph.offsetY = top - std::max(0, maxY - TTF_FontAscent(font_));
    }
  }
  SDL_FreeSurface(surface);
  return glyph;
}

// --- GlyphCache ---

GlyphCache::GlyphCache(SDL_Renderer* renderer, const std::filesystem::path& fontDirectory,
                       std::size_t budgetBytes, std::function<void()> beforePageChange)
    : atlas_(renderer, budgetBytes, std::move(beforePageChange)) {
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_) {
    engine::Log::Error("Text: TTF_Init failed: {}", TTF_GetError());
    return;
  }
  const auto load = [&](Face& face, const char* fileName) {
    const std::filesystem::path file = fontDirectory / fileName;
    face.bytes = ReadFile(file);
    face.loaded = !face.bytes.empty();
    if (!face.loaded) engine::Log::Error("Text: cannot read the font {}", file.string());
  };
  load(regular_, "DejaVuSans.ttf");
  load(bold_, "DejaVuSans-Bold.ttf");
}

GlyphCache::~GlyphCache() {
  // Closes the fonts while the library is still running; members would otherwise be destroyed only
  // after TTF_Quit.
  open_.clear();
  if (ttfStarted_) TTF_Quit();
}

int GlyphCache::PixelSize(const engine::FontRequest& request) {
  // Written as a negation so that NaN also ends up as 1.
  if (!(request.size > 0)) return 1;
  // Sizes that round alike share a font: 13.5 and 14 both give 14. A size of 0.3 rounds to 0 and
  // is raised to 1, and 900 is lowered to 512.
  return std::clamp(static_cast<int>(std::lround(request.size)), 1, kMaxPixelSize);
}

GlyphFont* GlyphCache::Get(const engine::FontRequest& request) {
  GlyphFont* font = Find(request);
  if (font != nullptr || !CanOpen(request)) return font;
  // Find moves each hit to the front, so the last entry is the one unused for longest. Closing it
  // invalidates pointers returned for it earlier.
  if (open_.size() >= kMaxOpenFonts) open_.pop_back();
  return Open(request);
}

GlyphFont* GlyphCache::Find(const engine::FontRequest& request) {
  const int pixelSize = PixelSize(request);
  for (auto it = open_.begin(); it != open_.end(); ++it) {
    if (it->bold == request.bold && it->pixelSize == pixelSize) {
      // Splicing relinks the list node without moving the font, so pointers to it stay valid.
      if (it != open_.begin()) open_.splice(open_.begin(), open_, it);
      return open_.front().font.get();
    }
  }
  return nullptr;
}

GlyphFont* GlyphCache::Open(const engine::FontRequest& request) {
  const int pixelSize = PixelSize(request);
  Face& source = request.bold ? bold_ : regular_;
  // The stream reads the face's bytes in place rather than copying them, so they must not change
  // or be freed while a font is open.
  SDL_RWops* stream = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
  // The 1 hands the stream to SDL_ttf, which closes it along with the font, or at once if opening
  // fails.
  TTF_Font* font = stream != nullptr ? TTF_OpenFontRW(stream, 1, pixelSize) : nullptr;
  if (font == nullptr) {
    engine::Log::Error("Text: cannot open the {} font at {} px: {}", request.bold ? "bold" : "regular",
                       pixelSize, TTF_GetError());
    source.loaded = false;  // do not retry every frame
    return nullptr;
  }
  // Set before the font is handed out, so that all its glyphs are rendered with the same hinting.
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  TTF_SetFontKerning(font, 1);
  open_.push_front({request.bold, pixelSize, std::make_unique<GlyphFont>(atlas_, font, pixelSize)});
  return open_.front().font.get();
}

}  // namespace sdlbackend
