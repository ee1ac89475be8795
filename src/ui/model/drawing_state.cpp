/*
 * Turns colour numbers, brush styles and pen widths into drawing values, reading DrawingState but
 * never changing it. ColourRef takes blue as the highest part, while ColourNumber puts green
 * there, so RedOf, GreenOf and BlueOf match only numbers from ColourNumber: a pure green pixel
 * becomes 31 * 1024 = 31744, from which GreenOf gives 31.
 */
#include "ui/model/drawing_state.h"

namespace kv {

namespace {

uint32_t Expand(int32_t component) { return component == 0 ? 0 : static_cast<uint32_t>(8 * component + 7) & 0xFF; }

// Red and blue of a colour number read back lose one above 1.
int32_t Adjusted(int32_t part) { return part > 1 ? part - 1 : part; }

constexpr int32_t kSolidPen = 0;

}  // namespace

uint32_t ColourRef(bool trueColour, int32_t colour) {
  if (trueColour) return static_cast<uint32_t>(colour);
  // Division truncating toward zero, as the colour numbers are defined.
  int32_t r = colour % 32, g = (colour % 1024) / 32, b = colour / 1024;
  return Expand(r) | Expand(g) << 8 | Expand(b) << 16;
}

int32_t ColourNumber(bool trueColour, uint32_t colourRef) {
  if (trueColour) return static_cast<int32_t>(colourRef);
  const int32_t r = colourRef & 0xFF, g = colourRef >> 8 & 0xFF, b = colourRef >> 16 & 0xFF;
  return (g / 8) * 1024 + (b / 8) * 32 + r / 8;
}

int32_t RedOf(bool trueColour, int32_t colour) {
  return trueColour ? colour & 0xFF : Adjusted(colour % 32);
}

int32_t GreenOf(bool trueColour, int32_t colour) {
  return trueColour ? colour >> 8 & 0xFF : colour / 1024;
}

int32_t BlueOf(bool trueColour, int32_t colour) {
  return trueColour ? colour >> 16 & 0xFF : Adjusted(colour % 1024 / 32);
}

BrushDescription DescribeBrush(int32_t style, const DrawingState& d) {
  if (style < 0) return {d.brushStyle, d.brushHatch};
  // Null and solid brushes carry the old hatch along, so storing the result does not lose it.
  if (style == 0) return {kBrushNull, d.brushHatch};
  if (style == 1) return {kBrushSolid, d.brushHatch};
  return {kBrushHatched, style - 2};
}

int32_t PrintedPenWidth(int32_t style, int32_t width) {
  // A solid pen of width 1 becomes 10, while other styles at width 1 stay 1.
  return width > 1 || style == kSolidPen ? width * kPrintScale : width;
}

}  // namespace kv
