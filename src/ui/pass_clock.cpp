#include "ui/pass_clock.h"

#include <intrin.h>

namespace kv {

LONGLONG PassClock::read(uint64_t stamp) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  lastReadStamp_ = stamp;
  skipped_ = 0;
  if (interval_ == 0) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    interval_ = frequency.QuadPart * intervalMs_ / 1000;
    if (interval_ <= 0) interval_ = 1;
    measureFrom_ = now.QuadPart;
    measureStamp_ = stamp;
  } else if (stampsBetweenReads_ == 0 && now.QuadPart - measureFrom_ >= 16 * interval_) {
    // Over 16 intervals: the stamps of a quarter interval (a counter that went back gives 0,
    // which keeps every check reading the performance counter).
    const uint64_t stamps = stamp > measureStamp_ ? stamp - measureStamp_ : 0;
    stampsBetweenReads_ = stamps / 64;
  }
  return now.QuadPart;
}

bool PassClock::due() {
  const uint64_t stamp = __rdtsc();
  if (stampsBetweenReads_ && stamp - lastReadStamp_ < stampsBetweenReads_ && ++skipped_ < kMostSkipped)
    return false;
  const LONGLONG now = read(stamp);
  return lastPass_ == 0 || now - lastPass_ >= interval_;
}

void PassClock::passed() { lastPass_ = read(__rdtsc()); }

}  // namespace kv
