#pragma once
// Which stretches of each texture row hold anything visible, and which are solid: worked out when
// texels change, so a rectangle row can skip the texels and pixels that would draw nothing, or that
// a solid rectangle drawn later replaces. Stage layers are wide sprites with much empty sky, drawn
// over each other; the texels of an empty stretch are all zero.

#include <cstdint>
#include <vector>

namespace sdlbackend {

class TexelRowSummary {
 public:
  // Texels per stretch.
  static constexpr int kBlock = 16;

  // A width x height texture whose texels are all zero.
  void Reset(int width, int height);
  // Summarises again the stretches of rows [top, bottom) that columns [left, right) touch, from
  // `texels` (width * height, rows top to bottom).
  void Update(const std::uint32_t* texels, int left, int top, int right, int bottom);

  // Narrows [first, last] (texel columns of `row`) to the whole stretches between its first and
  // last visible ones, clamped to the range; false (and the range untouched) when every texel in
  // it is zero.
  bool NarrowToVisible(int row, int& first, int& last) const;
  // The longest run of whole stretches inside [first, last] whose texels are opaque in both rows,
  // clamped to the range; false when there is none.
  bool LongestSolidRun(int row0, int row1, int first, int last, int& runFirst, int& runLast) const;

 private:
  std::size_t RowStart(int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(words_);
  }

  int width_ = 0;
  int words_ = 0;                       // per row, one bit a stretch
  std::vector<std::uint64_t> visible_;  // bit set: a texel of the stretch is not zero
  std::vector<std::uint64_t> solid_;    // bit set: every texel of the stretch is opaque
};

}  // namespace sdlbackend
