/*
 * Answers questions about recorded input as 1 or 0, working only on the values passed in, so the
 * caller supplies the current key, mouse and menu state.
 */
#include "lang/input_queries.h"

#include <cstring>

namespace kv {

namespace {

NumericResult Truth(bool value) { return IntegerResult(value ? 1 : 0, Type::Integer); }

}  // namespace

NumericResult KeyIn(const KString& s, int32_t waitKey) {
  const char c = static_cast<char>(waitKey & 0xFF);  // waitKey is a byte
  // The search goes by length, so a zero byte in s can match too.
  return Truth(s.size() > 0 && std::memchr(s.data(), c, static_cast<size_t>(s.size())) != nullptr);
}

NumericResult MouseIn(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t mouseX, int32_t mouseY) {
  return Truth(x1 <= mouseX && mouseX <= x2 && y1 <= mouseY && mouseY <= y2);
}

NumericResult MouseInText(int32_t row1, int32_t col1, int32_t row2, int32_t col2, int32_t mouseX, int32_t mouseY) {
  // Pixels 0 to 12 give row 1 and pixel 13 gives row 2.
  const int32_t row = mouseY / 13 + 1;
  const int32_t column = mouseX / 8 + 1;
  return Truth(row1 <= row && row <= row2 && col1 <= column && column <= col2);
}

// The cast keeps the low 16 bits with their sign: 65535 matches n = -1.
NumericResult IsMenuItem(int32_t menuValue, int32_t n) { return Truth(static_cast<int16_t>(menuValue) == n); }

NumericResult IsKey(int32_t lastVirtualKey, int32_t n) { return Truth(lastVirtualKey == n); }

}  // namespace kv
