/*
 * Checks the Blowfish block cipher and the byte-wise CFB stream built on it. The block function is
 * compared with published vectors on 32-bit words, then through the variant that loads each half
 * lowest byte first. The stream test ties both together: its first byte is derived from the block
 * function, and the whole output is compared with a result computed elsewhere.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/blowfish.h"

namespace kv {

namespace {

// Two digits make one byte; a single digit left at the end is ignored.
std::vector<uint8_t> Hex(const std::string& s) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < s.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)));
  return out;
}

// The bytes are widened before shifting, since a byte of 128 or more shifted by 24 would not fit
// in an int.
uint32_t BE(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

struct Vector {
  const char* key;
  const char* clear;
  const char* cipher;
};

// Published test vectors, in the usual big-endian byte convention.
const Vector kVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
};

}  // namespace

TEST(Blowfish, PublishedVectorsInTheUsualByteConvention) {
  for (const Vector& v : kVectors) {
    Blowfish bf;
    auto key = Hex(v.key), clear = Hex(v.clear), cipher = Hex(v.cipher);
    bf.setKey(key.data(), key.size());
    uint32_t l = BE(clear.data()), r = BE(clear.data() + 4);
    bf.encryptWords(l, r);
    EXPECT_EQ(l, BE(cipher.data())) << v.key;
    EXPECT_EQ(r, BE(cipher.data() + 4)) << v.key;
    // The words are changed in place, so this takes the cipher text just produced and must return
    // to the clear text.
    bf.decryptWords(l, r);
    EXPECT_EQ(l, BE(clear.data()));
    EXPECT_EQ(r, BE(clear.data() + 4));
  }
}

TEST(Blowfish, LittleEndianHalvesAreTheUsualCipherWithEachHalfReversed) {
  for (const Vector& v : kVectors) {
    Blowfish bf;
    auto key = Hex(v.key), clear = Hex(v.clear), cipher = Hex(v.cipher);
    bf.setKey(key.data(), key.size());
    // Reversing a half makes the little-endian load yield the word the vector means: 01 23 45 67
    // becomes 67 45 23 01 and is read as 0x01234567. The output is turned back the same way.
    std::reverse(clear.begin(), clear.begin() + 4);
    std::reverse(clear.begin() + 4, clear.end());
    uint8_t out[8];
    bf.encryptBlockLE(clear.data(), out);
    std::reverse(out, out + 4);
    std::reverse(out + 4, out + 8);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 8), cipher) << v.key;
  }
}

TEST(Blowfish, Cfb8FeedsBackEachCipherByteAndRoundTrips) {
  // The array has no terminating 0, so its length of 11 is passed separately.
  const uint8_t key[11] = {'G', 'e', 'h', 'e', 'i', 'm', '-', 'K', 'e', 'y', '1'};
  const uint8_t iv[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::string text = "PRINT \"Hallo\"";
  // Each direction needs its own object, because the register moves on with every byte. Both must
  // start from the same key and initial register to stay in step.
  Cfb8 enc, dec;
  enc.start(key, 11, iv);
  dec.start(key, 11, iv);
  // The first byte by hand: encrypt the register, XOR with byte 0 of the block.
  Blowfish bf;
  bf.setKey(key, 11);
  uint8_t e[8];
  bf.encryptBlockLE(iv, e);
  // The whole stream, worked out with an independent implementation
  // (tests/oracles/cfb8_reference.py: OpenSSL's block function, halves reversed, CFB-8).
  const std::vector<uint8_t> expected = Hex("96ce9fb3edd3347d6938e0c20c");
  std::string round;
  std::vector<uint8_t> stream;
  // The text has 13 bytes, more than the register's eight, so the last ones depend on cipher bytes
  // alone and no longer on the initial register.
  for (size_t i = 0; i < text.size(); ++i) {
    uint8_t c = enc.encrypt(static_cast<uint8_t>(text[i]));
    if (i == 0) EXPECT_EQ(c, static_cast<uint8_t>(text[0]) ^ e[0]);
    stream.push_back(c);
    round += static_cast<char>(dec.decrypt(c));
  }
  EXPECT_EQ(stream, expected);
  EXPECT_EQ(round, text);
}

}  // namespace kv
