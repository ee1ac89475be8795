#include "capture.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "text.h"

namespace kvd {

namespace {

// The area in screen coordinates.
RECT ScreenArea(HWND w, bool whole) {
  RECT r{};
  if (whole) {
    GetWindowRect(w, &r);
    return r;
  }
  GetClientRect(w, &r);
  POINT origin{0, 0};
  ClientToScreen(w, &origin);
  OffsetRect(&r, origin.x, origin.y);
  return r;
}

bool WriteFileBytes(const std::string& path, const void* data, size_t size) {
  FILE* f = _wfopen(Cp1252ToWide(path).c_str(), L"wb");
  if (!f) return false;
  bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

}  // namespace

bool CaptureBmp(HWND w, bool whole, const std::string& path, std::string* error) {
  RECT r = ScreenArea(w, whole);
  int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) {
    *error = "window has an empty area";
    return false;
  }
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up rows, as a BMP file stores them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool copied = false;
  if (bitmap) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    copied = BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY) != 0;
    GdiFlush();
    SelectObject(memory, old);
  }
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (!copied) {
    if (bitmap) DeleteObject(bitmap);
    *error = "cannot copy the window's pixels";
    return false;
  }
  const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  const DWORD imageSize = stride * static_cast<DWORD>(height);
  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + imageSize;
  info.bmiHeader.biSizeImage = imageSize;
  std::vector<unsigned char> out(file.bfSize);
  memcpy(out.data(), &file, sizeof file);
  memcpy(out.data() + sizeof file, &info.bmiHeader, sizeof info.bmiHeader);
  memcpy(out.data() + file.bfOffBits, bits, imageSize);
  DeleteObject(bitmap);
  if (!WriteFileBytes(path, out.data(), out.size())) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

bool PixelAt(HWND w, int x, int y, COLORREF* colour) {
  POINT p{x, y};
  ClientToScreen(w, &p);
  HDC screen = GetDC(nullptr);
  *colour = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  return *colour != CLR_INVALID;
}

}  // namespace kvd
