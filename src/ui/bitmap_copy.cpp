#include "ui/bitmap_copy.h"

#include "ui/model/bitmap_state.h"

namespace kv {

BitmapDevice::BitmapDevice(HDC like, HBITMAP bitmap)
    : dc_(bitmap ? CreateCompatibleDC(like) : nullptr), previous_(dc_ ? SelectObject(dc_, bitmap) : nullptr) {}

BitmapDevice::~BitmapDevice() {
  if (!dc_) return;
  SelectObject(dc_, previous_);
  DeleteDC(dc_);
}

WorkDevice::WorkDevice(HDC like, int32_t w, int32_t h, bool monochrome)
    : bitmap_(monochrome ? CreateBitmap(w, h, 1, 1, nullptr) : CreateCompatibleBitmap(like, w, h)),
      device_(like, bitmap_.handle) {}

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP b = {};
  if (!bitmap || !GetObjectA(bitmap, sizeof b, &b)) return {0, 0};
  return {b.bmWidth, b.bmHeight};
}

// Masks: A is white where the source shows the transparent colour (a colour-to-mono copy
// makes the source's background colour white), B its inverse. The work bitmap gets the
// destination where A is white and the source (masked by B, on a copy) elsewhere, and
// replaces the destination at once. New devices draw monochrome bitmaps in their default
// colours, black for 0 and white for 1.
void TransparentCopy(HDC dst, int32_t dx, int32_t dy, HDC src, const Area& from) {
  const int32_t w = from.w, h = from.h;
  if (!dst || !src || w <= 0 || h <= 0) return;
  const COLORREF key = GetPixel(src, from.x, from.y + h - 1);
  WorkDevice mask(dst, w, h, true), inverse(dst, w, h, true), work(dst, w, h, false), sprite(dst, w, h, false);
  if (!mask.dc() || !inverse.dc() || !work.dc() || !sprite.dc()) return;
  const COLORREF background = SetBkColor(src, key);
  BitBlt(mask.dc(), 0, 0, w, h, src, from.x, from.y, SRCCOPY);
  SetBkColor(src, background);
  BitBlt(inverse.dc(), 0, 0, w, h, mask.dc(), 0, 0, NOTSRCCOPY);
  BitBlt(work.dc(), 0, 0, w, h, dst, dx, dy, SRCCOPY);
  BitBlt(work.dc(), 0, 0, w, h, mask.dc(), 0, 0, SRCAND);
  BitBlt(sprite.dc(), 0, 0, w, h, src, from.x, from.y, SRCCOPY);
  BitBlt(sprite.dc(), 0, 0, w, h, inverse.dc(), 0, 0, SRCAND);
  BitBlt(work.dc(), 0, 0, w, h, sprite.dc(), 0, 0, SRCPAINT);
  BitBlt(dst, dx, dy, w, h, work.dc(), 0, 0, SRCCOPY);
}

void Synchronise(const Runtime& rt, const Area& a) {
  BitBlt(Secondary(rt), a.x, a.y, a.w, a.h, Primary(rt), a.x, a.y, SRCCOPY);
}

void DrawWithMode(const Runtime& rt, HDC source, const Area& from, int32_t dx, int32_t dy, int32_t mode) {
  if (mode == kTransparentCopy) {
    TransparentCopy(Primary(rt), dx, dy, source ? source : Secondary(rt), from);
    Synchronise(rt, {dx, dy, from.w, from.h});
    return;
  }
  const DWORD rop = RasterOperation(mode);
  OnBothDevices(rt, [&](HDC dc) { BitBlt(dc, dx, dy, from.w, from.h, source ? source : dc, from.x, from.y, rop); });
}

void DrawStretched(const Runtime& rt, HDC source, const Area& from, const Area& to, int32_t mode) {
  HDC primary = Primary(rt);
  StretchBlt(primary, to.x, to.y, to.w, to.h, source ? source : primary, from.x, from.y, from.w, from.h,
             RasterOperation(mode));
  Synchronise(rt, to);
}

}  // namespace kv
