/*
 * Keeps textures as byte vectors and turns drawing calls into DrawRecords instead of pixels.
 * BeginFrame empties the list and adds a Clear record; later draws append to it, stamped by
 * NewRecord with the tag, clip and viewport in effect at that moment. A draw that fails its checks
 * is logged and leaves no record. EndFrame keeps the list, so a frame can be inspected until the
 * next BeginFrame.
 */
#include "engine/render/NullRenderDevice.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/TextEstimate.h"

namespace engine {

NullRenderDevice::NullRenderDevice(IntSize outputSize) : outputSize_(outputSize) {}

TextureId NullRenderDevice::CreateTexture(int width, int height, const std::uint8_t* rgba, TextureKind kind) {
  if (width <= 0 || height <= 0) {
    Log::Error("CreateTexture: size {}x{} is not positive", width, height);
    return kNoTexture;
  }
  Texture texture{{width, height}, {}, kind};
  const std::size_t bytes = RgbaBytes(width, height);
  if (rgba != nullptr) {
    texture.pixels.assign(rgba, rgba + bytes);
  } else {
    // Without source pixels the texture starts as zeros (transparent black), which gives
    // UpdateTexture a full buffer to copy into.
    texture.pixels.assign(bytes, 0);
  }
  // Ids are never reused, so a stale id stays detectably unknown.
  const TextureId id = nextTexture_++;
  // DestroyTexture takes off pixels.size() under the same kind. The two amounts match because the
  // pixel vector keeps its size after creation.
  textureMemory().Add(kind, bytes);
  textures_.emplace(id, std::move(texture));
  return id;
}

bool NullRenderDevice::UpdateTexture(TextureId id, const IntRect& region, const std::uint8_t* rgba) {
  auto it = textures_.find(id);
  if (it == textures_.end()) {
    Log::Error("UpdateTexture: unknown texture {}", id);
    return false;
  }
  Texture& texture = it->second;
  // A region that is empty or reaches past an edge is refused whole, not clipped, and this happens
  // before the first row is copied.
  if (rgba == nullptr || region.w <= 0 || region.h <= 0 || region.x < 0 || region.y < 0 ||
      region.x + region.w > texture.size.width || region.y + region.h > texture.size.height) {
    Log::Error("UpdateTexture: region {},{} {}x{} does not fit texture {} ({}x{})", region.x, region.y,
               region.w, region.h, id, texture.size.width, texture.size.height);
    return false;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(region.w) * 4;
  for (int row = 0; row < region.h; ++row) {
    // Source rows are packed tightly, while destination rows are as wide as the texture. In a
    // texture 8 wide, a region at x 2, y 1 starts at byte (1 * 8 + 2) * 4 = 40.
    const std::size_t dst =
        (static_cast<std::size_t>(region.y + row) * static_cast<std::size_t>(texture.size.width) +
         static_cast<std::size_t>(region.x)) *
        4;
    std::memcpy(texture.pixels.data() + dst, rgba + static_cast<std::size_t>(row) * rowBytes, rowBytes);
  }
  return true;
}

void NullRenderDevice::DestroyTexture(TextureId id) {
  auto it = textures_.find(id);
  // An unknown or already destroyed id is ignored, so its bytes leave the memory count only once.
  if (it == textures_.end()) return;
  textureMemory().Remove(it->second.kind, it->second.pixels.size());
  textures_.erase(it);
}

IntSize NullRenderDevice::TextureSize(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? IntSize{} : it->second.size;
}

const std::vector<std::uint8_t>* NullRenderDevice::TexturePixels(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? nullptr : &it->second.pixels;
}

void NullRenderDevice::BeginFrame(Color clear) {
  if (inFrame_) Log::Warning("BeginFrame: the previous frame was not ended");
  inFrame_ = true;
  ++frameCount_;
  // Clip and tag are reset before the Clear record is made, so it carries neither. The viewport is
  // not reset and carries over from frame to frame.
  clip_.reset();
  tag_.clear();
  draws_.clear();
  DrawRecord record = NewRecord(DrawKind::Clear);
  record.color = clear;
  record.bounds = Rect{0, 0, static_cast<float>(outputSize_.width), static_cast<float>(outputSize_.height)};
  draws_.push_back(std::move(record));
}

void NullRenderDevice::EndFrame() {
  if (!inFrame_) Log::Warning("EndFrame: no frame was begun");
  inFrame_ = false;
}

bool NullRenderDevice::CheckInFrame(std::string_view call) const {
  if (inFrame_) return true;
  Log::Error("{}: called outside BeginFrame/EndFrame (tag '{}')", call, tag_);
  return false;
}

// The state is copied into the record, so later SetClipRect, SetViewport or SetDebugTag calls do
// not alter what was already recorded.
DrawRecord NullRenderDevice::NewRecord(DrawKind kind) const {
  DrawRecord record;
  record.kind = kind;
  record.tag = tag_;
  record.clip = clip_;
  record.viewport = viewport_;
  return record;
}

void NullRenderDevice::DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                                     std::span<const int> indices, BlendMode blend) {
  if (!CheckInFrame("DrawTriangles")) return;
  // Without indices the vertices are used in order, three to a triangle. Six plain vertices and
  // four vertices with six indices both count as 6 corners.
  const std::size_t corners = indices.empty() ? vertices.size() : indices.size();
  if (corners == 0 || corners % 3 != 0) {
    Log::Error("DrawTriangles: {} corners do not make whole triangles (tag '{}')", corners, tag_);
    return;
  }
  // Checked before the vertices are read: with indices but no vertices the first index already
  // fails, so vertices.front() below has an element to return.
  for (int index : indices) {
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
      Log::Error("DrawTriangles: index {} out of range for {} vertices (tag '{}')", index, vertices.size(),
                 tag_);
      return;
    }
  }
  // kNoTexture is accepted and means an untextured draw; other ids must belong to a live texture.
  if (texture != kNoTexture && !textures_.contains(texture)) {
    Log::Error("DrawTriangles: unknown texture {} (tag '{}')", texture, tag_);
    return;
  }

