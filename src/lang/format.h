// @FORMAT$: a number formatted by a picture string.
//
//   0      digit position, always filled        #     digit position, significant digits only
//   .      (the first one) the decimal point    ,     thousand separators in the integer part
//   E+0 E-0 e+0 e-0 (one to four 0s)  scientific notation, the 0s the minimum exponent
//                                     digits; with + the sign is always shown, with - only
//                                     when negative; E+ without a 0 is plain text
//   "text" 'text'  copied literally            anything else is copied as it is
//   positive;negative;zero   three sections; an empty section uses the first one
//
// Values are rounded to the places of the picture, a half away from zero. Integer digits
// that do not fit the positions all come out at the first one; without integer positions
// they come out at the point. A single section puts "-" in front of a negative value; a
// negative section is used without it. In scientific notation the mantissa has as many
// integer digits as the picture has integer positions. An empty picture gives the general
// text of the value with up to 15 significant digits. The separator characters written
// are those of the regional settings.
#pragma once
#include "core/kstring.h"
#include "sys/regional.h"

namespace kv {

KString FormatNumber(const KString& picture, double x, const sys::NumberSeparators& separators);

// The general text: up to 15 significant digits, in scientific notation (1,5E-10, 1E20)
// when the first digit stands below the fifth place after the point or at 10^15 and above.
KString GeneralNumberText(double x, const sys::NumberSeparators& separators);

}  // namespace kv
