#include "platform/sdl/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/sdl/render/RasterSpans.h"
#include "platform/sdl/render/TexelRowSummary.h"

namespace sdlbackend {
namespace {

using raster::RowColumn;
using raster::Sampling;
using raster::SpanFunction;
using raster::SpanSetup;
using raster::SpanStart;
using raster::Tint;

// Positions are snapped to 1/256 pixel. Within a million pixels of the origin every edge product
// stays well inside 64 bits.
constexpr std::int64_t kSub = 256;
constexpr std::int64_t kHalf = kSub / 2;
constexpr double kMaxCoordinate = 1048576.0;
// Texel coordinates are clamped to this before going to 16.16 fixed point.
constexpr double kMaxTexel = 1048576.0;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
  const std::int64_t q = a / b;
  return (a % b < 0) ? q - 1 : q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {  // b > 0
  return -FloorDiv(-a, b);
}

// Index of the first pixel (column or row) whose centre lies at or after a sub-pixel position.
std::int64_t FirstCentreAtOrAfter(std::int64_t fixed) {
  return CeilDiv(fixed - kHalf, kSub);
}

// floor(x + 0.5) for |x| < 2^62, without a library call.
std::int64_t RoundToInt(double x) {
  const double shifted = x + 0.5;
  const auto truncated = static_cast<std::int64_t>(shifted);
  return truncated - (static_cast<double>(truncated) > shifted ? 1 : 0);
}

std::int64_t ToFixed16(double value, double limit) {
  return RoundToInt(std::clamp(value, -limit, limit) * 65536.0);
}

struct FixedPoint {
  std::int64_t x = 0, y = 0;
};

bool Snap(float x, float y, FixedPoint& out) {
  // Written so that NaN fails too.
  if (!(std::abs(x) <= kMaxCoordinate) || !(std::abs(y) <= kMaxCoordinate)) return false;
  out.x = RoundToInt(static_cast<double>(x) * kSub);
  out.y = RoundToInt(static_cast<double>(y) * kSub);
  return true;
}

// Walks an edge from its top end down the rows and gives, for each row, the first column whose
// pixel centre lies at or right of the edge. Exact integer steps: triangles sharing an edge get
// the same columns, so its pixels belong to exactly one of them.
class EdgeWalker {
 public:
  // Starts at `row`; every NextRow moves `rowStep` rows down.
  EdgeWalker(FixedPoint top, FixedPoint bottom, std::int64_t row, std::int64_t rowStep) {
    const std::int64_t dy = bottom.y - top.y;  // > 0
    const std::int64_t dx = bottom.x - top.x;
    denominator_ = kSub * dy;
    // column = ceil(((top.x - half) * dy + (centreY - top.y) * dx) / (sub * dy))
    const std::int64_t numerator =
        (top.x - kHalf) * dy + (row * kSub + kHalf - top.y) * dx + denominator_ - 1;
    column_ = FloorDiv(numerator, denominator_);
    remainder_ = numerator - column_ * denominator_;
    const std::int64_t step = kSub * dx * rowStep;
    stepColumns_ = FloorDiv(step, denominator_);
    stepRemainder_ = step - stepColumns_ * denominator_;
  }

  std::int64_t column() const { return column_; }

  void NextRow() {
    // Without a branch: whether the remainder carries is as good as random.
    remainder_ += stepRemainder_;
    const bool carry = remainder_ >= denominator_;
    column_ += stepColumns_ + (carry ? 1 : 0);
    remainder_ -= carry ? denominator_ : 0;
  }

