#pragma once
// Appends a draw call's triangle indices to a batch whose new vertices start at `base`: the given
// indices shifted by `base`, or, with none given, every vertex in order.

#include <cstddef>
#include <span>
#include <vector>

namespace sdlbackend {

inline void AppendBatchIndices(std::vector<int>& out, int base, std::size_t vertexCount,
                               std::span<const int> indices) {
  if (indices.empty()) {
    for (std::size_t i = 0; i < vertexCount; ++i)
      out.push_back(base + static_cast<int>(i));
  } else {
    for (int index : indices)
      out.push_back(base + index);
  }
}

}  // namespace sdlbackend
