// The printer page in numbers: the default printer named by the system's "device"
// setting, the page's logical units and the printer pixels they are mapped onto, and the
// rectangles that the window copies print.
#pragma once
#include <cstdint>
#include <string_view>

namespace kv {

// "name,driver,port": the default printer as the system's "windows" settings name it.
struct PrinterDevice {
  std::string_view name, driver, port;
};

// False when the text lacks one of the two commas: there is no printer. The port is
// everything after the second comma.
bool ParseDeviceSetting(std::string_view text, PrinterDevice* device);

struct Extent {
  int32_t width = 0, height = 0;
};

// A page: `logical` units mapped without aspect correction onto `device` printer pixels,
// from the top left corner of the printable area.
struct PageMapping {
  Extent logical, device;
};

// 7 1/3 x 11 inches in printer pixels: dpi / 300 times 2200 and 3300, each rounded.
Extent PageDeviceExtent(int32_t dpiX, int32_t dpiY);

// The page of a print job: 6400 x 9600 units, the window's 640 x 960 times 10.
PageMapping JobPage(int32_t dpiX, int32_t dpiY);

// The page of SCREENCOPY on a main window W pixels wide: W x 3W/2 units.
PageMapping ScreenCopyPage(int32_t W, int32_t dpiX, int32_t dpiY);

// The page of a window copy of w x h pixels: w x 3w/2 units, or 2h/3 x h when the window
// is taller than that, so that the whole window fits the portrait page.
PageMapping WindowCopyPage(int32_t w, int32_t h, int32_t dpiX, int32_t dpiY);

// Corners (x1, y1) and (x2, y2), both inside the rectangle.
struct CopyRect {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t width() const { return x2 - x1 + 1; }
  int32_t height() const { return y2 - y1 + 1; }
  bool empty() const { return x2 < x1 || y2 < y1; }
};

// The part of a window of W x H pixels that SCREENCOPY prints: x2 up to x1 + W - 1, y2 up
// to y1 + H - 1 and to y1 + 3W/2 - 1 (the page's height), and nothing outside the W x H
// image that is copied from the window.
CopyRect LimitScreenCopy(CopyRect r, int32_t W, int32_t H);

}  // namespace kv
