// Copying rectangles between devices for the bitmap statements: with a copy mode on both
// output devices, transparently, stretched, and the synchronising copy that brings the
// backing bitmap in step with what was drawn on `primary`.
#pragma once
#include "ui/win32_ui.h"

namespace kv {

struct Area {
  int32_t x, y, w, h;
};

// Copies the source rectangle to (dx, dy) of dst, except the pixels of the colour of its
// bottom-left pixel, where dst keeps what it shows. The source is not changed.
void TransparentCopy(HDC dst, int32_t dx, int32_t dy, HDC src, const Area& from);

// Copies the rectangle of `primary` to `secondary`.
void Synchronise(const Runtime& rt, const Area& area);

// Draws the rectangle of source at (dx, dy) with the copy mode: on both output devices,
// or for mode -1 transparently onto `primary`, then synchronised. A null source means
// each device copies from itself, and the transparent copy takes the backing bitmap's
// pixels.
void DrawWithMode(const Runtime& rt, HDC source, const Area& from, int32_t dx, int32_t dy, int32_t mode);

// Stretches the rectangle of source onto `to` of `primary` with the copy mode (-1 copies
// as 0), then synchronised. A null source is `primary` itself.
void DrawStretched(const Runtime& rt, HDC source, const Area& from, const Area& to, int32_t mode);

// A memory device compatible with `like` that holds the bitmap while it lives.
class BitmapDevice {
 public:
  BitmapDevice(HDC like, HBITMAP bitmap);
  ~BitmapDevice();
  BitmapDevice(const BitmapDevice&) = delete;
  BitmapDevice& operator=(const BitmapDevice&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A bitmap deleted with its owner.
struct OwnedBitmap {
  HBITMAP handle = nullptr;
  explicit OwnedBitmap(HBITMAP h) : handle(h) {}
  ~OwnedBitmap() {
    if (handle) DeleteObject(handle);
  }
  OwnedBitmap(const OwnedBitmap&) = delete;
  OwnedBitmap& operator=(const OwnedBitmap&) = delete;
};

// A new bitmap of w x h (monochrome, or compatible with `like`) in a device of its own.
class WorkDevice {
 public:
  WorkDevice(HDC like, int32_t w, int32_t h, bool monochrome);
  HDC dc() const { return device_.dc(); }

 private:
  OwnedBitmap bitmap_;  // deleted after device_ let it go
  BitmapDevice device_;
};

// The width and height of a bitmap (0, 0 for a handle that is none).
SIZE BitmapSize(HBITMAP bitmap);

}  // namespace kv