 private:
  std::int64_t denominator_;
  std::int64_t column_;
  std::int64_t remainder_;
  std::int64_t stepColumns_;
  std::int64_t stepRemainder_;
};

// value = a * x + b * y + c over the framebuffer.
struct Plane {
  double a = 0, b = 0, c = 0;
  double At(double x, double y) const { return a * x + b * y + c; }
};

// True when FixedPlane holds the plane without clamping (not so for slivers of a triangle, whose
// texture gradients can be enormous).
bool FitsFixed(const Plane& plane) {
  return std::abs(plane.a) < kMaxTexel && std::abs(plane.b) < kMaxTexel && std::abs(plane.c) < kMaxTexel;
}

// A plane in 16.16 fixed point, giving the value at the centre of pixel (column, row).
struct FixedPlane {
  std::int64_t a = 0, b = 0, c = 0;
  explicit FixedPlane(const Plane& plane)
      : a(ToFixed16(plane.a, kMaxTexel)),
        b(ToFixed16(plane.b, kMaxTexel)),
        c(ToFixed16(plane.c + 0.5 * (plane.a + plane.b), kMaxTexel * kMaxTexel)) {}
  std::int64_t At(std::int64_t column, std::int64_t row) const { return c + a * column + b * row; }
};

Plane PlaneThrough(const double (&x)[3], const double (&y)[3], const double (&value)[3]) {
  const double e1x = x[1] - x[0], e1y = y[1] - y[0];
  const double e2x = x[2] - x[0], e2y = y[2] - y[0];
  const double det = e1x * e2y - e2x * e1y;  // not zero: degenerate triangles are skipped first
  const double d1 = value[1] - value[0], d2 = value[2] - value[0];
  Plane plane;
  plane.a = (d1 * e2y - d2 * e1y) / det;
  plane.b = (d2 * e1x - d1 * e2x) / det;
  plane.c = value[0] - plane.a * x[0] - plane.b * y[0];
  return plane;
}

std::uint32_t Channel(std::uint32_t color, int channel) {
  return (color >> (8 * channel)) & 0xFF;
}

// What one draw call has in common.
struct DrawState {
  const CpuTexture* texture = nullptr;
  // Rectangles filter as the texture asks; other triangles take the nearest texel, as the
  // renderer's own software path does (sprites are drawn close to their baked size).
  Sampling rectSampling = Sampling::Solid;
  Sampling triangleSampling = Sampling::Solid;
  bool mask = false;
  bool additive = false;
};

// Constants for one primitive of one colour (or of varying colours). Returns false when nothing
// would show.
bool PrepareShading(const DrawState& draw, bool varying, std::uint32_t color, SpanSetup& setup, Tint& tint) {
  tint = Tint::None;
  if (varying) {
    tint = Tint::Varying;
  } else if (color >> 24 == 0) {
    return false;  // premultiplied, a transparent tint leaves every pixel as it is
  } else if (color != 0xFFFFFFFFu) {
    tint = Tint::Constant;
  }
  if (draw.texture != nullptr) {
    setup.texels = draw.texture->texels();
    setup.texWidth = draw.texture->width();
    setup.texHeight = draw.texture->height();
    if (tint == Tint::Constant) raster::TintFactors(color, setup.tint);
  } else if (tint == Tint::Constant) {
    setup.solid = PremultipliedTexel(
        static_cast<std::uint8_t>(Channel(color, 0)), static_cast<std::uint8_t>(Channel(color, 1)),
        static_cast<std::uint8_t>(Channel(color, 2)), static_cast<std::uint8_t>(Channel(color, 3)));
    tint = Tint::None;
  }
  return true;
}

// Buffers one RasterizeTriangles call reuses for all its rectangles.
struct Scratch {
  std::vector<RowColumn> columns;
  std::vector<std::uint32_t> row;
  std::vector<std::int32_t> sources;    // texels a shrunk row (or a coverage row) reads
  std::vector<std::int32_t> offsets;    // first texel of each column's pair
  std::vector<std::uint64_t> weights;   // of each column's second texel (SpreadWeight)
  std::vector<std::uint32_t> expanded;  // a coverage texture as texels, for triangles
  const CpuTexture* expandedFrom = nullptr;

