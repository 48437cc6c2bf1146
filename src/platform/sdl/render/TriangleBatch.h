#pragma once
// Collects consecutive triangle draws that share a texture and blend mode and hands them to
// SDL_RenderGeometry in one call. Sprites from one atlas and glyphs from one page then cost one
// submission instead of one each.

#include <SDL.h>

#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace sdlbackend {

class TriangleBatch {
 public:
  // Queues triangles (three indices each, or three vertices each when `indices` is empty; the
  // caller has checked them). Submits what was queued first when texture or mode differ.
  void Add(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode mode,
           std::span<const engine::Vertex> vertices, std::span<const int> indices);
  // Queues one axis-free quad (corners in order around it) with one colour.
  void AddQuad(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode mode,
               const SDL_FPoint (&corners)[4], const SDL_FPoint (&uvs)[4], SDL_Color color);
  // Submits everything queued. Call before any renderer state changes (target, viewport, clip)
  // and before presenting or reading pixels.
  void Flush(SDL_Renderer* renderer);
  // True when `texture` is waiting in the batch (it must be flushed before the texture changes hands).
  bool Uses(const SDL_Texture* texture) const { return !vertices_.empty() && texture_ == texture; }

  // Number of SDL_RenderGeometry calls made so far.
  long long Submissions() const { return submissions_; }

 private:
  void Prepare(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode mode, std::size_t vertexCount);

  SDL_Texture* texture_ = nullptr;
  SDL_BlendMode mode_ = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  long long submissions_ = 0;
};

// 0..1 floats to bytes, rounded and clamped.
SDL_Color ToSdlColor(const engine::Color& color);

}  // namespace sdlbackend
