// The memory routines of the Windows build (src/sys/win32/memory_routines.cpp) against byte
// by byte references, under Windows or Wine: every length up to a few blocks and some long
// ones, every overlap of source and destination, guard bytes around each destination.
// Prints each failed check and ends with exit code 1 when there was one.
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

using Byte = unsigned char;
// Through pointers the compiler cannot see through, so that every call reaches the routines
// and none is expanded in place.
void* (*volatile move)(void*, const void*, size_t) = memmove;
void* (*volatile copy)(void*, const void*, size_t) = memcpy;
int (*volatile compare)(const void*, const void*, size_t) = memcmp;
void* (*volatile search)(const void*, int, size_t) = memchr;

constexpr size_t kLengths[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47, 48, 63,
                               64, 65, 100, 255, 256, 1000, 4099};
constexpr size_t kGuard = 64, kArea = 4099 + 2 * kGuard + 64;

// The references, a byte at a time through volatile pointers so that they stay loops.
void CopyBytes(Byte* d, const Byte* s, size_t n) {
  volatile Byte* to = d;
  for (size_t i = 0; i < n; ++i) to[i] = s[i];
}
bool SameBytes(const Byte* a, const Byte* b, size_t n) {
  const volatile Byte* left = a;
  for (size_t i = 0; i < n; ++i)
    if (left[i] != b[i]) return false;
  return true;
}

int failures = 0;
void Check(bool ok, const char* what, size_t n, long other) {
  if (ok) return;
  std::printf("FAILED: %s, length %u, %ld\n", what, static_cast<unsigned>(n), other);
  ++failures;
}

void Pattern(Byte* area, size_t size, unsigned seed) {
  for (size_t i = 0; i < size; ++i) area[i] = static_cast<Byte>((i * 131 + seed * 17 + (i >> 3)) ^ 0xA5);
}

// memmove with every shift of the destination against the source, overlapping or not;
// memcpy where they are apart.
void CheckCopies() {
  static Byte area[kArea], expected[kArea];
  for (size_t n : kLengths)
    for (long shift = -40; shift <= 40; ++shift) {
      Pattern(area, kArea, static_cast<unsigned>(n));
      CopyBytes(expected, area, kArea);
      const size_t from = kGuard + 40, to = static_cast<size_t>(static_cast<long>(from) + shift);
      if (to + n + kGuard > kArea) continue;
      Byte temporary[4099];
      CopyBytes(temporary, expected + from, n);
      CopyBytes(expected + to, temporary, n);
      Check(move(area + to, area + from, n) == area + to, "memmove result", n, shift);
      Check(SameBytes(area, expected, kArea), "memmove bytes", n, shift);
    }
  static Byte source[4099], destination[4099 + 2 * kGuard];
  for (size_t n : kLengths) {
    Pattern(source, sizeof source, 3);
    Pattern(destination, sizeof destination, 9);
    Byte before[sizeof destination];
    CopyBytes(before, destination, sizeof destination);
    copy(destination + kGuard, source, n);
    bool ok = true;
    for (size_t i = 0; i < sizeof destination; ++i)
      ok &= destination[i] == (i >= kGuard && i < kGuard + n ? source[i - kGuard] : before[i]);
    Check(ok, "memcpy", n, 0);
  }
}

int Sign(int v) { return (v > 0) - (v < 0); }

// A difference at every position, upwards and downwards, with bytes above 0x7F (the order is
// that of unsigned bytes); and equal areas.
void CheckComparisons() {
  static Byte a[4099], b[4099];
  for (size_t n : kLengths) {
    Pattern(a, n, 7);
    CopyBytes(b, a, n);
    Check(compare(a, b, n) == 0, "memcmp equal", n, 0);
    for (size_t at = 0; at < n; ++at)
      for (int order : {-1, 1}) {
        CopyBytes(b, a, n);
        a[at] = 0x80;
        b[at] = static_cast<Byte>(order < 0 ? 0x81 : 0x7F);
        if (at + 1 < n) b[at + 1] = static_cast<Byte>(a[at + 1] + order);  // a later difference
        Check(Sign(compare(a, b, n)) == order, "memcmp order", n, static_cast<long>(at) * order);
        Check(compare(a, b, at) == 0, "memcmp before the difference", n, static_cast<long>(at));
      }
  }
}

void CheckSearches() {
  static Byte area[4099];
  for (size_t n : kLengths) {
    for (size_t i = 0; i < n; ++i) area[i] = static_cast<Byte>(i % 200);
    Check(search(area, 0xF0, n) == nullptr, "memchr absent", n, 0xF0);
    for (size_t at = 0; at < n; at += at < 40 ? 1 : 37) {
      const Byte kept = area[at];
      area[at] = 0xF0;
      Check(search(area, 0xF0, n) == area + at, "memchr first", n, static_cast<long>(at));
      Check(search(area, 0x1F0, n) == area + at, "memchr value as a byte", n, static_cast<long>(at));
      Check(search(area, 0xF0, at) == nullptr, "memchr before", n, static_cast<long>(at));
      area[at] = kept;
    }
  }
}

}  // namespace

int main() {
  CheckCopies();
  CheckComparisons();
  CheckSearches();
  std::printf("%s\n", failures ? "memory routine checks failed" : "memory routine checks passed");
  return failures ? 1 : 0;
}
