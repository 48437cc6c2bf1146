/*
 * Keeps two bit masks per texture row, one bit for each stretch of kBlock texels, and answers
 * range queries from them without reading texels. Reset sizes and clears the masks, so it comes
 * before everything else. Update must follow each texel change, or the queries answer from stale
 * bits. NarrowToVisible reads one row of the visible mask, while LongestSolidRun needs a stretch
 * solid in both of its rows.
 */
#include "platform/sdl/render/TexelRowSummary.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace sdlbackend {
namespace {

// Bits [from, to] of a word, 0 <= from <= to < 64.
std::uint64_t BitsBetween(int from, int to) {
  // Shifting a 64-bit value by 64 is undefined, so to == 63 gets its own case.
  const std::uint64_t upTo = to == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (to + 1)) - 1;
  return upTo & ~((std::uint64_t{1} << from) - 1);
}

}  // namespace

void TexelRowSummary::Reset(int width, int height) {
  width_ = width;
  words_ = (width + 64 * kBlock - 1) / (64 * kBlock);
  visible_.assign(static_cast<std::size_t>(words_) * static_cast<std::size_t>(height), 0);
  solid_.assign(visible_.size(), 0);
}

void TexelRowSummary::Update(const std::uint32_t* texels, int left, int top, int right, int bottom) {
  if (left >= right) return;
  // Rounds outwards, because a bit describes its whole stretch: columns 20 to 39 rescan stretches
  // 1 and 2, texels 16 to 47.
  const int firstBlock = left / kBlock, endBlock = (right + kBlock - 1) / kBlock;
  for (int row = top; row < bottom; ++row) {
    const std::uint32_t* line = texels + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
    std::uint64_t* visible = visible_.data() + RowStart(row);
    std::uint64_t* solid = solid_.data() + RowStart(row);
    for (int block = firstBlock; block < endBlock; ++block) {
      // The last stretch of a row is shorter when the width is no multiple of kBlock.
      const int from = block * kBlock, to = std::min(from + kBlock, width_);
      const bool any = std::any_of(line + from, line + to, [](std::uint32_t texel) { return texel != 0; });
      const bool all =
          std::all_of(line + from, line + to, [](std::uint32_t texel) { return texel >> 24 == 255; });
      const std::uint64_t bit = std::uint64_t{1} << (block % 64);
      const int word = block / 64;
      visible[word] = any ? visible[word] | bit : visible[word] & ~bit;
      solid[word] = all ? solid[word] | bit : solid[word] & ~bit;
    }
  }
}

bool TexelRowSummary::NarrowToVisible(int row, int& first, int& last) const {
  const std::uint64_t* bits = visible_.data() + RowStart(row);
  // Both columns must lie in the texture with first <= last, since they index the mask unchecked.
  const int firstBlock = first / kBlock, lastBlock = last / kBlock;
  int found = -1;
  for (int word = firstBlock / 64; word <= lastBlock / 64 && found < 0; ++word) {
    const std::uint64_t set = bits[word] & BitsBetween(word == firstBlock / 64 ? firstBlock % 64 : 0,
                                                       word == lastBlock / 64 ? lastBlock % 64 : 63);
    if (set != 0) found = word * 64 + std::countr_zero(set);
  }
  if (found < 0) return false;
  int foundLast = found;
  // Scans backwards and stops at the word holding found, whose bit is set, so this loop always
  // finds a stretch.
  for (int word = lastBlock / 64; word >= found / 64; --word) {
    const std::uint64_t set = bits[word] & BitsBetween(word == found / 64 ? found % 64 : 0,
                                                       word == lastBlock / 64 ? lastBlock % 64 : 63);
    if (set != 0) {
      foundLast = word * 64 + 63 - std::countl_zero(set);
      break;
    }
  }
  // For the range 5 to 100 with stretches 2 and 4 visible, the result is 32 to 79; the empty
  // stretch 3 between them stays in.
  first = std::max(first, found * kBlock);
  last = std::min(last, foundLast * kBlock + kBlock - 1);
  return true;
}

bool TexelRowSummary::LongestSolidRun(int row0, int row1, int first, int last, int& runFirst,
                                      int& runLast) const {
  const std::uint64_t* solid0 = solid_.data() + RowStart(row0);
  const std::uint64_t* solid1 = solid_.data() + RowStart(row1);
  int best = 0, bestStart = 0, start = 0, length = 0;
  for (int block = first / kBlock; block <= last / kBlock; ++block) {
    const std::uint64_t bit = std::uint64_t{1} << (block % 64);
    if ((solid0[block / 64] & solid1[block / 64] & bit) == 0) {
      length = 0;
      continue;
    }
    if (length++ == 0) start = block;
    // Length counts stretches, even those the range only partly covers, and a tie keeps the
    // leftmost run.
    if (length > best) {
      best = length;
      bestStart = start;
    }
  }
  if (best == 0) return false;
  // Stretches 1 to 3 solid and a range of 20 to 60 give 20 to 60, cut from 16 to 63.
  runFirst = std::max(first, bestStart * kBlock);
  runLast = std::min(last, (bestStart + best) * kBlock - 1);
  return true;
}

}  // namespace sdlbackend
