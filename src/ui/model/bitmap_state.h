// The memory bitmap, the size and colours of the last bitmap a statement loaded, saved
// or took from the clipboard, and the copy modes of the bitmap statements.
#pragma once
#include <cstdint>

namespace kv {

struct BitmapState {
  uintptr_t memoryDevice = 0;  // none until MCLS or MLOADBMP made one
  uintptr_t memoryBitmap = 0;
  int32_t lastWidth = 0, lastHeight = 0;
  int32_t lastColours = 0;  // 2 to the power of the bit count of the last BMP file loaded
};

// A copy mode's raster operation: 0 copy, 1 AND, 2 OR, 3 XOR, 4 invert the destination;
// any other value copies. Mode -1 (transparent) is the caller's to handle.
uint32_t RasterOperation(int32_t mode);

inline constexpr int32_t kTransparentCopy = -1;

}  // namespace kv
