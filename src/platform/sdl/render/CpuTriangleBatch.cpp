/*
 * Gathers triangles that share a texture and blend mode, then rasterises them in one go, on
 * several threads when they cover enough pixels. Both ways of adding go through Prepare, which
 * flushes the queue when the new draw cannot join it. A requested clear is held back until the
 * next flush, where it is carried out or skipped before any triangle is drawn. An empty index list
 * means that nothing is queued.
 */
#include "platform/sdl/render/CpuTriangleBatch.h"

#include <cmath>

#include "platform/sdl/render/BatchIndices.h"
#include "platform/sdl/render/TriangleBatch.h"

namespace sdlbackend {
namespace {

// Keeps the queue's memory bounded for very large meshes.
constexpr std::size_t kMaxBatchVertices = 16384;
// Below this many pixels waking a helper costs more than it saves.
constexpr double kSharedBatchArea = 16384;
// Smaller framebuffers are cleared on the calling thread alone.
constexpr int kSharedClearPixels = 256 * 256;

// The colour keeps straight alpha here, unlike the texels of a CpuTexture.
std::uint32_t Pack(const engine::Color& color) {
  const SDL_Color c = ToSdlColor(color);
  return PackRgba(c.r, c.g, c.b, c.a);
}

}  // namespace

void CpuTriangleBatch::Prepare(const RasterTarget& target, const CpuTexture* texture, engine::BlendMode blend,
                               std::size_t vertexCount) {
  // Without a texture the silhouette is the plain colour fill.
  if (texture == nullptr && blend == engine::BlendMode::Silhouette) blend = engine::BlendMode::Normal;
  // The vertex limit only splits between draws: a single mesh above it still enters an empty queue
  // whole.
  if (!indices_.empty() &&
      (texture != texture_ || blend != blend_ || vertices_.size() + vertexCount > kMaxBatchVertices)) {
    // The flush reads texture_ and blend_, so it must come before they take the new draw's values.
    Flush(target);
  }
  texture_ = texture;
  blend_ = blend;
}

void CpuTriangleBatch::Add(const RasterTarget& target, const CpuTexture* texture, engine::BlendMode blend,
                           std::span<const engine::Vertex> vertices, std::span<const int> indices,
                           engine::Vector2 origin) {
  Prepare(target, texture, blend, vertices.size());
  // Taken after Prepare, because a flush there empties the vertices and restarts the numbering at
  // 0.
  const int base = static_cast<int>(vertices_.size());
  for (const engine::Vertex& v : vertices) {
    vertices_.push_back({v.position.x + origin.x, v.position.y + origin.y, v.uv.x, v.uv.y, Pack(v.color)});
  }
  const std::size_t first = indices_.size();
  AppendBatchIndices(indices_, base, vertices.size(), indices);
  for (std::size_t i = first; i + 2 < indices_.size(); i += 3) {
    const RasterVertex& a = vertices_[static_cast<std::size_t>(indices_[i])];
    const RasterVertex& b = vertices_[static_cast<std::size_t>(indices_[i + 1])];
    const RasterVertex& c = vertices_[static_cast<std::size_t>(indices_[i + 2])];
    // Half the cross product of two edges: corners (0,0), (10,0) and (0,10) add 50. Overlaps count
    // twice and the clip is ignored, which is enough for choosing whether to use threads.
    area_ += 0.5 * std::abs(static_cast<double>((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)));
  }
}

void CpuTriangleBatch::AddQuad(const RasterTarget& target, const CpuTexture* texture, engine::BlendMode blend,
                               const RasterVertex (&corners)[4]) {
  Prepare(target, texture, blend, 4);
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
  for (int offset : {0, 1, 2, 0, 2, 3})
    indices_.push_back(base + offset);
  // Corners 0 and 2 lie opposite each other, so this is width times height for an upright
  // rectangle.
  area_ += std::abs(static_cast<double>((corners[2].x - corners[0].x) * (corners[2].y - corners[0].y)));
}

void CpuTriangleBatch::ClearBeforeNextFlush(CpuFramebuffer& framebuffer, std::uint32_t pixel) {
  // Only the pointer is kept, so the framebuffer must live until the next flush. A second request
  // before then replaces the first.
  clearing_ = &framebuffer;
  clearPixel_ = pixel;
}

void CpuTriangleBatch::SettleClear(const RasterTarget& target) {
  if (clearing_ == nullptr) return;
  CpuFramebuffer& framebuffer = *clearing_;
  // Forgotten before the work starts, so one request clears once, even when the clear turns out to
  // be needless.
  clearing_ = nullptr;
  const engine::IntSize size = framebuffer.size();
  // A clip smaller than the framebuffer would leave pixels outside the first draw's reach, so only
  // a full clip can make the clear needless.
  const bool whole = target.pixels == framebuffer.pixels() && target.clip.x == 0 && target.clip.y == 0 &&
                     target.clip.w == size.width && target.clip.h == size.height;
  if (whole && !indices_.empty() && FirstDrawReplacesClip(target, texture_, blend_, vertices_, indices_))
    return;
  const std::uint32_t pixel = clearPixel_;
  if (threads_ == nullptr || threads_->parts() < 2 || size.width * size.height < kSharedClearPixels) {
    framebuffer.Clear(pixel);
    return;
  }
  // A full-screen clear is bound by memory bandwidth, which several cores have more of.
  const int parts = threads_->parts();
  threads_->Run([&](int part) {
    // Neighbouring parts compute their shared border alike, so no row is missed or cleared twice:
    // 100 rows in 3 parts give 0-33, 33-66 and 66-100, ends excluded.
    const int first = size.height * part / parts;
    framebuffer.ClearRows(first, size.height * (part + 1) / parts - first, pixel);
  });
}

void CpuTriangleBatch::Flush(const RasterTarget& target) {
  // Must come before the empty check, since a clear can be waiting without any draws.
  SettleClear(target);
  if (indices_.empty()) return;
  if (threads_ != nullptr && threads_->parts() > 1 && area_ >= kSharedBatchArea) {
    const int parts = threads_->parts();
    threads_->Run([&](int part) {
      RasterTarget rows = target;
      // Every part receives the full triangle list and differs only in its row phase.
      rows.rowPhase = part;
      rows.rowStride = parts;
      RasterizeTriangles(rows, texture_, blend_, vertices_, indices_);
    });
  } else {
    RasterizeTriangles(target, texture_, blend_, vertices_, indices_);
  }
  ++submissions_;
  // The vectors keep their capacity, so later batches reuse the memory.
  vertices_.clear();
  indices_.clear();
  area_ = 0;
}

}  // namespace sdlbackend
