/*
 * Encrypts and decrypts 8-byte blocks with Blowfish and builds a byte stream cipher on top.
 * setKey() derives the tables that every later block call reads, so it comes first. Cfb8 uses the
 * block cipher in the encrypting direction only, for both directions of the stream, and its
 * register depends on the bytes before, so a stream must be processed in order from start().
 */
#include "core/blowfish.h"

#include <cstring>

namespace kv {

namespace {

uint32_t ReadLE(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void WriteLE(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

}  // namespace

void Blowfish::setKey(const uint8_t* key, size_t length) {
  std::memcpy(p_, kBlowfishInitP, sizeof p_);
  std::memcpy(s_, kBlowfishInitS, sizeof s_);
  size_t k = 0;
  for (uint32_t& p : p_) {
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
      // The key repeats as often as needed, so length must be at least 1: the three bytes a, b, c
      // give the words abca, bcab and so on.
      word = word << 8 | key[k];
      k = (k + 1) % length;
    }
    p ^= word;
  }
  // The halves carry over through all 521 encryptions (9 here, 512 for the boxes), each using the
  // tables as changed so far.
  uint32_t l = 0, r = 0;
  for (int i = 0; i < 18; i += 2) {
    encryptWords(l, r);
    p_[i] = l;
    p_[i + 1] = r;
  }
  for (auto& box : s_) {
    for (int i = 0; i < 256; i += 2) {
      encryptWords(l, r);
      box[i] = l;
      box[i + 1] = r;
    }
  }
}

void Blowfish::encryptWords(uint32_t& left, uint32_t& right) const {
  uint32_t l = left, r = right;
  for (int i = 0; i < 16; ++i) {
    l ^= p_[i];
    r ^= f(l);
    uint32_t t = l;
    l = r;
    r = t;
  }
  // Takes back the swap of the last round.
  uint32_t t = l;
  l = r;
  r = t;
  r ^= p_[16];
  l ^= p_[17];
  left = l;
  right = r;
}

void Blowfish::decryptWords(uint32_t& left, uint32_t& right) const {
  uint32_t l = left, r = right;
  for (int i = 17; i > 1; --i) {
    l ^= p_[i];
    r ^= f(l);
    uint32_t t = l;
    l = r;
    r = t;
  }
  uint32_t t = l;
  l = r;
  r = t;
  r ^= p_[1];
  l ^= p_[0];
  left = l;
  right = r;
}

void Blowfish::encryptBlockLE(const uint8_t in[8], uint8_t out[8]) const {
  uint32_t l = ReadLE(in), r = ReadLE(in + 4);
  encryptWords(l, r);
  WriteLE(out, l);
  WriteLE(out + 4, r);
}

void Blowfish::clear() {
  std::memset(p_, 0, sizeof p_);
  std::memset(s_, 0, sizeof s_);
}

void Cfb8::start(const uint8_t* key, size_t keyLength, const uint8_t iv[8]) {
  cipher_.setKey(key, keyLength);
  std::memcpy(reg_, iv, sizeof reg_);
}

uint8_t Cfb8::keystream() {
  uint8_t e[8];
  cipher_.encryptBlockLE(reg_, e);
  return e[0];
}

void Cfb8::shiftIn(uint8_t c) {
  std::memmove(reg_, reg_ + 1, 7);
  reg_[7] = c;
}

uint8_t Cfb8::decrypt(uint8_t c) {
  uint8_t p = c ^ keystream();
  // The ciphertext byte goes into the register in both directions; otherwise the two sides would
  // drift apart.
  shiftIn(c);
  return p;
}

uint8_t Cfb8::encrypt(uint8_t p) {
  uint8_t c = p ^ keystream();
  shiftIn(c);
  return c;
}

void Cfb8::clear() {
  cipher_.clear();
  std::memset(reg_, 0, sizeof reg_);
}

}  // namespace kv
