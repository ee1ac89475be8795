// The six-byte real: 1 sign bit, 39 fraction bits behind an implicit leading 1 and an
// 8-bit exponent with bias 129 (exponent byte 0 is the value 0). The arithmetic functions,
// the numeric comparisons and @ROUND pass their operands through it, which is why values
// that differ only beyond about 12 significant digits count as equal there.
#pragma once

namespace kv {

// x rounded to the nearest six-byte real (a dropped half rounds away from zero) and
// returned as a double. Magnitudes below 2^-128 become 0.
double ToReal48(double x);

}  // namespace kv
