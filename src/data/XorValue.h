/*
 * Wraps an int or a float so that reads and writes go through value() and SetValue(), which undo
 * and apply the mask. Each holder draws its mask when constructed and keeps it for life, so stored
 * bits mean something only together with the mask beside them. Copies therefore carry over the
 * value and never the raw bits.
 */
#pragma once
// Holders of fighter numbers (HP, KI, damage) that never keep the plain value in memory:
// it is stored xor-ed with a per-holder mask. Observably they behave as the plain value.

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/NumberFormat.h"

namespace xorvalue_detail {
// Advances one state shared by all holders, without a lock, so holders, copies included, should be
// created on one thread. The result has its lowest bit set and is never 0, so stored bits always
// differ from the plain ones.
std::uint32_t NextMask();
}

class XorInt {
 public:
  XorInt() : XorInt(0) {}
  XorInt(std::int32_t value) : mask_(xorvalue_detail::NextMask()) { SetValue(value); }
  // Delegates to the value constructor, so the copy gets its own mask and its stored bits differ
  // from those of `other` whenever the masks do.
  XorInt(const XorInt& other) : XorInt(other.value()) {}
  // Keeps this holder's mask and re-encodes the value under it. Copying stored_ alone would decode
  // to a wrong number.
  XorInt& operator=(const XorInt& other) {
    SetValue(other.value());
    return *this;
  }
  XorInt& operator=(std::int32_t value) {
    SetValue(value);
    return *this;
  }

  // Xor with the same mask twice cancels out: with mask 3, the value 5 is stored as 6, and 6 ^ 3
  // gives 5 again.
  std::int32_t value() const { return static_cast<std::int32_t>(stored_ ^ mask_); }
  void SetValue(std::int32_t value) { stored_ = static_cast<std::uint32_t>(value) ^ mask_; }
  operator std::int32_t() const { return value(); }

  // Adds in unsigned arithmetic, where overflow is defined, so the largest int32 wraps to the
  // smallest. The decrement wraps the other way.
  XorInt& operator++() {
    SetValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(value()) + 1u));
    return *this;
  }
  // `old` is a separate holder with the value from before the step.
  XorInt operator++(int) {
    XorInt old(value());
    ++*this;
    return old;
  }
  XorInt& operator--() {
    SetValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(value()) - 1u));
    return *this;
  }
  XorInt operator--(int) {
    XorInt old(value());
    --*this;
    return old;
  }
  XorInt& operator+=(std::int32_t d) { return *this = value() + d; }
  XorInt& operator-=(std::int32_t d) { return *this = value() - d; }

  std::string ToString() const { return FormatInt32(value(), ""); }
  std::string ToString(std::string_view format) const { return FormatInt32(value(), format); }
  // The provider argument is ignored, so the text is the same as without it.
  std::string ToString(const FormatProvider&) const { return ToString(); }
  std::string ToString(std::string_view format, const FormatProvider&) const { return ToString(format); }

 private:
  std::uint32_t mask_;
  std::uint32_t stored_ = 0;
};

class XorFloat {
 public:
  XorFloat() : XorFloat(0.0f) {}
  XorFloat(float value) : mask_(xorvalue_detail::NextMask()) { SetValue(value); }
  XorFloat(const XorFloat& other) : XorFloat(other.value()) {}
  XorFloat& operator=(const XorFloat& other) {
    SetValue(other.value());
    return *this;
  }
  XorFloat& operator=(float value) {
    SetValue(value);
    return *this;
  }

  // Xor works on integers only, so the float's bits are reinterpreted, not converted. 1.0f is
  // 0x3F800000; with mask 1 it is stored as 0x3F800001, and the round trip is exact.
  float value() const { return std::bit_cast<float>(stored_ ^ mask_); }
  void SetValue(float value) { stored_ = std::bit_cast<std::uint32_t>(value) ^ mask_; }
  operator float() const { return value(); }
  // Decodes, adds as a plain float, then encodes the result under the same mask.
  XorFloat& operator+=(float d) { return *this = value() + d; }
  XorFloat& operator-=(float d) { return *this = value() - d; }

  std::string ToString() const { return FormatFloat(value(), ""); }
  std::string ToString(std::string_view format) const { return FormatFloat(value(), format); }
  std::string ToString(const FormatProvider&) const { return ToString(); }
  std::string ToString(std::string_view format, const FormatProvider&) const { return ToString(format); }

 private:
  std::uint32_t mask_;
  std::uint32_t stored_ = 0;
};
