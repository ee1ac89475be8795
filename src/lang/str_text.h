// @STR$: a value as text under the number text settings. Values of type tag 1 to 3 give
// their integer result as decimal text, floats their float result in fixed-point notation
// with the set number of decimals (rounded, a half away from zero); both right-aligned in
// the number width (0: no padding). Infinities and NaN come out as INF, -INF and NAN.
#pragma once
#include <cstdint>

#include "core/kstring.h"
#include "lang/results.h"

namespace kv {

KString StrText(Type type, int32_t integer, double real, int width, int decimals);

}  // namespace kv
