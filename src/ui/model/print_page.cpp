#include "ui/model/print_page.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

constexpr int32_t kJobWidth = 6400, kJobHeight = 9600;
constexpr double kBaseDpi = 300;
constexpr double kPageWidthAt300 = 2200, kPageHeightAt300 = 3300;  // 7 1/3 x 11 inches

// Window sizes come from the program and may be anything: the logical extents are kept
// within 1 .. INT32_MAX, as a mapping needs a positive extent.
int32_t Extent32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 1, INT32_MAX)); }

int32_t Rounded(double v) { return static_cast<int32_t>(std::clamp(std::lround(v), 0L, long{INT32_MAX})); }

int64_t ThreeHalves(int64_t w) { return 3 * w / 2; }

}  // namespace

bool ParseDeviceSetting(std::string_view text, PrinterDevice* device) {
  size_t first = text.find(',');
  if (first == std::string_view::npos) return false;
  size_t second = text.find(',', first + 1);
  if (second == std::string_view::npos) return false;
  device->name = text.substr(0, first);
  device->driver = text.substr(first + 1, second - first - 1);
  device->port = text.substr(second + 1);
  return true;
}

Extent PageDeviceExtent(int32_t dpiX, int32_t dpiY) {
  return {Rounded(dpiX / kBaseDpi * kPageWidthAt300), Rounded(dpiY / kBaseDpi * kPageHeightAt300)};
}

PageMapping JobPage(int32_t dpiX, int32_t dpiY) { return {{kJobWidth, kJobHeight}, PageDeviceExtent(dpiX, dpiY)}; }

PageMapping ScreenCopyPage(int32_t W, int32_t dpiX, int32_t dpiY) {
  return {{Extent32(W), Extent32(ThreeHalves(W))}, PageDeviceExtent(dpiX, dpiY)};
}

PageMapping WindowCopyPage(int32_t w, int32_t h, int32_t dpiX, int32_t dpiY) {
  Extent logical = ThreeHalves(w) < h ? Extent{Extent32(int64_t{2} * h / 3), Extent32(h)}
                                      : Extent{Extent32(w), Extent32(ThreeHalves(w))};
  return {logical, PageDeviceExtent(dpiX, dpiY)};
}

CopyRect LimitScreenCopy(CopyRect r, int32_t W, int32_t H) {
  auto limit = [](int32_t v, int64_t most) { return static_cast<int32_t>(std::min<int64_t>(v, most)); };
  r.x2 = limit(r.x2, int64_t{r.x1} + W - 1);
  r.y2 = limit(r.y2, int64_t{r.y1} + H - 1);
  r.y2 = limit(r.y2, int64_t{r.y1} + ThreeHalves(W) - 1);
  // The image copied from the window is W x H: a rectangle reaching outside it prints
  // only the part that lies inside.
  r.x1 = std::max(r.x1, 0);
  r.y1 = std::max(r.y1, 0);
  r.x2 = limit(r.x2, int64_t{W} - 1);
  r.y2 = limit(r.y2, int64_t{H} - 1);
  return r;
}

}  // namespace kv
