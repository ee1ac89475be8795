#include "ui/model/drawing_state.h"

namespace kv {

namespace {

uint32_t Expand(int32_t component) { return component == 0 ? 0 : static_cast<uint32_t>(8 * component + 7) & 0xFF; }

}  // namespace

uint32_t ColourRef(bool trueColour, int32_t colour) {
  if (trueColour) return static_cast<uint32_t>(colour);
  // Division truncating toward zero, as the colour numbers are defined.
  int32_t r = colour % 32, g = (colour % 1024) / 32, b = colour / 1024;
  return Expand(r) | Expand(g) << 8 | Expand(b) << 16;
}

}  // namespace kv
