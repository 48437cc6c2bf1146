/*
 * Gathers triangles in one vertex list and one index list and sends them to SDL as a single
 * geometry call. Both ways of adding go through Prepare first, which submits the pending triangles
 * when the texture, the blend mode or the size limit keeps new ones from joining. The base index
 * is therefore read only after Prepare, as a flush there restarts it at 0.
 */
#include "platform/sdl/render/TriangleBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "platform/sdl/render/BatchIndices.h"

namespace sdlbackend {
namespace {

// Keeps one submission's buffers a reasonable size; SDL copies them anyway.
constexpr std::size_t kMaxBatchVertices = 16384;

// Clamping comes before scaling, so 1.5 gives 255 instead of overflowing the byte; 0.5 becomes
// 127.5 and rounds to 128.
Uint8 ToByte(float channel) {
  return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SDL_Color ToSdlColor(const engine::Color& color) {
  return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

void TriangleBatch::Prepare(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode mode,
                            std::size_t vertexCount) {
  // With 16380 vertices queued, a quad still joins (exactly 16384) and the next one flushes first.
  // An empty batch takes a draw of any size whole.
  if (!vertices_.empty() &&
      (texture != texture_ || mode != mode_ || vertices_.size() + vertexCount > kMaxBatchVertices)) {
    Flush(renderer);
  }
  texture_ = texture;
  mode_ = mode;
}

void TriangleBatch::Add(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode mode,
                        std::span<const engine::Vertex> vertices, std::span<const int> indices) {
  Prepare(renderer, texture, mode, vertices.size());
  const int base = static_cast<int>(vertices_.size());
  for (const engine::Vertex& v : vertices) {
    vertices_.push_back({{v.position.x, v.position.y}, ToSdlColor(v.color), {v.uv.x, v.uv.y}});
  }
  AppendBatchIndices(indices_, base, vertices.size(), indices);
}

void TriangleBatch::AddQuad(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode mode,
                            const SDL_FPoint (&corners)[4], const SDL_FPoint (&uvs)[4], SDL_Color color) {
  Prepare(renderer, texture, mode, 4);
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i)
    vertices_.push_back({corners[i], color, uvs[i]});
  // Two triangles share the diagonal from corner 0 to corner 2: base 8 gives 8, 9, 10 and 8, 10,
  // 11.
  for (int offset : {0, 1, 2, 0, 2, 3})
    indices_.push_back(base + offset);
}

void TriangleBatch::Flush(SDL_Renderer* renderer) {
  if (vertices_.empty()) return;
  // Textured geometry blends with the texture's mode, captured when the call is queued.
  SDL_SetTextureBlendMode(texture_, mode_);
  if (SDL_RenderGeometry(renderer, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                         indices_.data(), static_cast<int>(indices_.size())) != 0) {
    engine::Log::Error("SDL_RenderGeometry failed: {}", SDL_GetError());
  }
  ++submissions_;
  // Cleared after a failed call too, so a rejected batch is dropped and not sent again.
  vertices_.clear();
  indices_.clear();
}

}  // namespace sdlbackend