  DrawRecord record = NewRecord(DrawKind::Triangles);
  record.texture = texture;
  record.blend = blend;
  record.vertexCount = static_cast<int>(vertices.size());
  record.indexCount = static_cast<int>(indices.size());
  record.firstVertex = vertices.front().position;
  record.color = vertices.front().color;
  // The box covers the vertices passed in, including ones that no index refers to.
  Vector2 low = vertices.front().position;
  Vector2 high = low;
  for (const Vertex& v : vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  record.bounds = Rect{low.x, low.y, high.x - low.x, high.y - low.y};
  draws_.push_back(std::move(record));
}

void NullRenderDevice::DrawText(const FontRequest& font, std::string_view utf8, Vector2 position, Color color,
                                TextAlign align, VerticalAlign vertical, float wrapWidth) {
  if (!CheckInFrame("DrawText")) return;
  const Vector2 size = MeasureText(font, utf8, wrapWidth);
  // `position` is an anchor that the alignment shifts to the block's top left. A 100x20 block at
  // (200, 50) with Center and Middle gets its top left at (150, 40). The record keeps the anchor
  // in `position` and the shifted box in `bounds`.
  Vector2 topLeft = position;
  if (align == TextAlign::Center) topLeft.x -= size.x * 0.5f;
  if (align == TextAlign::Right) topLeft.x -= size.x;
  if (vertical == VerticalAlign::Middle) topLeft.y -= size.y * 0.5f;
  if (vertical == VerticalAlign::Bottom) topLeft.y -= size.y;

  DrawRecord record = NewRecord(DrawKind::Text);
  record.text = std::string(utf8);
  record.font = font;
  record.color = color;
  record.position = position;
  record.align = align;
  record.vertical = vertical;
  record.wrapWidth = wrapWidth;
  record.bounds = Rect{topLeft.x, topLeft.y, size.x, size.y};
  draws_.push_back(std::move(record));
}

Vector2 NullRenderDevice::MeasureText(const FontRequest& font, std::string_view utf8, float wrapWidth) {
  // DrawText measures through here too, so recorded bounds agree with what a caller measures for
  // the same font, text and wrap width.
  return EstimateTextSize(font, utf8, wrapWidth);
}

std::size_t NullRenderDevice::CountDraws(DrawKind kind) const {
  return static_cast<std::size_t>(
      std::count_if(draws_.begin(), draws_.end(), [kind](const DrawRecord& r) { return r.kind == kind; }));
}

// An empty needle matches the first text record. The pointer refers into draws_, so the next
// recorded call or BeginFrame may invalidate it.
const DrawRecord* NullRenderDevice::FindText(std::string_view needle) const {
  for (const DrawRecord& record : draws_) {
    if (record.kind == DrawKind::Text && record.text.find(needle) != std::string::npos) return &record;
  }
  return nullptr;
}

}  // namespace engine
