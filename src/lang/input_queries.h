// The functions that test the input state recorded by the window code: the last key, the
// mouse position, the last menu choice and the last virtual key. Each answers 1 or 0
// (type tag 2).
#pragma once
#include <cstdint>

#include "core/kstring.h"
#include "lang/numeric_result.h"

namespace kv {

// @KEYIN: does the character waitKey occur in s?
NumericResult KeyIn(const KString& s, int32_t waitKey);
// @MOUSEIN: x1 <= mouseX <= x2 and y1 <= mouseY <= y2.
NumericResult MouseIn(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t mouseX, int32_t mouseY);
// @MOUSEINTEXT: the same for the text cell under the mouse, cells being 8 x 13 pixels and
// rows and columns counted from 1.
NumericResult MouseInText(int32_t row1, int32_t col1, int32_t row2, int32_t col2, int32_t mouseX, int32_t mouseY);
// @ISMENUITEM: menuValue taken as a signed 16-bit number equals n.
NumericResult IsMenuItem(int32_t menuValue, int32_t n);
// @ISKEY: lastVirtualKey equals n.
NumericResult IsKey(int32_t lastVirtualKey, int32_t n);

}  // namespace kv