  // Triangles of a coverage texture sample it as texels. Glyph quads never come here, so the
  // whole page is expanded once per call rather than teaching every span loop a second format.
  const std::uint32_t* Expanded(const CpuTexture& texture) {
    if (expandedFrom != &texture) {
      const std::size_t count =
          static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height());
      expanded.resize(count);
      for (std::size_t i = 0; i < count; ++i)
        expanded[i] = texture.coverage()[i] * 0x01010101u;
      expandedFrom = &texture;
    }
    return expanded.data();
  }
};

// The clip rect and the rows of it this call draws.
struct ClipBounds {
  std::int64_t left, top, right, bottom;
  std::int64_t phase, stride;
  explicit ClipBounds(const RasterTarget& target)
      : left(target.clip.x),
        top(target.clip.y),
        right(target.clip.x + target.clip.w),
        bottom(target.clip.y + target.clip.h),
        phase(target.rowPhase),
        stride(target.rowStride) {}
  // The first row at or below `row` that this call draws.
  std::int64_t FirstRow(std::int64_t row) const {
    const std::int64_t offset = (phase - row) % stride;
    return row + (offset < 0 ? offset + stride : offset);
  }
};

void FillTriangle(const RasterTarget& target, const DrawState& draw, const RasterVertex* (&corner)[3],
                  Scratch& scratch) {
  FixedPoint p[3];
  for (int i = 0; i < 3; ++i) {
    if (!Snap(corner[i]->x, corner[i]->y, p[i])) return;
  }
  int order[3] = {0, 1, 2};
  if (p[order[1]].y < p[order[0]].y) std::swap(order[0], order[1]);
  if (p[order[2]].y < p[order[1]].y) std::swap(order[1], order[2]);
  if (p[order[1]].y < p[order[0]].y) std::swap(order[0], order[1]);
  const FixedPoint top = p[order[0]], mid = p[order[1]], bottom = p[order[2]];
  const std::int64_t cross = (mid.x - top.x) * (bottom.y - top.y) - (bottom.x - top.x) * (mid.y - top.y);
  if (cross == 0) return;

  const ClipBounds clip(target);
  const std::int64_t rowTop = clip.FirstRow(std::max(FirstCentreAtOrAfter(top.y), clip.top));
  const std::int64_t rowEnd = std::min(FirstCentreAtOrAfter(bottom.y), clip.bottom);
  if (rowTop >= rowEnd) return;
  const std::int64_t rowSplit =
      std::min(clip.FirstRow(std::max(FirstCentreAtOrAfter(mid.y), rowTop)), rowEnd);

  const std::uint32_t color = corner[0]->color;
  const bool varying = corner[1]->color != color || corner[2]->color != color;
  SpanSetup setup;
  Tint tint = Tint::None;
  if (!PrepareShading(draw, varying, color, setup, tint)) return;
  if (draw.texture != nullptr && draw.texture->IsCoverage()) setup.texels = scratch.Expanded(*draw.texture);

  // Attribute planes over the corners as given, texture coordinates in texels. Snapping moves each
  // corner on its own, so planes over snapped corners would tilt the texel grid by where the
  // corners happen to fall: a trimmed picture, whose corners lie elsewhere on the same grid,
  // would sample other texels than the whole canvas did.
  // A triangle flat as given but not as snapped keeps the snapped corners.
  double x[3], y[3];
  for (int i = 0; i < 3; ++i) {
    x[i] = static_cast<double>(corner[i]->x);
    y[i] = static_cast<double>(corner[i]->y);
  }
  if ((x[1] - x[0]) * (y[2] - y[0]) == (x[2] - x[0]) * (y[1] - y[0])) {
    for (int i = 0; i < 3; ++i) {
      x[i] = static_cast<double>(p[i].x) / kSub;
      y[i] = static_cast<double>(p[i].y) / kSub;
    }
  }
  Plane u, v;
  Sampling sampling = draw.triangleSampling;
  if (draw.texture != nullptr) {
    const double width = draw.texture->width(), height = draw.texture->height();
    const double us[3] = {corner[0]->u * width, corner[1]->u * width, corner[2]->u * width};
    const double vs[3] = {corner[0]->v * height, corner[1]->v * height, corner[2]->v * height};
    u = PlaneThrough(x, y, us);
    v = PlaneThrough(x, y, vs);
    // Centres inside the triangle sample inside its corners' texels; when those lie inside the
    // texture by more than the fixed-point error, no sample needs clamping (atlas sprites).
    const double error = (1.0 + static_cast<double>(clip.right) + static_cast<double>(clip.bottom)) / 65536.0;
    const auto inside = [error](const double(&values)[3], double size) {
      return std::min({values[0], values[1], values[2]}) >= error &&
             std::max({values[0], values[1], values[2]}) <= size - error;
    };
    if (inside(us, width) && inside(vs, height) && FitsFixed(u) && FitsFixed(v)) {
      sampling = Sampling::NearestInside;
    }
  }
  const SpanFunction shade = raster::SelectSpan(sampling, draw.mask, tint, draw.additive);
  Plane colorPlanes[4];
  if (varying) {
    for (int c = 0; c < 4; ++c) {
      const double values[3] = {static_cast<double>(Channel(corner[0]->color, c)),
                                static_cast<double>(Channel(corner[1]->color, c)),
                                static_cast<double>(Channel(corner[2]->color, c))};
      colorPlanes[c] = PlaneThrough(x, y, values);
    }
  }
  const FixedPlane fixedU(u), fixedV(v);
  SpanStart start;
  start.du = fixedU.a;
  start.dv = fixedV.a;
  for (int c = 0; varying && c < 4; ++c)
    start.dColor[c] = static_cast<std::int32_t>(ToFixed16(colorPlanes[c].a, 255.0));

  const bool longIsLeft = cross > 0;  // the middle corner lies right of the long edge
  EdgeWalker longEdge(top, bottom, rowTop, clip.stride);
  const auto rows = [&](EdgeWalker& shortEdge, std::int64_t from, std::int64_t to) {
    for (std::int64_t row = from; row < to; row += clip.stride) {
      const std::int64_t left = std::max(longIsLeft ? longEdge.column() : shortEdge.column(), clip.left);
      const std::int64_t right = std::min(longIsLeft ? shortEdge.column() : longEdge.column(), clip.right);
      longEdge.NextRow();
      shortEdge.NextRow();
      if (left >= right) continue;
      start.u = fixedU.At(left, row);
      start.v = fixedV.At(left, row);
      for (int c = 0; varying && c < 4; ++c) {
        const double cx = static_cast<double>(left) + 0.5, cy = static_cast<double>(row) + 0.5;
        start.color[c] = static_cast<std::int32_t>(ToFixed16(colorPlanes[c].At(cx, cy), 512.0));
      }
      shade(target.pixels + row * target.width + left, static_cast<int>(right - left), setup, start);
    }
  };
  if (rowTop < rowSplit) {
    EdgeWalker upper(top, mid, rowTop, clip.stride);
    rows(upper, rowTop, rowSplit);
  }
  if (rowSplit < rowEnd) {
    EdgeWalker lower(mid, bottom, rowSplit, clip.stride);
    rows(lower, rowSplit, rowEnd);
  }
}

// Two triangles covering an axis-aligned rectangle, the texture mapped along its axes.
struct RectPrimitive {
  FixedPoint min, max;                    // snapped: which pixels it covers
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // as given: where its texels fall
  float u0 = 0, u1 = 0;                   // at the left and right edges
  float v0 = 0, v1 = 0;                   // at the top and bottom edges
  std::uint32_t color = 0;
};

bool MatchRect(const RasterVertex* (&corner)[6], RectPrimitive& rect) {
  float minX = corner[0]->x, maxX = minX, minY = corner[0]->y, maxY = minY;
  for (const RasterVertex* c : corner) {
    minX = std::min(minX, c->x);
    maxX = std::max(maxX, c->x);
    minY = std::min(minY, c->y);
    maxY = std::max(maxY, c->y);
    if (c->color != corner[0]->color) return false;
  }
  if (!(minX < maxX) || !(minY < maxY)) return false;
  // Corner numbers: bit 0 set on the right side, bit 1 on the bottom side.
  const RasterVertex* at[4] = {};
  int covered[2] = {0, 0};
  for (int i = 0; i < 6; ++i) {
    const RasterVertex* c = corner[i];
    const bool right = c->x == maxX, bottom = c->y == maxY;
    if ((!right && c->x != minX) || (!bottom && c->y != minY)) return false;
    const int number = (right ? 1 : 0) | (bottom ? 2 : 0);
    if (at[number] != nullptr && (at[number]->u != c->u || at[number]->v != c->v)) return false;
    at[number] = c;
    covered[i / 3] |= 1 << number;
  }
  // Each triangle covers three corners and the two leave out opposite ones: together they are
  // the rectangle, split along a diagonal.
  const int missing0 = covered[0] ^ 0xF, missing1 = covered[1] ^ 0xF;
  const auto single = [](int bits) { return bits == 1 || bits == 2 || bits == 4 || bits == 8; };
  if (!single(missing0) || !single(missing1)) return false;
  if ((missing0 | missing1) != 0x9 && (missing0 | missing1) != 0x6) return false;
  // The texture runs along the axes: u changes only across, v only down.
  if (at[0]->u != at[2]->u || at[1]->u != at[3]->u || at[0]->v != at[1]->v || at[2]->v != at[3]->v) {
    return false;
  }
  if (!Snap(minX, minY, rect.min) || !Snap(maxX, maxY, rect.max)) return false;
  rect.x0 = minX;
  rect.y0 = minY;
  rect.x1 = maxX;
  rect.y1 = maxY;
  rect.u0 = at[0]->u;
  rect.u1 = at[1]->u;
  rect.v0 = at[0]->v;
  rect.v1 = at[2]->v;
  rect.color = corner[0]->color;
  return true;
}

int TextureRowIndex(std::int64_t texel, int height) {
  return static_cast<int>(std::clamp<std::int64_t>(texel, 0, height - 1));
}

// Untextured rectangles: every row is the same span.
void FillSolidRect(const RasterTarget& target, const DrawState& draw, const SpanSetup& setup, Tint tint,
                   std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                   std::int64_t stride) {
  const SpanFunction shade = raster::SelectSpan(Sampling::Solid, false, tint, draw.additive);
  const SpanStart start;
  std::uint32_t* row = target.pixels + top * target.width + left;
  for (std::int64_t y = top; y < bottom; y += stride, row += target.width * stride)
    shade(row, static_cast<int>(right - left), setup, start);
}

// Where the pixels of a textured rectangle sample its texture: the same columns on every row.
struct RectLayout {
  std::int64_t left = 0, right = 0, top = 0, bottom = 0;  // the pixels this part draws
  int count = 0;                                          // right - left
  int lowest = 0, highest = 0;                            // the texel columns the columns read
  bool linear = false;
  bool increasing = true;  // the columns' texels do not decrease along the row
  double offset = 0, y0 = 0, dv = 0;
  const RectPrimitive* rect = nullptr;
  int height = 0;

