#pragma once
// Geometry of an Image: a plain quad, or the visible part of a filled image (bars, cooldowns).

#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/ui/UIMath.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// fillOrigin values per method.
enum class FillOriginHorizontal { Left = 0, Right = 1 };
enum class FillOriginVertical { Bottom = 0, Top = 1 };
enum class FillOrigin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

struct ImageMeshParams {
  CanvasRect rect;      // where to draw, local units, y up
  Rect uv{0, 0, 1, 1};  // texture region, (0,0) = top-left of the texture
  Color color;          // every vertex gets it
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;         // one of the FillOrigin* values of fillMethod
  float fillAmount = 1.0f;    // 0..1 (clamped)
  bool fillClockwise = true;  // Radial360: sweep direction as seen on screen
};

// Replaces `vertices` and `indices` with the triangles to draw (positions in the rect's space,
// y up; uv following the position). Nothing when the fill amount is 0.
// Simple and full fills: a quad (4 vertices, 6 indices). Horizontal/vertical fills: the quad cut at
// the fill line. Radial360: a fan around the centre whose rim follows the rect's edges, with the
// angle measured as if the rect were square, so a fill of 1/8 from Top reaches a corner.
void BuildImageMesh(const ImageMeshParams& params, std::vector<Vertex>& vertices, std::vector<int>& indices);

}  // namespace engine
