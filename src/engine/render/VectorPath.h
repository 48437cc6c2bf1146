#pragma once
// Outline of a path shape as absolute segments in canvas pixels, and its compact text form.
//
// Text form (SVG-like): commands M/m move, L/l line, H/h horizontal, V/v vertical, Q/q quadratic
// (control, end), C/c cubic (control 1, control 2, end), Z/z close. Lower case is relative to the
// current point. Numbers are separated by spaces and/or commas; a command letter may be followed by
// several argument groups (extra pairs after M are lines). Example: "M 0 0 C 10 0 20 10 20 20 Z".

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathVerb { Move, Line, Quad, Cubic, Close };

struct PathSegment {
  PathVerb verb = PathVerb::Move;
  // Move/Line: {end}; Quad: {control, end}; Cubic: {control1, control2, end}; Close: unused.
  std::array<Vector2, 3> points{};

  // Number of points the verb uses.
  int PointCount() const;
  friend bool operator==(const PathSegment&, const PathSegment&) = default;
};

struct VectorPath {
  std::vector<PathSegment> segments;

  VectorPath& MoveTo(Vector2 p);
  VectorPath& LineTo(Vector2 p);
  VectorPath& QuadTo(Vector2 control, Vector2 end);
  VectorPath& CubicTo(Vector2 control1, Vector2 control2, Vector2 end);
  VectorPath& Close();
  friend bool operator==(const VectorPath&, const VectorPath&) = default;
};

// Parses the text form. Every sub-path starts with an explicit Move (one is inserted when drawing
// continues after a Close). Throws RecipeError at `keyPath` naming the character position.
VectorPath ParsePathText(std::string_view text, std::string_view keyPath = {});

// Canonical absolute text form, e.g. "M 0 0 L 10 0 Z".
std::string ToPathText(const VectorPath& path);

}  // namespace engine
