// Blowfish (16 rounds, standard key schedule) with the block convention of program files:
// each 32-bit half of a block is read and written little-endian.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kv {

extern const uint32_t kBlowfishInitP[18];
extern const uint32_t kBlowfishInitS[4][256];

class Blowfish {
 public:
  void setKey(const uint8_t* key, size_t length);
  // The standard word-level transform.
  void encryptWords(uint32_t& left, uint32_t& right) const;
  void decryptWords(uint32_t& left, uint32_t& right) const;
  // One 8-byte block, halves little-endian (bytes 0-3 left, 4-7 right).
  void encryptBlockLE(const uint8_t in[8], uint8_t out[8]) const;
  void clear();

 private:
  uint32_t f(uint32_t x) const {
    return ((s_[0][x >> 24] + s_[1][(x >> 16) & 0xFF]) ^ s_[2][(x >> 8) & 0xFF]) + s_[3][x & 0xFF];
  }
  uint32_t p_[18];
  uint32_t s_[4][256];
};

// CFB mode with 8-bit feedback over the little-endian block: one continuous stream.
class Cfb8 {
 public:
  void start(const uint8_t* key, size_t keyLength, const uint8_t iv[8]);
  uint8_t decrypt(uint8_t c);
  uint8_t encrypt(uint8_t p);
  void clear();

 private:
  uint8_t keystream();
  void shiftIn(uint8_t c);
  Blowfish cipher_;
  uint8_t reg_[8] = {};
};

}  // namespace kv
