// The C library's memory routines, linked into the Windows programs in place of the ones of
// msvcrt.dll: those of Wine copy with string instructions and compare and search byte by
// byte, which makes the short copies and comparisons of every string operation several
// times slower than on the native build. These work in 16-byte blocks with SSE2, and cover
// the bytes that do not fill a block with overlapping loads, so they never touch a byte
// outside the ones given.
//
// Built without link-time optimisation (the compiler emits calls to these names late, after
// the linker's plugin has chosen which definitions to keep) and without turning loops into
// library calls (a byte loop in memchr could become a call to memchr).
#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

namespace {

using Byte = unsigned char;
using Block = __m128i;

Block Load(const Byte* p) { return _mm_loadu_si128(reinterpret_cast<const Block*>(p)); }
void Store(Byte* p, Block b) { _mm_storeu_si128(reinterpret_cast<Block*>(p), b); }
Block Load8(const Byte* p) { return _mm_loadl_epi64(reinterpret_cast<const Block*>(p)); }
void Store8(Byte* p, Block b) { _mm_storel_epi64(reinterpret_cast<Block*>(p), b); }
using Word = uint32_t __attribute__((may_alias, aligned(1)));
uint32_t Load4(const Byte* p) { return *reinterpret_cast<const Word*>(p); }
void Store4(Byte* p, uint32_t w) { *reinterpret_cast<Word*>(p) = w; }

// Fewer than 16 bytes: everything is loaded before anything is stored, so an overlap of
// source and destination does no harm.
void CopyShort(Byte* d, const Byte* s, size_t n) {
  if (n >= 8) {
    const Block head = Load8(s), tail = Load8(s + n - 8);
    Store8(d, head);
    Store8(d + n - 8, tail);
  } else if (n >= 4) {
    const uint32_t head = Load4(s), tail = Load4(s + n - 4);
    Store4(d, head);
    Store4(d + n - 4, tail);
  } else if (n) {
    const Byte first = s[0], middle = s[n / 2], last = s[n - 1];
    d[0] = first;
    d[n / 2] = middle;
    d[n - 1] = last;
  }
}

// At least 16 bytes. Blocks are copied away from the side where the destination overlaps
// the source, and the block at the far end, loaded first, is stored last.
void CopyLong(Byte* d, const Byte* s, size_t n) {
  if (n <= 32) {
    const Block head = Load(s), tail = Load(s + n - 16);
    Store(d, head);
    Store(d + n - 16, tail);
  } else if (d <= s || d >= s + n) {
    const Block tail = Load(s + n - 16);
    for (size_t i = 0; i + 16 < n; i += 16) Store(d + i, Load(s + i));
    Store(d + n - 16, tail);
  } else {
    const Block head = Load(s);
    for (size_t i = n; i > 16; i -= 16) Store(d + i - 16, Load(s + i - 16));
    Store(d, head);
  }
}

// A bit for each of the 16 bytes where the blocks differ.
unsigned Differences(Block a, Block b) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b))) ^ 0xFFFFu;
}

int ByteOrder(const Byte* a, const Byte* b, unsigned differences) {
  const int at = __builtin_ctz(differences);
  return a[at] - b[at];
}

}  // namespace

extern "C" {

void* memmove(void* destination, const void* source, size_t n) {
  Byte* d = static_cast<Byte*>(destination);
  const Byte* s = static_cast<const Byte*>(source);
  if (n < 16) {
    CopyShort(d, s, n);
  } else {
    CopyLong(d, s, n);
  }
  return destination;
}

void* memcpy(void* destination, const void* source, size_t n) { return memmove(destination, source, n); }

int memcmp(const void* left, const void* right, size_t n) {
  const Byte* a = static_cast<const Byte*>(left);
  const Byte* b = static_cast<const Byte*>(right);
  if (n >= 16) {
    size_t i = 0;
    for (; i + 16 < n; i += 16)
      if (unsigned d = Differences(Load(a + i), Load(b + i))) return ByteOrder(a + i, b + i, d);
    i = n - 16;
    const unsigned d = Differences(Load(a + i), Load(b + i));
    return d ? ByteOrder(a + i, b + i, d) : 0;
  }
  if (n >= 8) {
    if (unsigned d = Differences(Load8(a), Load8(b)) & 0xFFu) return ByteOrder(a, b, d);
    const size_t i = n - 8;
    const unsigned d = Differences(Load8(a + i), Load8(b + i)) & 0xFFu;
    return d ? ByteOrder(a + i, b + i, d) : 0;
  }
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return a[i] - b[i];
  return 0;
}

void* memchr(const void* where, int value, size_t n) {
  const Byte* p = static_cast<const Byte*>(where);
  const Byte wanted = static_cast<Byte>(value);
  const Block pattern = _mm_set1_epi8(static_cast<char>(wanted));
  size_t i = 0;
  for (; i + 16 <= n; i += 16)
    if (unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(Load(p + i), pattern))))
      return const_cast<Byte*>(p + i + __builtin_ctz(found));
  for (; i < n; ++i)
    if (p[i] == wanted) return const_cast<Byte*>(p + i);
  return nullptr;
}

}  // extern "C"
