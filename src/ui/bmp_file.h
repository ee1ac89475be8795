// BMP files on the window side: a file read whole and checked before the system sees
// any of it, made into a bitmap for the display or printed onto the page; a bitmap
// written as a BMP file that replaces its target only once it is complete.
#pragma once
#include <memory>

#include "ui/model/bmp_format.h"
#include "ui/win32_ui.h"

namespace kv {

class BmpFile {
 public:
  // False when the file is missing, unreadable or damaged (see CheckBmp).
  bool load(const char* path);
  const BmpLayout& layout() const { return layout_; }
  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(file() + kBmpFileHeaderSize); }
  const void* pixels() const { return file() + layout_.pixelOffset; }
  int32_t rows() const { return layout_.height < 0 ? -layout_.height : layout_.height; }

 private:
  // The file starts two bytes into the block, which puts its info header on a four-byte
  // boundary for the system's structures.
  static constexpr size_t kAlignment = 2;
  const uint8_t* file() const { return bytes_.get() + kAlignment; }
  std::unique_ptr<uint8_t[]> bytes_;
  BmpLayout layout_;
};

// The device bitmaps are made for: the main window's own, else `primary`; the screen's
// while neither exists.
class ReferenceDevice {
 public:
  explicit ReferenceDevice(const Runtime& rt);
  ~ReferenceDevice();
  ReferenceDevice(const ReferenceDevice&) = delete;
  ReferenceDevice& operator=(const ReferenceDevice&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  bool screen_;
};

// The file's picture as a bitmap of the display, through a palette of its colour table;
// when realising that palette changed the system's colours and `mayInvalidate` is set
// (and no STARTPAINT is active), the main window is repainted. Null on failure.
HBITMAP CreateBitmapFromBmp(const Runtime& rt, const BmpFile& file, bool mayInvalidate);

// The file's pixels straight onto the page at (10x, 10y), 10w x 10h; a size of -1 is the
// file's own.
void PrintBmp(const Runtime& rt, const BmpFile& file, int32_t x, int32_t y, int32_t w, int32_t h);

// Writes the bitmap (not selected into any device) as a BMP file of its bit count. The
// file is written beside the target under a temporary name and then renamed over it, so
// on any failure (false) the target stays as it was.
bool SaveBmp(const Runtime& rt, const char* path, HBITMAP bitmap);

}  // namespace kv
