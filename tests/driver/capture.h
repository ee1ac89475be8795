// Reading what a window shows on the screen.
#pragma once
#include <windows.h>

#include <string>

namespace kvd {

// Saves the window's client area (or, with whole, the window with its frame) as a
// 24-bit BMP file.
bool CaptureBmp(HWND w, bool whole, const std::string& path, std::string* error);
// The colour shown at the window's client coordinates.
bool PixelAt(HWND w, int x, int y, COLORREF* colour);

}  // namespace kvd