  // The texture row of pixel row y, 16.16.
  std::int64_t V(std::int64_t y) const {
    return ToFixed16(rect->v0 * height + (static_cast<double>(y) + 0.5 - y0) * dv - offset, kMaxTexel);
  }
};

// Works out the pixels of `rect` this part draws and the texels of each column (`columns`, in
// texels of the texture). False when no pixel is drawn.
bool LayOutRect(const ClipBounds& clip, const DrawState& draw, const RectPrimitive& rect,
                std::vector<RowColumn>& columns, RectLayout& layout) {
  layout.left = std::max(FirstCentreAtOrAfter(rect.min.x), clip.left);
  layout.right = std::min(FirstCentreAtOrAfter(rect.max.x), clip.right);
  layout.top = clip.FirstRow(std::max(FirstCentreAtOrAfter(rect.min.y), clip.top));
  layout.bottom = std::min(FirstCentreAtOrAfter(rect.max.y), clip.bottom);
  if (layout.left >= layout.right || layout.top >= layout.bottom) return false;
  if (draw.texture == nullptr) return true;

  const bool linear = draw.rectSampling == Sampling::Linear;
  const double offset = linear ? 0.5 : 0.0;  // bilinear samples around texel centres
  const int width = draw.texture->width(), height = draw.texture->height();
  // The texel step from the corners as given, not as snapped (see the triangles' planes).
  const double x0 = rect.x0, x1 = rect.x1;
  const double y0 = rect.y0, y1 = rect.y1;
  const double du = (rect.u1 - rect.u0) * width / (x1 - x0);
  layout.dv = (rect.v1 - rect.v0) * height / (y1 - y0);
  layout.linear = linear;
  layout.offset = offset;
  layout.y0 = y0;
  layout.rect = &rect;
  layout.height = height;

  layout.count = static_cast<int>(layout.right - layout.left);
  columns.resize(static_cast<std::size_t>(layout.count));
  // Each column's texel from its own centre, as each row's is: a fixed-point step added up along
  // the row would drift by where the row starts, so a trimmed picture (starting further in) would
  // sample other texels than its whole canvas.
  const double first = rect.u0 * width + (static_cast<double>(layout.left) + 0.5 - x0) * du - offset;
  layout.increasing = du >= 0;
  int lowest = width - 1, highest = 0;
  double across = 0;
  for (RowColumn& column : columns) {
    const std::int64_t u = ToFixed16(first + across * du, kMaxTexel);
    across += 1;
    const std::int64_t texel = u >> 16;
    column.left = static_cast<std::int32_t>(std::clamp<std::int64_t>(texel, 0, width - 1));
    column.right = static_cast<std::int32_t>(std::clamp<std::int64_t>(texel + 1, 0, width - 1));
    column.weight = linear && column.left != column.right ? static_cast<std::uint32_t>((u >> 8) & 0xFF) : 0;
    lowest = std::min(lowest, column.left);
    highest = std::max(highest, column.right);
  }
  layout.lowest = lowest;
  layout.highest = highest;
  return true;
}

// The columns [first, end) whose both texels lie in [from, to] (`columns` run in order).
void ColumnsInside(const RowColumn* columns, int count, bool increasing, int from, int to, int& first,
                   int& end) {
  const RowColumn* begin = columns;
  const RowColumn* stop = columns + count;
  if (increasing) {
    begin = std::partition_point(begin, stop, [from](const RowColumn& c) { return c.left < from; });
    stop = std::partition_point(begin, stop, [to](const RowColumn& c) { return c.right <= to; });
  } else {
    begin = std::partition_point(begin, stop, [to](const RowColumn& c) { return c.right > to; });
    stop = std::partition_point(begin, stop, [from](const RowColumn& c) { return c.left >= from; });
  }
  first = static_cast<int>(begin - columns);
  end = static_cast<int>(stop - columns);
}

// The columns [first, end) that read any texel in [from, to].
void ColumnsTouching(const RowColumn* columns, int count, bool increasing, int from, int to, int& first,
                     int& end) {
  const RowColumn* begin = columns;
  const RowColumn* stop = columns + count;
  if (increasing) {
    begin = std::partition_point(begin, stop, [from](const RowColumn& c) { return c.right < from; });
    stop = std::partition_point(begin, stop, [to](const RowColumn& c) { return c.left <= to; });
  } else {
    begin = std::partition_point(begin, stop, [to](const RowColumn& c) { return c.left > to; });
    stop = std::partition_point(begin, stop, [from](const RowColumn& c) { return c.right >= from; });
  }
  first = static_cast<int>(begin - columns);
  end = static_cast<int>(stop - columns);
}

// A rectangle later in the batch that replaces pixels outright: drawn over with the Normal blend,
// an opaque tint and texels opaque in both rows it blends, its pixels come out opaque whatever lay
// beneath. Per row this part draws, the framebuffer columns [first, end) it replaces.
struct Occluder {
  std::size_t primitive = 0;  // its place in the batch
  std::int64_t top = 0, bottom = 0, stride = 1;
  std::vector<std::pair<std::int32_t, std::int32_t>> rows;

