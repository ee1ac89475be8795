// BMP files: checking a file before any of its bytes is used, and the headers of the
// files SAVEBMP writes. A BMP file is a 14-byte file header ("BM", file size, two
// reserved words, offset of the pixels), a 40-byte info header, an optional colour
// table of 4-byte entries, and the pixel rows, bottom-up unless the height is negative,
// each padded to a multiple of 4 bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kv {

inline constexpr uint32_t kBmpFileHeaderSize = 14;
inline constexpr uint32_t kBmpInfoHeaderSize = 40;
inline constexpr uint32_t kBmpHeadersSize = kBmpFileHeaderSize + kBmpInfoHeaderSize;

// Where the parts of a checked file lie; every part is inside the file's bytes.
struct BmpLayout {
  int32_t width = 0;
  int32_t height = 0;  // as stored: negative for top-down rows
  uint16_t bitCount = 0;
  uint32_t colourEntries = 0;      // entries of the colour table
  uint32_t colourTableOffset = 0;  // file offset of the colour table
  uint32_t pixelOffset = 0;        // file offset of the first pixel row
  uint32_t pixelBytes = 0;         // row size * rows
};

// A file the runtime may hand to the system: type "BM", an info header of 40 bytes,
// non-zero width and height (width positive), bit count 1, 4, 8, 16, 24 or 32, no
// compression (bit fields for 16 and 32 bits, their three masks in the file), and the
// info header, colour table and pixel rows all inside the file. Nothing when any of
// this fails.
std::optional<BmpLayout> CheckBmp(const uint8_t* file, size_t size);

// 2 to the power of the bit count; 32 bits, whose 2^32 colours a long integer cannot
// hold, give 16777216.
int32_t BmpColours(uint16_t bitCount);

// Bytes of one pixel row: ((bits * width + 31) div 32) * 4.
uint32_t BmpRowSize(uint16_t bitCount, int32_t width);

// The bit count SAVEBMP writes for a bitmap of planes * bits per pixel: 9 to 23 become 24.
uint16_t SavedBitCount(int32_t planes, int32_t bitsPerPixel);

// The layout of a saved file: headers, a colour table of 2^bits entries below 24 bits,
// four bytes of zero, the pixel rows.
struct BmpSaveLayout {
  int32_t width = 0, height = 0;
  uint16_t bitCount = 0;
  uint32_t colourTableSize = 0;  // bytes
  uint32_t pixelOffset = 0;      // 58 + colourTableSize
  uint32_t imageSize = 0;        // row size * height
  uint32_t fileSize = 0;         // pixelOffset + imageSize
};

inline constexpr uint32_t kBmpSavedGap = 4;  // zero bytes between colour table and pixels

// Nothing when width or height is not positive or the file would exceed 4 GB.
std::optional<BmpSaveLayout> SaveLayout(int32_t width, int32_t height, uint16_t bitCount);

// The file header and info header of a saved file, little-endian, into out.
void WriteBmpHeaders(const BmpSaveLayout& layout, uint8_t (&out)[kBmpHeadersSize]);

}  // namespace kv
