// The BMP checker on arbitrary files: whatever it accepts lies inside the file, so the
// pixel rows and the colour table it names can be read whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ui/model/bmp_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<kv::BmpLayout> b = kv::CheckBmp(data, size);
  if (!b) return 0;
  const uint64_t rows = b->height < 0 ? -static_cast<int64_t>(b->height) : b->height;
  const uint64_t rowSize = kv::BmpRowSize(b->bitCount, b->width);
  if (b->width <= 0 || rows == 0 || rowSize * rows != b->pixelBytes) std::abort();
  if (uint64_t{b->pixelOffset} + b->pixelBytes > size) std::abort();
  if (uint64_t{b->colourTableOffset} + uint64_t{b->colourEntries} * 4 > size) std::abort();
  // Touch the first and last byte of each part, as the system will read them.
  volatile uint8_t sink = data[b->pixelOffset] ^ data[b->pixelOffset + b->pixelBytes - 1];
  if (b->colourEntries) sink = sink ^ data[b->colourTableOffset + b->colourEntries * 4 - 1];
  (void)sink;
  return 0;
}
