// When the message pass between lines is due: at least a given interval after the last one.
#pragma once
#include <windows.h>

#include <cstdint>

namespace kv {

// Under Wine the performance counter costs about 70 ns a read (a call into Wine's Unix
// side), which the check after every 21st line made a good part of a computing loop's
// time; the processor's time stamp counter costs about 9 ns. So the performance counter is
// read only once the time stamp counter says that a quarter of the interval has gone by
// since the last read; how fast the time stamp counter runs is measured against the
// performance counter in the program's first moments (until then every check reads it).
// A time stamp counter that jumps only brings a read forward; one that stands still or slows
// down is overruled by a read at every kMostSkipped-th check.
class PassClock {
 public:
  explicit PassClock(int intervalMs) : intervalMs_(intervalMs) {}
  bool due();
  void passed();

 private:
  static constexpr int kMostSkipped = 64;
  LONGLONG read(uint64_t stamp);

  int intervalMs_;
  LONGLONG interval_ = 0;  // in performance counter units
  LONGLONG lastPass_ = 0;
  LONGLONG measureFrom_ = 0;
  uint64_t measureStamp_ = 0;
  uint64_t lastReadStamp_ = 0;
  uint64_t stampsBetweenReads_ = 0;  // a quarter of the interval; 0 until measured
  int skipped_ = 0;
};

}  // namespace kv
