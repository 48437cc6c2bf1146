/*
 * Builds the vertices and indices for an image in local units. BuildImageMesh empties both
 * buffers, then emits a full quad, a quad cut at the fill line, or a triangle fan for a radial
 * fill. Texture coordinates come from each vertex's place in the full rect, so a partial fill
 * crops the texture instead of squeezing it.
 */
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rect-local point → texture coordinate (v runs downwards in textures, upwards in the rect).
Vector2 UvAt(const ImageMeshParams& p, Vector2 pos) {
  const float w = p.rect.width();
  const float h = p.rect.height();
  // A rect with no width or height would divide by zero, so that axis uses 0.
  const float fx = w != 0 ? (pos.x - p.rect.min.x) / w : 0.0f;
  const float fy = h != 0 ? (pos.y - p.rect.min.y) / h : 0.0f;
  return {p.uv.x + fx * p.uv.w, p.uv.y + (1.0f - fy) * p.uv.h};
}

void AddVertex(const ImageMeshParams& p, Vector2 pos, std::vector<Vertex>& out) {
  out.push_back(Vertex{pos, p.color, UvAt(p, pos)});
}

void AddQuad(const ImageMeshParams& p, const CanvasRect& r, std::vector<Vertex>& v, std::vector<int>& idx) {
  // Screen order top-left, top-right, bottom-right, bottom-left, like RenderDevice::DrawQuad.
  AddVertex(p, {r.min.x, r.max.y}, v);
  AddVertex(p, {r.max.x, r.max.y}, v);
  AddVertex(p, {r.max.x, r.min.y}, v);
  AddVertex(p, {r.min.x, r.min.y}, v);
  // Indices count from 0, so the buffers must be empty on entry.
  idx.insert(idx.end(), {0, 1, 2, 0, 2, 3});
}

// Point on the unit square's edge in direction `degrees` (0 = right, 90 = up).
Vector2 SquareEdge(float degrees) {
  const float rad = degrees * kDegToRad;
  const Vector2 d{std::cos(rad), std::sin(rad)};
  // Dividing by the larger component puts the point on the edge: 45 degrees gives (1, 1) and 0
  // gives (1, 0).
  const float m = std::max(std::fabs(d.x), std::fabs(d.y));
  return d / m;
}

// With origin Top, clockwise and amount 0.25, the start is 90 degrees and start * dir is -90; the
// first corner is -45, which dir turns into 45, and the end is 0. That gives the centre, top
// middle, top-right corner and right middle, so two triangles.
void AddRadial(const ImageMeshParams& p, float amount, std::vector<Vertex>& v, std::vector<int>& idx) {
  static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // Bottom, Right, Top, Left
  const int origin = std::clamp(p.fillOrigin, 0, 3);
  const float start = kStart[origin];
  const float sweep = amount * 360.0f;
  const float dir = p.fillClockwise ? -1.0f : 1.0f;  // y up: clockwise turns negative
  const Vector2 c = p.rect.center();
  const Vector2 half = p.rect.size() * 0.5f;
  auto rim = [&](float degrees) { return c + SquareEdge(degrees) * half; };

  AddVertex(p, c, v);
  AddVertex(p, rim(start), v);
  // Every corner (odd multiples of 45 degrees) strictly inside the sweep, then its end.
  const float firstCorner = std::floor((start * dir - 45.0f) / 90.0f) * 90.0f + 45.0f + 90.0f;
  // The angle a grows along the sweep whichever way the fill turns. The tolerance leaves out a
  // corner the sweep ends on, as with amount 0.125, because the end vertex below already covers
  // it.
  for (float a = firstCorner; a < start * dir + sweep - 1e-4f; a += 90.0f) {
    if (a <= start * dir + 1e-4f) continue;
    AddVertex(p, rim(a * dir), v);
  }
  AddVertex(p, rim(start + dir * sweep), v);
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i)
    idx.insert(idx.end(), {0, i, i + 1});
}

}  // namespace

void BuildImageMesh(const ImageMeshParams& p, std::vector<Vertex>& vertices, std::vector<int>& indices) {
  vertices.clear();
  indices.clear();
  const float amount = std::clamp(p.fillAmount, 0.0f, 1.0f);
  if (p.type == ImageType::Simple || amount >= 1.0f) {
    AddQuad(p, p.rect, vertices, indices);
    return;
  }
  if (amount <= 0.0f) return;
  CanvasRect r = p.rect;
  switch (p.fillMethod) {
    case FillMethod::Horizontal:
      if (p.fillOrigin == static_cast<int>(FillOriginHorizontal::Right)) {
        r.min.x = r.max.x - p.rect.width() * amount;
      } else {
        r.max.x = r.min.x + p.rect.width() * amount;
      }
      AddQuad(p, r, vertices, indices);
      break;
    case FillMethod::Vertical:
      if (p.fillOrigin == static_cast<int>(FillOriginVertical::Top)) {
        r.min.y = r.max.y - p.rect.height() * amount;
      } else {
        r.max.y = r.min.y + p.rect.height() * amount;
      }
      AddQuad(p, r, vertices, indices);
      break;
    case FillMethod::Radial360:
      AddRadial(p, amount, vertices, indices);
      break;
  }
}

}  // namespace engine
