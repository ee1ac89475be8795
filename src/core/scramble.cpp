/*
 * Turns the header into either one fixed XOR byte or a running cipher and applies it to buffers in
 * place. The constructor sets at most one of the two, so the other step changes nothing. With the
 * cipher active, buffers must arrive in file order, because in CFB-8 each byte depends on those
 * before it.
 */
#include "core/scramble.h"

#include <cstring>

namespace kv {

namespace {

// Format 5 picks header bytes by index counted from position 19; positions past the
// descrambling material (beyond 30) read as 0.
uint8_t Selected(const uint8_t* h, uint8_t index) {
  int pos = 19 + index;
  return pos <= 30 ? h[pos] : 0;
}

bool FormatIs(const uint8_t* h, char digit) {
  return std::memcmp(h + 1, kMagic, 10) == 0 && h[11] == static_cast<uint8_t>(digit);
}

}  // namespace

LineScrambler::LineScrambler(const uint8_t h[kHeaderSize]) {
  if (h[20] == 0x20 && h[21] == 0x20) return;  // stored in plain
  if (FormatIs(h, '6')) {
    cipher_.start(h + 19, 11, h + 19);
    // A zero at position 19 leaves the cipher off; xor_ is still 0, so bytes pass unchanged.
    cipherActive_ = h[19] != 0;
    return;
  }
  if (FormatIs(h, '5')) {
    xor_ = (Selected(h, h[27]) | Selected(h, h[29])) & (Selected(h, h[26]) | Selected(h, h[28]));
    return;
  }
  // For example, 0x12 and 0x41 give 0x53.
  xor_ = h[20] | h[21];
}

void LineScrambler::descramble(uint8_t* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    uint8_t b = bytes[i] ^ xor_;
    bytes[i] = cipherActive_ ? cipher_.decrypt(b) : b;
  }
}

void LineScrambler::scramble(uint8_t* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    uint8_t b = cipherActive_ ? cipher_.encrypt(bytes[i]) : bytes[i];
    bytes[i] = b ^ xor_;
  }
}

void LineScrambler::clear() {
  cipher_.clear();
  cipherActive_ = false;
  xor_ = 0;
}

}  // namespace kv
