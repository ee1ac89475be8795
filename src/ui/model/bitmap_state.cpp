#include "ui/model/bitmap_state.h"

namespace kv {

namespace {

// SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, DSTINVERT (values of <windows.h>).
constexpr uint32_t kRasterOperations[] = {0xCC0020, 0x8800C6, 0xEE0086, 0x660046, 0x550009};

}  // namespace

uint32_t RasterOperation(int32_t mode) {
  return mode >= 0 && mode <= 4 ? kRasterOperations[mode] : kRasterOperations[0];
}

}  // namespace kv
