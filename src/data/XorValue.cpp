#include "data/XorValue.h"

namespace xorvalue_detail {

// Masks differ per holder; they need not be secret, only not the plain value.
std::uint32_t NextMask() {
  static std::uint32_t state = 0x9E3779B9u;
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state | 1u;
}

}  // namespace xorvalue_detail
