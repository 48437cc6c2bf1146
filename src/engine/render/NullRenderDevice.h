#pragma once
// A RenderDevice without a GPU: keeps textures in memory and records every call of the current
// frame so tests and headless tools can check what would have been drawn, in order.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

enum class DrawKind { Clear, Triangles, Text };

// One recorded call. Fields that do not apply to the kind keep their defaults.
struct DrawRecord {
  DrawKind kind = DrawKind::Triangles;
  std::string tag;                  // debug tag set before the call
  std::optional<IntRect> clip;      // clip rect in effect
  std::optional<IntRect> viewport;  // viewport in effect
  Color color;                      // clear colour, text colour, or the first vertex's colour
  Rect bounds;                      // box of the vertices, or of the laid-out text block
  // Triangles
  TextureId texture = kNoTexture;
  BlendMode blend = BlendMode::Normal;
  int vertexCount = 0;
  int indexCount = 0;
  Vector2 firstVertex = {0.0f, 0.0f};
  // Text
  std::string text;
  FontRequest font;
  Vector2 position = {0.0f, 0.0f};
  TextAlign align = TextAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  float wrapWidth = 0;
};

class NullRenderDevice final : public RenderDevice {
 public:
  explicit NullRenderDevice(IntSize outputSize = {1280, 720});

  TextureId CreateTexture(int width, int height, const std::uint8_t* rgba,
                          TextureKind kind = TextureKind::Sprite) override;
  bool UpdateTexture(TextureId texture, const IntRect& region, const std::uint8_t* rgba) override;
  void DestroyTexture(TextureId texture) override;
  IntSize TextureSize(TextureId texture) const override;

  void BeginFrame(Color clear) override;
  void EndFrame() override;
  IntSize OutputSize() const override { return outputSize_; }
  void SetViewport(std::optional<IntRect> area) override { viewport_ = area; }
  void SetClipRect(std::optional<IntRect> clip) override { clip_ = clip; }

  // Invalid calls (triangle count not a multiple of three, index out of range, unknown texture,
  // drawing outside BeginFrame/EndFrame) are logged as errors and not recorded.
  void DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices,
                     BlendMode blend) override;
  void DrawText(const FontRequest& font, std::string_view utf8, Vector2 position, Color color,
                TextAlign align, VerticalAlign vertical, float wrapWidth) override;
  // The TextEstimate metrics.
  Vector2 MeasureText(const FontRequest& font, std::string_view utf8, float wrapWidth) override;
  void SetDebugTag(std::string_view tag) override { tag_ = tag; }

  // --- Inspection ---

  // Calls since the last BeginFrame (starting with its Clear record), in call order.
  const std::vector<DrawRecord>& Draws() const { return draws_; }
  std::size_t CountDraws(DrawKind kind) const;
  // First text draw whose string contains `needle`, or null.
  const DrawRecord* FindText(std::string_view needle) const;
  // Number of BeginFrame calls so far.
  int FrameCount() const { return frameCount_; }
  bool InFrame() const { return inFrame_; }
  std::optional<IntRect> Viewport() const { return viewport_; }
  std::size_t TextureCount() const { return textures_.size(); }
  // Current pixels of a texture (RGBA8), or null for an unknown id.
  const std::vector<std::uint8_t>* TexturePixels(TextureId texture) const;

  // Simulates a window resize.
  void SetOutputSize(IntSize size) { outputSize_ = size; }

 private:
  struct Texture {
    IntSize size;
    std::vector<std::uint8_t> pixels;
    TextureKind kind = TextureKind::Sprite;
  };

  bool CheckInFrame(std::string_view call) const;
  DrawRecord NewRecord(DrawKind kind) const;

  IntSize outputSize_;
  std::optional<IntRect> viewport_;
  std::optional<IntRect> clip_;
  std::string tag_;
  std::map<TextureId, Texture> textures_;
  TextureId nextTexture_ = 1;
  std::vector<DrawRecord> draws_;
  int frameCount_ = 0;
  bool inFrame_ = false;
};

}  // namespace engine
