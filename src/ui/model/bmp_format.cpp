/*
 * Checks the headers of a BMP file held in memory, and computes and writes the headers of a new
 * one. CheckBmp hands out offsets only after comparing the colour table and pixel ranges with the
 * file size. For saving, the bit count from SavedBitCount goes into SaveLayout, whose result
 * WriteBmpHeaders stores. Sizes are computed in 64 bits and narrowed only once they are known to
 * fit.
 */
#include "ui/model/bmp_format.h"

namespace kv {

namespace {

constexpr uint32_t kNoCompression = 0;  // BI_RGB
constexpr uint32_t kBitFields = 3;      // BI_BITFIELDS: three colour masks follow the info header
constexpr uint32_t kBitFieldMasksSize = 12;
constexpr uint32_t kColourEntrySize = 4;

uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Dword(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void PutWord(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void PutDword(uint8_t* p, uint32_t v) {
  PutWord(p, v);
  PutWord(p + 2, v >> 16);
}

bool KnownBitCount(uint16_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The width must be positive, since it is converted to unsigned. At 24 bits, width 3 needs 72
// bits, which rounds up to three 32-bit units, or 12 bytes.
uint64_t RowSize64(uint16_t bits, int32_t width) { return (static_cast<uint64_t>(bits) * width + 31) / 32 * 4; }

}  // namespace

std::optional<BmpLayout> CheckBmp(const uint8_t* file, size_t size) {
  // Testing the size first keeps every fixed header read below inside the file.
  if (size < kBmpHeadersSize || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  const uint8_t* info = file + kBmpFileHeaderSize;
  if (Dword(info) != kBmpInfoHeaderSize) return std::nullopt;
  BmpLayout b;
  b.pixelOffset = Dword(file + 10);
  b.width = static_cast<int32_t>(Dword(info + 4));
  b.height = static_cast<int32_t>(Dword(info + 8));
  b.bitCount = Word(info + 14);
  const uint32_t compression = Dword(info + 16);
  const uint32_t coloursUsed = Dword(info + 32);
  // INT32_MIN has no positive row count.
  if (b.width <= 0 || b.height == 0 || b.height == INT32_MIN || !KnownBitCount(b.bitCount)) return std::nullopt;
  const bool fields = compression == kBitFields && (b.bitCount == 16 || b.bitCount == 32);
  if (compression != kNoCompression && !fields) return std::nullopt;
  const uint64_t fullTable = b.bitCount <= 8 ? uint64_t{1} << b.bitCount : 0;
  if (b.bitCount <= 8 && coloursUsed > fullTable) return std::nullopt;
  // A stored count of 0 means a full table up to 8 bits, so 256 entries at 8 bits, and no table
  // above that. Larger depths may still store a count, which only the file size bounds.
  b.colourEntries = coloursUsed != 0 ? coloursUsed : static_cast<uint32_t>(fullTable);
  b.colourTableOffset = kBmpHeadersSize + (fields ? kBitFieldMasksSize : 0);
  const uint64_t tableEnd = b.colourTableOffset + uint64_t{b.colourEntries} * kColourEntrySize;
  const uint64_t rows = b.height < 0 ? -static_cast<int64_t>(b.height) : b.height;
  // This cannot wrap: a row is under 2^33 bytes and there are fewer than 2^31 rows.
  const uint64_t pixelBytes = RowSize64(b.bitCount, b.width) * rows;
  if (tableEnd > size || b.pixelOffset < kBmpHeadersSize || pixelBytes > UINT32_MAX ||
      b.pixelOffset + pixelBytes > size)
    return std::nullopt;
  b.pixelBytes = static_cast<uint32_t>(pixelBytes);
  return b;
}

int32_t BmpColours(uint16_t bitCount) {
  return bitCount >= 24 ? 1 << 24 : 1 << bitCount;
}

uint32_t BmpRowSize(uint16_t bitCount, int32_t width) { return static_cast<uint32_t>(RowSize64(bitCount, width)); }

uint16_t SavedBitCount(int32_t planes, int32_t bitsPerPixel) {
  const int32_t bits = planes * bitsPerPixel;
  return static_cast<uint16_t>(bits >= 9 && bits <= 23 ? 24 : bits);
}

std::optional<BmpSaveLayout> SaveLayout(int32_t width, int32_t height, uint16_t bitCount) {
  if (width <= 0 || height <= 0 || !KnownBitCount(bitCount)) return std::nullopt;
  BmpSaveLayout s;
  s.width = width;
  s.height = height;
  s.bitCount = bitCount;
  s.colourTableSize = bitCount < 24 ? (1u << bitCount) * kColourEntrySize : 0;
  s.pixelOffset = kBmpHeadersSize + kBmpSavedGap + s.colourTableSize;
  // For 10 by 10 pixels at 8 bits, rows take 12 bytes and the image 120; the pixels start at 54 +
  // 4 + 1024 = 1082, so the file has 1202 bytes.
  const uint64_t image = RowSize64(bitCount, width) * static_cast<uint64_t>(height);
  if (s.pixelOffset + image > UINT32_MAX) return std::nullopt;
  s.imageSize = static_cast<uint32_t>(image);
  s.fileSize = s.pixelOffset + s.imageSize;
  return s;
}

void WriteBmpHeaders(const BmpSaveLayout& s, uint8_t (&out)[kBmpHeadersSize]) {
  // Fields not set below stay 0, among them the colours-used count, which CheckBmp reads as a full
  // table.
  for (uint8_t& b : out) b = 0;
  out[0] = 'B';
  out[1] = 'M';
  PutDword(out + 2, s.fileSize);
  PutDword(out + 10, s.pixelOffset);
  uint8_t* info = out + kBmpFileHeaderSize;
  PutDword(info, kBmpInfoHeaderSize);
  PutDword(info + 4, static_cast<uint32_t>(s.width));
  PutDword(info + 8, static_cast<uint32_t>(s.height));
  PutWord(info + 12, 1);  // planes
  PutWord(info + 14, s.bitCount);
  PutDword(info + 16, kNoCompression);
  PutDword(info + 20, s.imageSize);
}

}  // namespace kv
