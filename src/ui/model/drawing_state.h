// The current pen and brush, the colour-number switch and the STARTPAINT redirection,
// and the rules that turn the language's numbers into colours, brushes and pens.
#pragma once
#include <cstdint>

namespace kv {

// LOGBRUSH styles of the system (values of <windows.h>).
enum BrushStyle : int32_t { kBrushSolid = 0, kBrushNull = 1, kBrushHatched = 2 };

struct DrawingState {
  uintptr_t pen = 0;         // the program's current pen
  uintptr_t savedPen = 0;    // the device's own pen that the first `pen` replaced
  uintptr_t brush = 0;       // the program's current brush
  uintptr_t savedBrush = 0;  // the device's own brush that the first `brush` replaced
  int32_t brushStyle = kBrushSolid;  // last brush description
  int32_t brushHatch = 0;
  bool trueColour = false;   // colour numbers are COLORREF values instead of 15-bit colours
  // STARTPAINT: `painting` tells whether one is active; the target may be -1 (the memory
  // bitmap), so the handle alone cannot say it. ENDPAINT gives the output pair back to
  // the main window's own devices (OutputPair::windowDevice, backingDevice).
  bool painting = false;
  intptr_t paintTarget = 0;
  uintptr_t paintDevice = 0;  // device obtained for a target window, released by ENDPAINT
};

// The STARTPAINT target that stands for the memory bitmap.
inline constexpr intptr_t kMemoryBitmapTarget = -1;

// A colour number as a COLORREF (0x00BBGGRR): unchanged in true-colour mode, otherwise
// B * 1024 + G * 32 + R with components 0..31, each c becoming 0 or 8c + 7.
uint32_t ColourRef(bool trueColour, int32_t colour);

// A pixel's COLORREF as a colour number: unchanged in true-colour mode, otherwise
// (G div 8) * 1024 + (B div 8) * 32 + R div 8 (green and blue swap places).
int32_t ColourNumber(bool trueColour, uint32_t colourRef);

// @GETRED, @GETGREEN, @GETBLUE: a byte of the COLORREF in true-colour mode, otherwise
// the parts of a number as @GETPIXEL gives them (red and blue less one above 1).
int32_t RedOf(bool trueColour, int32_t colour);
int32_t GreenOf(bool trueColour, int32_t colour);
int32_t BlueOf(bool trueColour, int32_t colour);

struct BrushDescription {
  int32_t style;
  int32_t hatch;
};

// USEBRUSH's style number: 0 hollow, 1 solid, 2 and more hatched with hatch style - 2; a
// negative one keeps the previous style and hatch.
BrushDescription DescribeBrush(int32_t style, const DrawingState& d);

// The page of a print job has ten logical units per window pixel.
inline constexpr int32_t kPrintScale = 10;

// A pen's width on the page: scaled when wider than one pixel or solid.
int32_t PrintedPenWidth(int32_t style, int32_t width);

}  // namespace kv
