/*
 * Copies a window's pixels from the screen into an image in memory, cuts images, stores them as
 * BMP files and loads them back, and compares or converts single colours. Images hold one COLORREF
 * per pixel, row by row from the top, whatever order a file uses. Capture reads the screen itself,
 * so anything covering the window is copied too. Functions that can fail return false, and those
 * dealing with whole images also put a message in *error.
 */
#include "capture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "text.h"

namespace kvd {

namespace {

// The area in screen coordinates.
RECT ScreenArea(HWND w, bool whole) {
  // The whole window includes its frame and is already in screen coordinates. The client area
  // starts at 0, 0 and has to be shifted by its origin on the screen.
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

bool ReadFileBytes(const std::string& path, std::vector<unsigned char>* bytes) {
  FILE* f = _wfopen(Cp1252ToWide(path).c_str(), L"rb");
  if (!f) return false;
  unsigned char buffer[4096];
  size_t n = 0;
  bytes->clear();
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes->insert(bytes->end(), buffer, buffer + n);
  std::fclose(f);
  return true;
}

bool WriteFileBytes(const std::string& path, const void* data, size_t size) {
  FILE* f = _wfopen(Cp1252ToWide(path).c_str(), L"wb");
  if (!f) return false;
  bool ok = std::fwrite(data, 1, size, f) == size;
  // fclose stands first so that the file is closed even after a short write. Its result counts
  // because buffered data may fail to reach the disk only then.
  return std::fclose(f) == 0 && ok;
}

// Copying bytes avoids a misaligned read, since BMP fields sit at offsets such as 18. The caller
// must have checked that the bytes exist.
template <class T>
T Field(const std::vector<unsigned char>& bytes, size_t at) {
  T value;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

}  // namespace

bool CaptureWindow(HWND w, bool whole, Image* image, std::string* error) {
  RECT r = ScreenArea(w, whole);
  int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) {
    *error = "window has an empty area";
    return false;
  }
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // The bitmap owns the memory behind bits, so the pixels must be copied out before DeleteObject.
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool copied = false;
  if (bitmap) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    copied = BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY) != 0;
    // GDI may batch drawing calls; the flush completes the copy before the memory is read
    // directly.
    GdiFlush();
    SelectObject(memory, old);
  }
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (copied) {
    image->width = width;
    image->height = height;
    image->pixels.resize(static_cast<size_t>(width) * height);
    // Each pixel takes four bytes in the order blue, green, red, unused, so rows need no padding
    // and one index covers the image.
    const auto* bgrx = static_cast<const unsigned char*>(bits);
    for (size_t i = 0; i < image->pixels.size(); ++i)
      image->pixels[i] = RGB(bgrx[4 * i + 2], bgrx[4 * i + 1], bgrx[4 * i]);
  }
  if (bitmap) DeleteObject(bitmap);
  if (!copied) *error = "cannot copy the window's pixels";
  return copied;
}

// Right and bottom are exclusive: left 2, top 3, right 5, bottom 7 gives 3 by 4 pixels. The
// rectangle must lie within the image.
Image Crop(const Image& image, const RECT& r) {
  Image part;
  part.width = r.right - r.left;
  part.height = r.bottom - r.top;
  part.pixels.reserve(static_cast<size_t>(part.width) * part.height);
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) part.pixels.push_back(image.at(x, y));
  return part;
}

