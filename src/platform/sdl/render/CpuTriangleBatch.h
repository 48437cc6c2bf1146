#pragma once
// The software path's counterpart of TriangleBatch: consecutive draws that share a texture and a
// blend mode are queued and rasterised together when something else comes along (or the device
// flushes before a state change, a texture change, presenting or reading pixels).

#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "platform/sdl/render/CpuFramebuffer.h"
#include "platform/sdl/render/CpuTexture.h"
#include "platform/sdl/render/RasterThreads.h"
#include "platform/sdl/render/SoftwareRasterizer.h"

namespace sdlbackend {

class CpuTriangleBatch {
 public:
  // Large batches are shared with `threads` (not owned; null draws everything on the caller).
  explicit CpuTriangleBatch(RasterThreads* threads = nullptr) : threads_(threads) {}

  // Queues triangles (three indices each, or three vertices each when `indices` is empty; the
  // caller has checked them), moved by `origin` (the viewport's corner). `texture` null draws
  // vertex colours. What was queued before is rasterised into `target` first when the texture or
  // the mode differ. The texture must stay unchanged until the batch no longer Uses() it.
  void Add(const RasterTarget& target, const CpuTexture* texture, engine::BlendMode blend,
           std::span<const engine::Vertex> vertices, std::span<const int> indices, engine::Vector2 origin);
  // Queues one quad (corners in order around it, already in framebuffer pixels).
  void AddQuad(const RasterTarget& target, const CpuTexture* texture, engine::BlendMode blend,
               const RasterVertex (&corners)[4]);
  // Rasterises everything queued into `target`, the framebuffer and clip the draws were made for.
  void Flush(const RasterTarget& target);
  // Sets every pixel of `framebuffer` (which `target` of the next flush draws into) to `pixel`
  // before the next flush rasterises, unless its first draw replaces every pixel anyway (a
  // full-screen opaque backdrop). Every flush settles it, with or without draws.
  void ClearBeforeNextFlush(CpuFramebuffer& framebuffer, std::uint32_t pixel);
  // True when `texture` is waiting in the batch.
  bool Uses(const CpuTexture* texture) const { return !indices_.empty() && texture_ == texture; }
  // Batches rasterised so far.
  long long Submissions() const { return submissions_; }

 private:
  void Prepare(const RasterTarget& target, const CpuTexture* texture, engine::BlendMode blend,
               std::size_t vertexCount);
  void SettleClear(const RasterTarget& target);

  RasterThreads* threads_;
  const CpuTexture* texture_ = nullptr;
  engine::BlendMode blend_ = engine::BlendMode::Normal;
  std::vector<RasterVertex> vertices_;
  std::vector<int> indices_;
  double area_ = 0;  // pixels covered by what is queued, roughly
  long long submissions_ = 0;
  CpuFramebuffer* clearing_ = nullptr;  // waiting for its clear
  std::uint32_t clearPixel_ = 0;
};

}  // namespace sdlbackend
