/*
 * Computes a scroll bar's next position from its code and range alone, touching no control; an
 * unlisted code leaves the position unchanged.
 */
#include "ui/model/scroll_bar.h"

#include <algorithm>

namespace kv {

namespace {

enum ScrollCode : uint32_t {
  kLineUp = 0,
  kLineDown = 1,
  kPageUp = 2,
  kPageDown = 3,
  kThumbPosition = 4,
  kThumbTrack = 5,
  kTop = 6,
  kBottom = 7,
};

int32_t Limited(int64_t p, int32_t min, int32_t max) {
  return static_cast<int32_t>(std::max<int64_t>(min, std::min<int64_t>(p, max)));
}

}  // namespace

int32_t ScrolledPosition(uint32_t code, int32_t thumb, int32_t p, int32_t min, int32_t max) {
  // A page is a tenth of the range, but at least 1 so that paging still moves: 0..99 gives 10,
  // 0..5 gives 1. The 64-bit sum cannot overflow on a very wide range.
  const int64_t page = std::max<int64_t>((int64_t{max} - min + 1) / 10, 1);
  switch (code) {
    case kLineUp:
      return p > min ? p - 1 : p;
    case kLineDown:
      return p < max ? p + 1 : p;
    case kPageUp:
      return Limited(p - page, min, max);
    case kPageDown:
      return Limited(p + page, min, max);
    case kThumbPosition:
    case kThumbTrack:
      return thumb;
    case kTop:
      return min;
    case kBottom:
      return max;
    default:
      return p;
  }
}

}  // namespace kv
