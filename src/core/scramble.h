// The line scrambling of program files: an XOR byte chosen from the header, and for
// format "6" a Blowfish CFB-8 stream keyed from the header. The same state scrambles
// (program-file writer) and descrambles (loader).
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/blowfish.h"

namespace kv {

constexpr int kHeaderSize = 32;
constexpr char kMagic[] = "QWZ-KELVOS";  // header bytes 1-10

class LineScrambler {
 public:
  // Chooses the scheme from the 32 header bytes.
  explicit LineScrambler(const uint8_t header[kHeaderSize]);
  ~LineScrambler() { clear(); }

  uint8_t xorByte() const { return xor_; }
  bool cipherActive() const { return cipherActive_; }

  void descramble(uint8_t* bytes, size_t n);
  void scramble(uint8_t* bytes, size_t n);
  // Wipes the key material.
  void clear();

 private:
  uint8_t xor_ = 0;
  bool cipherActive_ = false;
  Cfb8 cipher_;
};

}  // namespace kv