  // The columns replaced on row y, or an empty range.
  std::pair<std::int32_t, std::int32_t> At(std::int64_t y) const {
    if (y < top || y >= bottom) return {0, 0};
    return rows[static_cast<std::size_t>((y - top) / stride)];
  }
};

// Only wide rectangles are worth the bookkeeping (stage layers, backdrops).
constexpr int kMinOccluderWidth = 128;

bool MayOcclude(const DrawState& draw, const RectPrimitive& rect) {
  return draw.texture != nullptr && !draw.texture->IsCoverage() && !draw.mask && !draw.additive &&
         rect.color >> 24 == 255 &&
         FirstCentreAtOrAfter(rect.max.x) - FirstCentreAtOrAfter(rect.min.x) >= kMinOccluderWidth;
}

bool MakeOccluder(const ClipBounds& clip, const DrawState& draw, const RectPrimitive& rect,
                  std::vector<RowColumn>& columns, Occluder& occluder) {
  RectLayout layout;
  if (!LayOutRect(clip, draw, rect, columns, layout) || layout.count < kMinOccluderWidth) return false;
  const TexelRowSummary& summary = draw.texture->summary();
  const int height = draw.texture->height();
  occluder.top = layout.top;
  occluder.bottom = layout.bottom;
  occluder.stride = clip.stride;
  occluder.rows.clear();
  bool any = false;
  for (std::int64_t y = layout.top; y < layout.bottom; y += clip.stride) {
    const std::int64_t v = layout.V(y);
    const int index0 = TextureRowIndex(v >> 16, height);
    const int index1 = layout.linear ? TextureRowIndex((v >> 16) + 1, height) : index0;
    int from = 0, to = 0, first = 0, end = 0;
    if (summary.LongestSolidRun(index0, index1, layout.lowest, layout.highest, from, to)) {
      ColumnsInside(columns.data(), layout.count, layout.increasing, from, to, first, end);
    }
    if (first < end) any = true;
    occluder.rows.emplace_back(static_cast<std::int32_t>(layout.left + first),
                               static_cast<std::int32_t>(layout.left + end));
  }
  return any;
}

// The one range of columns that rectangles later in the batch replace on row y: where two do not
// touch, the wider.
std::pair<std::int64_t, std::int64_t> Replaced(std::span<const Occluder* const> later, std::int64_t y) {
  std::int64_t first = 0, end = 0;
  for (const Occluder* occluder : later) {
    const auto [a, b] = occluder->At(y);
    if (a >= b) continue;
    if (first >= end) {
      first = a;
      end = b;
    } else if (a <= end && b >= first) {
      first = std::min<std::int64_t>(first, a);
      end = std::max<std::int64_t>(end, b);
    } else if (b - a > end - first) {
      first = a;
      end = b;
    }
  }
  return {first, end};
}

void FillRect(const RasterTarget& target, const DrawState& draw, const RectPrimitive& rect, Scratch& scratch,
              std::span<const Occluder* const> later) {
  const ClipBounds clip(target);
  RectLayout layout;
  if (!LayOutRect(clip, draw, rect, scratch.columns, layout)) return;
  SpanSetup setup;
  Tint tint = Tint::None;
  if (!PrepareShading(draw, false, rect.color, setup, tint)) return;
  if (draw.texture == nullptr) {
    FillSolidRect(target, draw, setup, tint, layout.left, layout.top, layout.right, layout.bottom,
                  clip.stride);
    return;
  }
  const std::int64_t left = layout.left, top = layout.top, bottom = layout.bottom;
  const int count = layout.count, lowest = layout.lowest, highest = layout.highest;
  const bool linear = layout.linear;
  const int width = draw.texture->width(), height = draw.texture->height();

  const raster::RowFunction shade = raster::SelectRow(draw.rectSampling, draw.mask, tint, draw.additive);
  std::uint32_t* out = target.pixels + top * target.width + left;
  if (draw.texture->IsCoverage()) {
    // Each row's coverage is widened to texels first; the columns then read them in order.
    scratch.sources.resize(scratch.columns.size());
    for (std::size_t i = 0; i < scratch.columns.size(); ++i) {
      scratch.sources[i] = scratch.columns[i].left;
      scratch.columns[i].left = scratch.columns[i].right = static_cast<std::int32_t>(i);
    }
    scratch.row.resize(scratch.columns.size());
    for (std::int64_t y = top; y < bottom; y += clip.stride, out += target.width * clip.stride) {
      const std::int64_t v = layout.V(y);
      const std::uint8_t* alpha =
          draw.texture->coverage() + std::clamp<std::int64_t>(v >> 16, 0, height - 1) * width;
      for (std::size_t i = 0; i < scratch.row.size(); ++i)
        scratch.row[i] = alpha[scratch.sources[i]] * 0x01010101u;
      shade(out, count, scratch.row.data(), scratch.columns.data(), setup);
    }
    return;
  }
  const std::uint32_t* texels = draw.texture->texels();

  // Linear: rows are blended vertically once, over the texels the columns read, then sampled
  // across. A strongly shrunk texture blends only the texels its columns read.
  const bool sparse = linear && highest - lowest + 1 > 2 * count;
  // Unless every column reads one texel, each can read a neighbouring pair: a column clamped to a
  // single texel reads it as the second of a pair at full weight (or the first at none).
  const bool paired = linear && !sparse && highest > lowest;
  const raster::PairRowFunction shadePairs = raster::SelectPairRow(draw.mask, tint, draw.additive);
  if (linear && !sparse) {
    for (RowColumn& column : scratch.columns) {
      column.left -= lowest;
      column.right -= lowest;
    }
    scratch.row.resize(static_cast<std::size_t>(highest - lowest + 1));
  }
  if (paired) {
    scratch.offsets.resize(scratch.columns.size());
    scratch.weights.resize(scratch.columns.size());
    for (std::size_t i = 0; i < scratch.columns.size(); ++i) {
      const RowColumn& column = scratch.columns[i];
      const bool single = column.left == column.right;
      const bool second = single && column.left > 0;
      scratch.offsets[i] = column.left - (second ? 1 : 0);
      scratch.weights[i] = raster::SpreadWeight(second ? 256 : (single ? 0 : column.weight));
    }
  } else if (sparse) {
    scratch.sources.resize(2 * scratch.columns.size());
    for (std::size_t i = 0; i < scratch.columns.size(); ++i) {
      RowColumn& column = scratch.columns[i];
      scratch.sources[2 * i] = column.left;
      scratch.sources[2 * i + 1] = column.right;
      column.left = static_cast<std::int32_t>(2 * i);
      column.right = static_cast<std::int32_t>(2 * i + 1);
    }
    scratch.row.resize(scratch.sources.size());
  }
  // Pixels whose columns read only zero texels draw nothing, so each row draws just the pixels
  // reading the visible stretch of its texel rows, less those a later rectangle replaces.
  const TexelRowSummary& summary = draw.texture->summary();
  const int base = linear && !sparse ? lowest : 0;  // what the columns' texels are counted from
  const RowColumn* columns = scratch.columns.data();
  // The texel rows of pixel row y and the visible stretch of them.
  struct TexelRows {
    const std::uint32_t* row0 = nullptr;
    const std::uint32_t* row1 = nullptr;
    std::uint32_t weight = 0;
    bool blend = false;
    bool visible = false;
    int from = 0, to = 0;
  };
  const auto rowsAt = [&](std::int64_t y) {
    TexelRows rows;
    const std::int64_t v = layout.V(y);
    const int index0 = TextureRowIndex(v >> 16, height);
    const int index1 = TextureRowIndex((v >> 16) + 1, height);
    rows.row0 = texels + static_cast<std::size_t>(index0) * static_cast<std::size_t>(width);
    rows.row1 = texels + static_cast<std::size_t>(index1) * static_cast<std::size_t>(width);
    rows.weight = static_cast<std::uint32_t>((v >> 8) & 0xFF);
    rows.blend = linear && rows.weight != 0 && index0 != index1;
    rows.from = lowest;
    rows.to = highest;
    rows.visible = summary.NarrowToVisible(index0, rows.from, rows.to);
    if (rows.blend) {
      int from1 = lowest, to1 = highest;
      if (summary.NarrowToVisible(index1, from1, to1)) {
        rows.from = rows.visible ? std::min(rows.from, from1) : from1;
        rows.to = rows.visible ? std::max(rows.to, to1) : to1;
        rows.visible = true;
      }
    }
    return rows;
  };
  // Big pages (stage layers, fighter sheets) do not stay in the cache from frame to frame: the
  // next row's texels are asked for while this row draws. Strongly shrunk rows read only a few of
  // the texels in their range and are left alone.
  const auto prefetch = [&](const TexelRows& rows) {
    if (!rows.visible || sparse) return;
    constexpr int kLineTexels = 16;
    for (const std::uint32_t* row : {rows.row0, rows.row1}) {
      for (int x = rows.from; x < rows.to + kLineTexels; x += kLineTexels)
        __builtin_prefetch(row + std::min(x, rows.to));
      if (!rows.blend) break;
    }
  };
  TexelRows upcoming = rowsAt(top);
  for (std::int64_t y = top; y < bottom; y += clip.stride, out += target.width * clip.stride) {
    const TexelRows current = upcoming;
    if (y + clip.stride < bottom) {
      upcoming = rowsAt(y + clip.stride);
      prefetch(upcoming);
    }
    if (!current.visible) continue;
    const std::uint32_t* row0 = current.row0;
    const std::uint32_t* row1 = current.row1;
    const std::uint32_t weight = current.weight;
    const bool blend = current.blend;
    const int from = current.from, to = current.to;
    int first = 0, end = count;
    if (!sparse && (from != lowest || to != highest)) {
      ColumnsTouching(columns, count, layout.increasing, from - base, to - base, first, end);
    }
    const auto [replacedFirst, replacedEnd] = Replaced(later, y);
    // Up to two runs of pixels: left and right of the replaced columns.
    const int cutFirst = static_cast<int>(std::clamp<std::int64_t>(replacedFirst - left, first, end));
    const int cutEnd = static_cast<int>(std::clamp<std::int64_t>(replacedEnd - left, first, end));
    const bool cut = replacedFirst < replacedEnd && cutFirst < cutEnd;
    const std::pair<int, int> runs[2] = {{first, cut ? cutFirst : end}, {cut ? cutEnd : end, end}};
    if (sparse && std::any_of(std::begin(runs), std::end(runs), [](auto r) { return r.first < r.second; })) {
      for (std::size_t i = 0; i < scratch.row.size(); ++i) {
        const std::int32_t x = scratch.sources[i];
        scratch.row[i] = blend ? raster::Lerp(row0[x], row1[x], weight) : row0[x];
      }
    }
    for (const auto& [runFirst, runEnd] : runs) {
      if (runFirst >= runEnd) continue;
      const int n = runEnd - runFirst;
      if (!linear) {
        shade(out + runFirst, n, row0, columns + runFirst, setup);
        continue;
      }
      const std::uint32_t* blended = row0 + lowest;
      if (sparse) {
        blended = scratch.row.data();
      } else if (blend) {
        // The texels the run's columns read (they run in order); other pairs' zero-weight reads
        // do not count.
        const RowColumn& a = columns[runFirst];
        const RowColumn& b = columns[runEnd - 1];
        const int texelFrom = std::min(a.left, b.left), texelTo = std::max(a.right, b.right);
        raster::BlendRows(row0 + lowest + texelFrom, row1 + lowest + texelFrom, weight,
                          scratch.row.data() + texelFrom, texelTo - texelFrom + 1);
        blended = scratch.row.data();
      }
      if (paired) {
        shadePairs(out + runFirst, n, blended, scratch.offsets.data() + runFirst,
                   scratch.weights.data() + runFirst, setup);
      } else {
        shade(out + runFirst, n, blended, columns + runFirst, setup);
      }
    }
  }
}

DrawState MakeDrawState(const CpuTexture* texture, engine::BlendMode blend) {
  DrawState draw;
  draw.texture = texture;
  draw.additive = blend == engine::BlendMode::Additive;
  if (texture != nullptr) {
    draw.mask = blend == engine::BlendMode::Silhouette;
    draw.rectSampling = texture->filter() == TextureFilter::Linear ? Sampling::Linear : Sampling::Nearest;
    draw.triangleSampling = Sampling::Nearest;
  }
  return draw;
}

}  // namespace

