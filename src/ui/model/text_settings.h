// The font of pixel-positioned text, and the values of the last INPUT statement.
#pragma once
#include <cstdint>

#include "core/kstring.h"

namespace kv {

struct TextFont {
  uintptr_t font = 0;          // created by USEFONT, selected into both devices
  uintptr_t previousFont = 0;  // the font `font` replaced in `primary`
  int32_t charset = 0;
  int32_t escapement = 0;      // tenths of a degree
  int32_t orientation = 0;
  bool controlFont = false;    // new controls get `font`
};

// What the last INPUT read, per kind of variable.
struct LastInput {
  int32_t integer = 0;
  int32_t longInteger = 0;
  double real = 0;
  KString text;
};

}  // namespace kv
