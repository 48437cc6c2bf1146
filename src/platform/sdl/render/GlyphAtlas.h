#pragma once
// The pages every font's glyphs are drawn into, shared by all faces and sizes: glyphs are drawn at
// whole pixels with one texel per pixel and padded apart, so neighbours from other sizes never
// bleed into each other. A page starts a few rows tall and doubles as glyphs arrive; the whole
// atlas keeps within a byte budget by dropping the pages used longest ago, whose glyphs are drawn
// again on their next use.
//
// Pages hold coverage alone. The CPU rasteriser reads it as it is (one byte a texel); SDL_Renderer
// has no alpha-only texture format that tints on every backend, so there the page is an RGBA
// texture and the coverage is also kept on the CPU, to rebuild the texture when the page grows.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "platform/sdl/render/CpuTexture.h"
#include "platform/sdl/render/ShelfPacker.h"

namespace sdlbackend {

// One atlas page: exactly one of the two is set while the page is in use.
struct GlyphPage {
  SDL_Texture* texture = nullptr;      // on the renderer
  std::unique_ptr<CpuTexture> pixels;  // on the CPU, for the software rasteriser
  int width = 0;
  int height = 0;
  // Changes whenever the page is dropped: a glyph placed under another stamp is gone.
  std::uint32_t stamp = 0;
  mutable std::uint64_t lastUse = 0;
};

class GlyphAtlas {
 public:
  static constexpr int kPageWidth = 512;
  static constexpr int kFirstPageHeight = 64;
  static constexpr int kMaxPageSide = 2048;
  static constexpr int kPadding = 1;

  struct Placement {
    GlyphPage* page = nullptr;
    engine::IntRect rect;
  };

  // Pages go on `renderer`, or stay on the CPU when it is null. `beforeChange` runs before a page
  // is resized or dropped, so draws still queued with it can be flushed.
  GlyphAtlas(SDL_Renderer* renderer, std::size_t budgetBytes, std::function<void()> beforeChange);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Room for a width x height glyph, growing the newest page or opening one (dropping the least
  // recently used pages to stay in budget). Nullopt when the glyph cannot fit any page.
  std::optional<Placement> Place(int width, int height);
  // Fills a placed rectangle from rect.w * rect.h coverage bytes.
  void Write(const Placement& placement, const std::uint8_t* coverage);
  // Marks the page as used now.
  void Touch(const GlyphPage* page) { page->lastUse = ++clock_; }

  // Pages in use, and the bytes they hold (CPU and renderer copies together).
  std::size_t PageCount() const;
  std::size_t Bytes() const;
  std::size_t Budget() const { return budget_; }
  // Pages dropped to keep within the budget so far.
  std::size_t DroppedPages() const { return dropped_; }

 private:
  struct Slot {
    GlyphPage page;
    ShelfPacker packer{{0, 0}, kPadding};
    std::vector<std::uint8_t> coverage;  // the renderer page's coverage, kept to regrow it
    bool live = false;
  };

  std::size_t BytesPerTexel() const { return renderer_ != nullptr ? 5 : 1; }
  std::size_t PageBytes(int width, int height) const;
  // The tallest page allowed, so that one page stays well inside the budget.
  int MaxHeight(int width) const;
  bool Grow(Slot& slot, int height);
  Slot* Open(int width, int height);
  void Drop(Slot& slot);
  // Drops least recently used pages other than `keep` until `extra` more bytes fit the budget.
  void MakeRoom(std::size_t extra, const Slot* keep);
  bool Upload(Slot& slot, const engine::IntRect& region);

  SDL_Renderer* renderer_;
  std::size_t budget_;
  std::function<void()> beforeChange_;
  std::vector<std::unique_ptr<Slot>> slots_;  // never shrinks: glyphs point at the pages
  Slot* newest_ = nullptr;
  std::uint64_t clock_ = 0;
  std::size_t dropped_ = 0;
};

}  // namespace sdlbackend
