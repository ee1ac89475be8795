#include "lang/real48.h"

#include <bit>
#include <cstdint>

namespace kv {

namespace {

constexpr int kDroppedBits = 52 - 39;  // double fraction bits the six-byte real has no room for
constexpr int kSmallestExponent = -128;  // 2^-128: exponent byte 1
constexpr int kLargestExponent = 126;    // exponent byte 255

}  // namespace

double ToReal48(double x) {
  uint64_t bits = std::bit_cast<uint64_t>(x);
  const uint64_t sign = bits & (uint64_t{1} << 63);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased == 0x7FF) return x;  // infinities and NaN stay as they are
  const int exponent = biased - 1023;
  // Subnormal doubles lie far below 2^-128 as well.
  if (biased == 0 || exponent < kSmallestExponent) return std::bit_cast<double>(sign);

  // Round the 53-bit significand to 40 bits, a dropped half away from zero. Working on the
  // magnitude's bit pattern does exactly that: a carry out of the fraction moves into the
  // exponent field, which is the correctly rounded power of two.
  uint64_t magnitude = bits & ~(uint64_t{1} << 63);
  magnitude += uint64_t{1} << (kDroppedBits - 1);
  magnitude &= ~((uint64_t{1} << kDroppedBits) - 1);
  const double rounded = std::bit_cast<double>(sign | magnitude);

  // Magnitudes of 2^127 and more do not fit the exponent byte. The functions that use the
  // six-byte real keep working with them at six-byte precision in the range of a double,
  // so that a large operand gives a large result instead of a wrong one; only a rounding
  // step that would leave the double range keeps the operand unrounded.
  if (exponent > kLargestExponent && ((magnitude >> 52) & 0x7FF) == 0x7FF) return x;
  return rounded;
}

}  // namespace kv
