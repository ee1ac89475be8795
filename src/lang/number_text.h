// The text form of numbers under the number text settings (number width and decimals):
// integers as decimal text, floats in fixed-point notation, both right-aligned in the
// number width (0: no padding). @STR$ and the text of numeric values use it.
#pragma once
#include <cstdint>

#include "core/kstring.h"

namespace kv {

KString IntegerText(int32_t value, int width);
// Rounded to `decimals` places (a half away from zero); infinities and NaN as INF, -INF, NAN.
KString FixedText(double value, int decimals, int width);

}  // namespace kv
