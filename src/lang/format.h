// @FORMAT$: a number formatted by a picture string.
//
//   0      digit position, always filled        #     digit position, significant digits only
//   .      (the first one) the decimal point    ,     thousand separators in the integer part
//   E+0 E-0 e+0 e-0 (up to four 0s)  scientific notation, the 0s the minimum exponent digits;
//                                    with + the sign is always shown, with - only when negative
//   "text" 'text'  copied literally            anything else is copied as it is
//   positive;negative;zero   three sections; an empty section uses the first one
//
// Values are rounded to the places of the picture, a half away from zero. An empty picture
// gives the general text of the value with up to 15 significant digits. The separator
// characters written are those of the regional settings.
#pragma once
#include "core/kstring.h"
#include "sys/regional.h"

namespace kv {

KString FormatNumber(const KString& picture, double x, const sys::NumberSeparators& separators);

// The general text: up to 15 significant digits, in scientific notation (1,5E-10, 1E20)
// when the first digit stands below the fifth place after the point or at 10^15 and above.
KString GeneralNumberText(double x, const sys::NumberSeparators& separators);

}  // namespace kv