bool FirstDrawReplacesClip(const RasterTarget& target, const CpuTexture* texture, engine::BlendMode blend,
                           std::span<const RasterVertex> vertices, std::span<const int> indices) {
  if (target.pixels == nullptr || target.clip.w <= 0 || target.clip.h <= 0 || indices.size() < 6)
    return false;
  const DrawState draw = MakeDrawState(texture, blend);
  const RasterVertex* pair[6];
  for (std::size_t i = 0; i < 6; ++i)
    pair[i] = &vertices[static_cast<std::size_t>(indices[i])];
  RectPrimitive rect;
  if (!MatchRect(pair, rect) || !MayOcclude(draw, rect)) return false;
  RasterTarget whole = target;
  whole.rowPhase = 0;
  whole.rowStride = 1;
  const ClipBounds clip(whole);
  std::vector<RowColumn> columns;
  Occluder occluder;
  if (!MakeOccluder(clip, draw, rect, columns, occluder)) return false;
  if (occluder.top != clip.top || occluder.bottom != clip.bottom) return false;
  return std::all_of(occluder.rows.begin(), occluder.rows.end(),
                     [&](const auto& row) { return row.first == clip.left && row.second == clip.right; });
}

void RasterizeTriangles(const RasterTarget& target, const CpuTexture* texture, engine::BlendMode blend,
                        std::span<const RasterVertex> vertices, std::span<const int> indices) {
  if (target.pixels == nullptr || target.clip.w <= 0 || target.clip.h <= 0) return;
  const DrawState draw = MakeDrawState(texture, blend);
  // Rectangles and lone triangles, in order.
  struct Primitive {
    std::size_t triangle = 0;  // the first of its triangles
    bool isRect = false;
    RectPrimitive rect;
  };
  std::vector<Primitive> primitives;
  const std::size_t triangles = indices.size() / 3;
  primitives.reserve(triangles);
  const auto vertex = [&](std::size_t i) { return &vertices[static_cast<std::size_t>(indices[i])]; };
  for (std::size_t t = 0; t < triangles;) {
    Primitive primitive;
    primitive.triangle = t;
    if (t + 1 < triangles) {
      const RasterVertex* pair[6] = {vertex(3 * t),     vertex(3 * t + 1), vertex(3 * t + 2),
                                     vertex(3 * t + 3), vertex(3 * t + 4), vertex(3 * t + 5)};
      primitive.isRect = MatchRect(pair, primitive.rect);
    }
    t += primitive.isRect ? 2 : 1;
    primitives.push_back(primitive);
  }
  Scratch scratch;
  const ClipBounds clip(target);
  std::vector<Occluder> occluders;
  for (std::size_t p = 1; p < primitives.size(); ++p) {
    if (!primitives[p].isRect || !MayOcclude(draw, primitives[p].rect)) continue;
    Occluder occluder;
    occluder.primitive = p;
    if (MakeOccluder(clip, draw, primitives[p].rect, scratch.columns, occluder)) {
      occluders.push_back(std::move(occluder));
    }
  }
  std::vector<const Occluder*> later;
  for (std::size_t p = 0; p < primitives.size(); ++p) {
    const Primitive& primitive = primitives[p];
    if (primitive.isRect) {
      later.clear();
      for (const Occluder& occluder : occluders) {
        if (occluder.primitive > p) later.push_back(&occluder);
      }
      FillRect(target, draw, primitive.rect, scratch, later);
      continue;
    }
    const std::size_t t = primitive.triangle;
    const RasterVertex* triangle[3] = {vertex(3 * t), vertex(3 * t + 1), vertex(3 * t + 2)};
    FillTriangle(target, draw, triangle, scratch);
  }
}

}  // namespace sdlbackend
