/*
 * Packs glyph coverage into shared pages and keeps their total size near a byte budget. Place
 * finds a rectangle in the newest page, then tries growing that page, then opens another; Write
 * fills the rectangle afterwards. Growing and opening first call MakeRoom, which drops the pages
 * used longest ago. Slots are reused and stay at the same address, so a page's stamp tells its old
 * contents from its new ones. Without a renderer the pages are coverage textures on the CPU; with
 * one, each page is an SDL texture plus a coverage copy.
 */
#include "platform/sdl/render/GlyphAtlas.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/core/Log.h"

namespace sdlbackend {
namespace {

// White texels whose alpha is the coverage, as the renderer's texture takes them.
std::vector<std::uint8_t> WhiteRgba(const std::uint8_t* coverage, std::size_t count) {
  std::vector<std::uint8_t> rgba(count * 4);
  for (std::size_t i = 0; i < count; ++i) {
    rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
    rgba[i * 4 + 3] = coverage[i];
  }
  return rgba;
}

}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, std::size_t budgetBytes, std::function<void()> beforeChange)
    : renderer_(renderer), budget_(budgetBytes), beforeChange_(std::move(beforeChange)) {}

GlyphAtlas::~GlyphAtlas() {
  // The textures belong to the renderer, so it must still exist when the atlas is destroyed.
  for (const auto& slot : slots_) {
    if (slot->page.texture != nullptr) SDL_DestroyTexture(slot->page.texture);
  }
}

std::size_t GlyphAtlas::PageCount() const {
  return static_cast<std::size_t>(
      std::count_if(slots_.begin(), slots_.end(), [](const auto& slot) { return slot->live; }));
}

std::size_t GlyphAtlas::PageBytes(int width, int height) const {
  // A first page of 512 x 64 counts 32768 bytes on the CPU and 163840 with a renderer, where each
  // texel has four texture bytes and one coverage byte.
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * BytesPerTexel();
}

std::size_t GlyphAtlas::Bytes() const {
  std::size_t bytes = 0;
  for (const auto& slot : slots_) {
    if (slot->live) bytes += PageBytes(slot->page.width, slot->page.height);
  }
  return bytes;
}

int GlyphAtlas::MaxHeight(int width) const {
  int height = kFirstPageHeight;
  // Doubles while the result takes at most half the budget. With a renderer and 4 MiB, a 512-wide
  // page stops at 512 rows: 1024 rows would need 2621440 bytes, above the 2097152 allowed. The
  // first height is returned even if the budget is smaller.
  while (height < kMaxPageSide && PageBytes(width, height * 2) <= budget_ / 2)
    height *= 2;
  return height;
}

std::optional<GlyphAtlas::Placement> GlyphAtlas::Place(int width, int height) {
  const int paddedWidth = width + 2 * kPadding, paddedHeight = height + 2 * kPadding;
  // Padding lies on both sides, so the largest glyph side is 2046.
  if (width <= 0 || height <= 0 || paddedWidth > kMaxPageSide || paddedHeight > kMaxPageSide) {
    return std::nullopt;
  }
  if (newest_ != nullptr) {
    if (auto rect = newest_->packer.Insert(width, height)) return Placement{&newest_->page, *rect};
    // Taller until the glyph fits, as far as the budget lets one page grow.
    const int limit = std::max(MaxHeight(newest_->page.width), NextPowerOfTwo(paddedHeight));
    for (int grown = newest_->page.height * 2; grown <= limit; grown *= 2) {
      // The copy shows whether the taller page would hold the glyph, so the real page is grown
      // once, straight to a height that works, and not at all if none does.
      ShelfPacker trial = newest_->packer;
      trial.Extend(grown);
      if (!trial.Insert(width, height)) continue;
      // The page is left at its old height, and the glyph goes to a new page instead.
      if (!Grow(*newest_, grown)) break;
      if (auto rect = newest_->packer.Insert(width, height)) return Placement{&newest_->page, *rect};
    }
  }
  // Large glyphs get a page bigger than the usual first one, rounded up from their padded size.
  Slot* opened = Open(std::max(kPageWidth, NextPowerOfTwo(paddedWidth)),
                      std::max(kFirstPageHeight, NextPowerOfTwo(paddedHeight)));
  if (opened == nullptr) return std::nullopt;
  if (auto rect = opened->packer.Insert(width, height)) return Placement{&opened->page, *rect};
  return std::nullopt;
}

bool GlyphAtlas::Grow(Slot& slot, int height) {
  // Only the added rows count as extra, because Bytes() already includes the current ones. The
  // slot itself is protected from being dropped.
  MakeRoom(PageBytes(slot.page.width, height - slot.page.height), &slot);
  // Queued quads carry texture coordinates for the old height.
  beforeChange_();
  if (renderer_ == nullptr) {
    slot.page.pixels->Extend(height);
  } else {
    // A static texture cannot be read back: the new one is rebuilt from the coverage.
    const int oldHeight = slot.page.height;
    // Upload creates a texture only when the slot has none, and sizes it from page.height, so both
    // are changed before the call. The old texture is held for the way back.
    SDL_Texture* old = std::exchange(slot.page.texture, nullptr);
    slot.page.height = height;
    // The width is unchanged, so the glyphs already placed keep their positions and the added rows
    // are transparent.
    slot.coverage.resize(static_cast<std::size_t>(slot.page.width) * static_cast<std::size_t>(height), 0);
    if (!Upload(slot, {0, 0, slot.page.width, height})) {
      // The upload can also fail after the texture was created, so the new one has to go before
      // the old one returns.
      if (slot.page.texture != nullptr) SDL_DestroyTexture(slot.page.texture);
      slot.page.texture = old;
      slot.page.height = oldHeight;
      slot.coverage.resize(static_cast<std::size_t>(slot.page.width) * static_cast<std::size_t>(oldHeight));
      return false;
    }
    SDL_DestroyTexture(old);
  }
  slot.page.height = height;
  // The packer learns of the new rows only after the pixels exist, so it cannot hand out space
  // that a failed growth lacks.
  slot.packer.Extend(height);
  return true;
}

