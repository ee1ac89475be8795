// Reading what a window shows on the screen, and images as BMP files.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace kvd {

// Pixels as COLORREF values (0x00BBGGRR), top row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;

  COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool contains(const RECT& r) const {
    return r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height && r.left < r.right &&
           r.top < r.bottom;
  }
};

// The window's client area (or, with whole, the window with its frame) as the screen
// shows it.
bool CaptureWindow(HWND w, bool whole, Image* image, std::string* error);
// The part r of the image; r must lie inside it.
Image Crop(const Image& image, const RECT& r);
// 24-bit BMP files.
bool WriteBmp(const std::string& path, const Image& image, std::string* error);
bool ReadBmp(const std::string& path, Image* image, std::string* error);
// The colour shown at the window's client coordinates.
bool PixelAt(HWND w, int x, int y, COLORREF* colour);

// Each of red, green and blue within tolerance.
bool CloseColours(COLORREF a, COLORREF b, int tolerance);
// RRGGBB, as scripts write colours.
std::string ColourText(COLORREF c);
bool ParseColour(const std::string& text, COLORREF* c);

}  // namespace kvd
