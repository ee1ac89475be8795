/*
 * Builds the new device first, then swaps device and bitmap in the runtime's state together.
 */
#include "ui/memory_bitmap.h"

#include "ui/bmp_file.h"

namespace kv {

void ReplaceMemoryBitmap(Runtime& rt, HBITMAP bitmap) {
  BitmapState& b = rt.bitmaps;
  HDC device = nullptr;
  if (bitmap) {
    ReferenceDevice like(rt);
    device = CreateCompatibleDC(like.dc());
    if (device) SelectObject(device, bitmap);
  }
  // The device goes first, since a bitmap still selected into one cannot be deleted.
  if (b.memoryDevice) DeleteDC(As<HDC>(b.memoryDevice));
  if (b.memoryBitmap) DeleteObject(As<HGDIOBJ>(b.memoryBitmap));
  b.memoryDevice = HandleOf(device);
  b.memoryBitmap = device ? HandleOf(bitmap) : 0;
  // Ownership passed in with the call, so without a device the bitmap is freed here.
  if (bitmap && !device) DeleteObject(bitmap);
  if (rt.drawing.painting && rt.drawing.paintTarget == kMemoryBitmapTarget)
    rt.output.primary = rt.output.secondary = b.memoryDevice;
}

}  // namespace kv