bool WriteBmp(const std::string& path, const Image& image, std::string* error) {
  // BMP rows are padded to a multiple of four bytes: width 5 needs 15 bytes and takes 16. The
  // padding stays zero from the vector's initialisation.
  const DWORD stride = (static_cast<DWORD>(image.width) * 3 + 3) & ~3u;
  const DWORD imageSize = stride * static_cast<DWORD>(image.height);
  BITMAPFILEHEADER file = {};
  BITMAPINFOHEADER info = {};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + imageSize;
  info.biSize = sizeof info;
  info.biWidth = image.width;
  info.biHeight = image.height;  // bottom row first, as BMP files usually store them
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  info.biSizeImage = imageSize;
  std::vector<unsigned char> out(file.bfSize);
  std::memcpy(out.data(), &file, sizeof file);
  std::memcpy(out.data() + sizeof file, &info, sizeof info);
  for (int y = 0; y < image.height; ++y) {
    // The top image row goes last in the file: with height 3, row 0 lands in file row 2.
    unsigned char* row = out.data() + file.bfOffBits + stride * static_cast<DWORD>(image.height - 1 - y);
    for (int x = 0; x < image.width; ++x) {
      COLORREF c = image.at(x, y);
      row[3 * x] = GetBValue(c);
      row[3 * x + 1] = GetGValue(c);
      row[3 * x + 2] = GetRValue(c);
    }
  }
  if (WriteFileBytes(path, out.data(), out.size())) return true;
  *error = "cannot write " + path;
  return false;
}

bool ReadBmp(const std::string& path, Image* image, std::string* error) {
  std::vector<unsigned char> bytes;
  if (!ReadFileBytes(path, &bytes)) {
    *error = "cannot read " + path;
    return false;
  }
  constexpr size_t kHeaders = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  // This size check has to precede the fixed-offset header reads below.
  if (bytes.size() < kHeaders || bytes[0] != 'B' || bytes[1] != 'M') {
    *error = path + " is no BMP file";
    return false;
  }
  const DWORD offset = Field<DWORD>(bytes, 10);
  const LONG width = Field<LONG>(bytes, 18), height = Field<LONG>(bytes, 22);
  const WORD bits = Field<WORD>(bytes, 28);
  const DWORD compression = Field<DWORD>(bytes, 30);
  const int step = bits / 8;
  // A negative height marks a file stored top row first; its absolute value is the row count.
  const LONG rows = height < 0 ? -height : height;
  const size_t stride = (static_cast<size_t>(width) * step + 3) & ~size_t{3};
  if ((bits != 24 && bits != 32) || compression != BI_RGB || width <= 0 || rows == 0 || width > 16384 ||
      rows > 16384 || offset + stride * rows > bytes.size()) {
    *error = path + ": only whole uncompressed 24- and 32-bit BMP files are read";
    return false;
  }
  image->width = width;
  image->height = rows;
  image->pixels.resize(static_cast<size_t>(width) * rows);
  for (LONG y = 0; y < rows; ++y) {
    // Bottom-up files are turned over here, so the image starts with its top row either way.
    const unsigned char* row = bytes.data() + offset + stride * (height < 0 ? y : rows - 1 - y);
    for (LONG x = 0; x < width; ++x)
      image->pixels[static_cast<size_t>(y) * width + x] = RGB(row[step * x + 2], row[step * x + 1], row[step * x]);
  }
  return true;
}

// Takes client coordinates. GetPixel gives CLR_INVALID for a point it cannot read, and *colour
// then holds that value.
bool PixelAt(HWND w, int x, int y, COLORREF* colour) {
  POINT p{x, y};
  ClientToScreen(w, &p);
  HDC screen = GetDC(nullptr);
  *colour = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  return *colour != CLR_INVALID;
}

// Each channel is judged separately and the tolerance is inclusive: with 2, channel values 100 and
// 102 are close, 100 and 103 are not.
bool CloseColours(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// Red comes first, although COLORREF keeps it in the lowest byte: RGB(255, 128, 0) becomes
// "FF8000". Six digits and the terminator fit the buffer.
std::string ColourText(COLORREF c) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

bool ParseColour(const std::string& text, COLORREF* c) {
  char* end = nullptr;
  unsigned long rgb = std::strtoul(text.c_str(), &end, 16);
  // The text must be six characters long and parsed to its end; otherwise *c stays untouched.
  if (text.size() != 6 || *end) return false;
  *c = RGB(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255);
  return true;
}

}  // namespace kvd