GlyphAtlas::Slot* GlyphAtlas::Open(int width, int height) {
  // Nothing is protected here, so even the newest page may be dropped.
  MakeRoom(PageBytes(width, height), nullptr);
  // A reused slot keeps the stamp that Drop raised, so glyphs from its earlier life still fail the
  // comparison.
  auto free = std::find_if(slots_.begin(), slots_.end(), [](const auto& slot) { return !slot->live; });
  if (free == slots_.end()) {
    slots_.push_back(std::make_unique<Slot>());
    free = slots_.end() - 1;
  }
  Slot& slot = **free;
  slot.page.width = width;
  slot.page.height = height;
  slot.packer = ShelfPacker({width, height}, kPadding);
  if (renderer_ == nullptr) {
    slot.page.pixels = std::make_unique<CpuTexture>(CpuTexture::Coverage(width, height));
  } else {
    slot.coverage.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    if (!Upload(slot, {0, 0, width, height})) {
      slot.coverage = {};
      return nullptr;
    }
  }
  slot.live = true;
  slot.page.lastUse = ++clock_;
  newest_ = &slot;
  return &slot;
}

// Frees the pixels but leaves the slot in the list, since glyphs may still point at its page and
// must be able to read the new stamp.
void GlyphAtlas::Drop(Slot& slot) {
  if (slot.page.texture != nullptr) SDL_DestroyTexture(slot.page.texture);
  slot.page.texture = nullptr;
  slot.page.pixels.reset();
  slot.coverage = {};
  slot.page.width = slot.page.height = 0;
  ++slot.page.stamp;
  slot.live = false;
  // Otherwise Place would go on packing into a page without pixels.
  if (newest_ == &slot) newest_ = nullptr;
}

void GlyphAtlas::MakeRoom(std::size_t extra, const Slot* keep) {
  bool flushed = false;
  // The total is worked out again after each drop, so no more pages go than needed.
  while (Bytes() + extra > budget_) {
    Slot* oldest = nullptr;
    for (const auto& slot : slots_) {
      if (!slot->live || slot.get() == keep) continue;
      if (oldest == nullptr || slot->page.lastUse < oldest->page.lastUse) oldest = slot.get();
    }
    if (oldest == nullptr) return;  // one page larger than the budget wants: keep it
    // Runs once, before the first drop; nothing is queued between the drops of this loop.
    if (!flushed) beforeChange_();  // queued quads may still read the page
    flushed = true;
    Drop(*oldest);
    ++dropped_;
  }
}

bool GlyphAtlas::Upload(Slot& slot, const engine::IntRect& region) {
  if (slot.page.texture == nullptr) {
    slot.page.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          slot.page.width, slot.page.height);
    if (slot.page.texture == nullptr) {
      engine::Log::Error("Text: cannot make a {}x{} glyph page: {}", slot.page.width, slot.page.height,
                         SDL_GetError());
      return false;
    }
    // Glyphs are drawn at whole pixels, one texel per pixel.
    SDL_SetTextureScaleMode(slot.page.texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(slot.page.texture, SDL_BLENDMODE_BLEND);
  }
  // The coverage has the page's width as its row length, while the upload takes rows of region.w,
  // so the region is copied out tightly first.
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(region.w) * static_cast<std::size_t>(region.h));
  for (int y = 0; y < region.h; ++y) {
    const std::size_t from =
        static_cast<std::size_t>(region.y + y) * static_cast<std::size_t>(slot.page.width) +
        static_cast<std::size_t>(region.x);
    std::copy_n(slot.coverage.begin() + static_cast<std::ptrdiff_t>(from), region.w,
                rows.begin() + static_cast<std::ptrdiff_t>(y) * region.w);
  }
  const std::vector<std::uint8_t> rgba = WhiteRgba(rows.data(), rows.size());
  const SDL_Rect target{region.x, region.y, region.w, region.h};
  return SDL_UpdateTexture(slot.page.texture, &target, rgba.data(), region.w * 4) == 0;
}

void GlyphAtlas::Write(const Placement& placement, const std::uint8_t* coverage) {
  const engine::IntRect& rect = placement.rect;
  // Slots own their pages, so the page's address finds its slot.
  Slot* slot = nullptr;
  for (const auto& s : slots_) {
    if (&s->page == placement.page) slot = s.get();
  }
  // A placement on a page no longer in use is ignored.
  if (slot == nullptr || !slot->live) return;
  if (renderer_ == nullptr) {
    slot->page.pixels->UpdateCoverage(rect, coverage);
    return;
  }
  for (int y = 0; y < rect.h; ++y) {
    const std::size_t to = static_cast<std::size_t>(rect.y + y) * static_cast<std::size_t>(slot->page.width) +
                           static_cast<std::size_t>(rect.x);
    // The CPU copy is updated first because Upload reads from it, and a later Grow rebuilds the
    // whole texture from it.
    std::copy_n(coverage + static_cast<std::ptrdiff_t>(y) * rect.w, rect.w,
                slot->coverage.begin() + static_cast<std::ptrdiff_t>(to));
  }
  Upload(*slot, rect);
}

}  // namespace sdlbackend
