#pragma once
// The drawing back end the engine renders through. One implementation draws with the platform's
// 2D renderer; NullRenderDevice records calls for headless runs and tests.
//
// Coordinates are output pixels with (0,0) at the top-left of the current viewport and y growing
// downwards. Textures are RGBA8 with straight (not premultiplied) alpha, rows top to bottom.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/render/RenderTypes.h"

namespace engine {

// What a texture holds, for the memory read-out.
enum class TextureKind : std::uint8_t { Sprite, Glyph, RenderTarget };
inline constexpr std::size_t kTextureKindCount = 3;
// "sprite", "glyph", "render target".
std::string_view TextureKindName(TextureKind kind);

// Bytes of pixel memory a device holds, by kind. Whoever makes a texture on the device's behalf
// (its glyph cache, its render targets) adds and removes its bytes here too.
class TextureMemory {
 public:
  void Add(TextureKind kind, std::size_t bytes) { bytes_[Index(kind)] += bytes; }
  void Remove(TextureKind kind, std::size_t bytes);
  std::size_t Bytes(TextureKind kind) const { return bytes_[Index(kind)]; }
  std::size_t Total() const;

 private:
  static std::size_t Index(TextureKind kind) { return static_cast<std::size_t>(kind); }
  std::array<std::size_t, kTextureKindCount> bytes_{};
};

// width * height RGBA8 pixels.
constexpr std::size_t RgbaBytes(int width, int height) {
  return width > 0 && height > 0 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 : 0;
}

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  // --- Textures (owned by the device until DestroyTexture or the device's destruction) ---

  // Makes a width x height texture. `rgba` holds width*height*4 bytes, or is null for a fully
  // transparent texture. Returns kNoTexture (and logs why) when the size is not positive. `kind`
  // only sorts the texture's bytes in textureMemory().
  virtual TextureId CreateTexture(int width, int height, const std::uint8_t* rgba,
                                  TextureKind kind = TextureKind::Sprite) = 0;
  // Overwrites `region` of the texture with region.w*region.h*4 tightly packed bytes.
  // Returns false (and logs why) for an unknown texture or a region outside it.
  virtual bool UpdateTexture(TextureId texture, const IntRect& region, const std::uint8_t* rgba) = 0;
  // Frees the texture; unknown ids and kNoTexture are ignored.
  virtual void DestroyTexture(TextureId texture) = 0;
  // Size in pixels, or {0,0} for an unknown texture.
  virtual IntSize TextureSize(TextureId texture) const = 0;
  // The pixel memory the device holds now, by kind.
  const TextureMemory& textureMemory() const { return memory_; }
  TextureMemory& textureMemory() { return memory_; }

  // --- Frame ---

  // Starts a frame: clears the whole output to `clear` and resets the clip rect to none.
  virtual void BeginFrame(Color clear) = 0;
  // Finishes the frame and presents it.
  virtual void EndFrame() = 0;
  // Size of the whole output (window or target) in pixels.
  virtual IntSize OutputSize() const = 0;
  // Restricts drawing to `area` of the output and moves the coordinate origin to its corner;
  // nullopt uses the whole output. Kept across frames.
  virtual void SetViewport(std::optional<IntRect> area) = 0;
  // Discards pixels outside `clip` (viewport coordinates) for the following draws; nullopt = no clip.
  virtual void SetClipRect(std::optional<IntRect> clip) = 0;

  // --- Drawing ---

  // Draws triangles. With `indices` empty, every three vertices form a triangle; otherwise every
  // three indices do. texture = kNoTexture draws with the vertex colours alone. The spans are read
  // during the call only.
  virtual void DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                             std::span<const int> indices, BlendMode blend) = 0;
  // Draws UTF-8 text. `position` is the anchor of the text block: its left edge, centre or right
  // edge (align) and its top, middle or bottom (vertical). Lines break at '\n' and, when
  // wrapWidth > 0, between words so no line is wider than wrapWidth pixels. Each line is aligned
  // inside the block the same way.
  virtual void DrawText(const FontRequest& font, std::string_view utf8, Vector2 position, Color color,
                        TextAlign align, VerticalAlign vertical, float wrapWidth) = 0;
  // Size in pixels of the block DrawText would draw for the same font, text and wrap width.
  virtual Vector2 MeasureText(const FontRequest& font, std::string_view utf8, float wrapWidth) = 0;

  // Label attached to the following draws for debugging tools and tests (BeginFrame clears it).
  // Devices that cannot show it ignore it.
  virtual void SetDebugTag(std::string_view tag) { static_cast<void>(tag); }

  // --- Helpers built on DrawTriangles ---

  // A solid axis-aligned rectangle.
  void FillRect(const Rect& area, Color color, BlendMode blend = BlendMode::Normal);
  // The `uv` part of a texture stretched over `area`, tinted by `tint`.
  void DrawQuad(TextureId texture, const Rect& area, const Rect& uv, Color tint,
                BlendMode blend = BlendMode::Normal);
  // Same with free corners (top-left, top-right, bottom-right, bottom-left), e.g. a rotated sprite.
  void DrawQuad(TextureId texture, const std::array<Vector2, 4>& corners, const Rect& uv, Color tint,
                BlendMode blend = BlendMode::Normal);

 private:
  TextureMemory memory_;
};

}  // namespace engine
