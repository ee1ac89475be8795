// The current pen and brush, the colour-number switch and the STARTPAINT redirection.
#pragma once
#include <cstdint>

namespace kv {

struct DrawingState {
  uintptr_t pen = 0;
  uintptr_t savedPen = 0;
  uintptr_t brush = 0;       // the program's current brush
  uintptr_t savedBrush = 0;  // the brush `brush` replaced in `primary`
  bool trueColour = false;   // colour numbers are COLORREF values instead of 15-bit colours
  intptr_t paintTarget = 0;  // target of an active STARTPAINT, 0 when none is active
};

// A colour number as a COLORREF (0x00BBGGRR): unchanged in true-colour mode, otherwise
// B * 1024 + G * 32 + R with components 0..31, each c becoming 0 or 8c + 7.
uint32_t ColourRef(bool trueColour, int32_t colour);

}  // namespace kv
