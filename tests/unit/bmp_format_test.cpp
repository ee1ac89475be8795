/*
 * Tests both directions of the BMP format: the layout and headers for saving a picture, and the
 * check that a file must pass before its layout is used. SaveLayout computes sizes and offsets,
 * WriteBmpHeaders turns them into bytes, and CheckBmp derives a layout from file contents or
 * returns none. The checker tests start from a file laid out by the writer and change single
 * fields or the length, so a rejection can be traced to that change.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ui/model/bmp_format.h"

namespace kv {

namespace {

// Only the top byte needs the cast: shifted by 24 as an int, it could reach the sign bit.
uint32_t Dword(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
void PutDword(std::vector<uint8_t>& f, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A BMP file of w x h at `bits` as the writer lays it out (58-byte offset, full colour
// table below 24 bits), pixels zero.
std::vector<uint8_t> SavedFile(int32_t w, int32_t h, uint16_t bits) {
  // The optional is used unchecked, so callers must pass a size and depth that SaveLayout accepts.
  BmpSaveLayout s = *SaveLayout(w, h, bits);
  std::vector<uint8_t> f(s.fileSize);
  uint8_t headers[kBmpHeadersSize];
  WriteBmpHeaders(s, headers);
  std::memcpy(f.data(), headers, sizeof headers);
  return f;
}

}  // namespace

TEST(BmpHeaders, HundredByFiftyAtEachDisplayDepth) {
  // Rows are padded to a multiple of four bytes: 100 pixels at 4 bits take 50 bytes and are stored
  // as 52. The offset grows by four bytes per colour, so 16 colours add 64 and 256 add 1024.
  struct Case {
    int planes, bitsPerPixel;
    uint16_t written;
    uint32_t rowSize, offset;
  } cases[] = {
      {1, 16, 24, 300, 58},  // 9 to 23 bits are written as 24
      {1, 24, 24, 300, 58},
      {1, 32, 32, 400, 58},
      {1, 8, 8, 100, 58 + 1024},
      {4, 1, 4, 52, 58 + 64},
  };
  for (const Case& c : cases) {
    // Planes and bits per pixel are multiplied for the depth: four planes of one bit make a 4-bit
    // file.
    const uint16_t bits = SavedBitCount(c.planes, c.bitsPerPixel);
    EXPECT_EQ(bits, c.written) << c.bitsPerPixel;
    BmpSaveLayout s = *SaveLayout(100, 50, bits);
    uint8_t h[kBmpHeadersSize];
    WriteBmpHeaders(s, h);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(h), 2), "BM");
    EXPECT_EQ(Dword(h + 10), c.offset) << c.bitsPerPixel;
    EXPECT_EQ(Dword(h + 2), c.offset + c.rowSize * 50) << c.bitsPerPixel;
    EXPECT_EQ(Dword(h + 6), 0u);  // both reserved words
    EXPECT_EQ(Dword(h + 14), 40u);
    EXPECT_EQ(Dword(h + 18), 100u);
    EXPECT_EQ(Dword(h + 22), 50u);
    EXPECT_EQ(h[26] | h[27] << 8, 1);  // planes
    EXPECT_EQ(h[28] | h[29] << 8, c.written);
    EXPECT_EQ(Dword(h + 30), 0u);  // no compression
    EXPECT_EQ(Dword(h + 34), c.rowSize * 50);
    // These are the two resolutions and the two colour counts. A count of 0 for the colours used
    // means the full table.
    for (int at = 38; at < 54; at += 4) EXPECT_EQ(Dword(h + at), 0u) << at;
  }
  EXPECT_FALSE(SaveLayout(0, 50, 24));
  EXPECT_FALSE(SaveLayout(100, -1, 24));
  // A row takes 400000 bytes, so the pixels alone need 40 billion, more than the 32-bit size field
  // can hold.
  EXPECT_FALSE(SaveLayout(100000, 100000, 32));  // beyond 4 GB
}

TEST(BmpChecker, AcceptsWhatTheWriterWritesAndTopDownFiles) {
  for (uint16_t bits : {1, 4, 8, 16, 24, 32}) {
    std::vector<uint8_t> f = SavedFile(5, 3, bits);
    std::optional<BmpLayout> b = CheckBmp(f.data(), f.size());
    ASSERT_TRUE(b) << bits;
    EXPECT_EQ(b->width, 5);
    EXPECT_EQ(b->bitCount, bits);
    EXPECT_EQ(b->colourEntries, bits <= 8 ? 1u << bits : 0u);
    EXPECT_EQ(b->pixelOffset + b->pixelBytes, f.size());
  }
  std::vector<uint8_t> f = SavedFile(5, 3, 24);
  // A negative height marks a file whose rows run from top to bottom, which the checker accepts.
  PutDword(f, 22, static_cast<uint32_t>(-3));
  EXPECT_TRUE(CheckBmp(f.data(), f.size()));
}

TEST(BmpChecker, RejectsDamagedFiles) {
  struct Case {
    const char* what;
    size_t at;  // a 32-bit field of a 4 x 2 8-bit file, or the new size when `cut`
    uint32_t value;
    bool cut;
  } cases[] = {
      {"not BM", 0, 0x4D42 ^ 0x0101, false},
      {"header 124", 14, 124, false},
      {"header 12", 14, 12, false},
      {"cut in the pixels", 0, 0, true},
      {"cut in the colour table", 100, 0, true},
      {"cut in the header", 40, 0, true},
      {"offset past the end", 10, 2000, false},
      {"offset inside the headers", 10, 20, false},
      {"width 0", 18, 0, false},
      {"negative width", 18, static_cast<uint32_t>(-4), false},
      {"height 0", 22, 0, false},
      {"smallest height", 22, 0x80000000u, false},
      {"bit count 2", 28, 2, false},
      {"run-length compressed", 30, 1, false},
      {"more colours than 8 bits have", 46, 257, false},
      {"huge width", 18, 0x7FFFFFFF, false},
  };
  for (const Case& c : cases) {
    // The intact file has 58 + 1024 + 8 = 1090 bytes, so an offset of 2000 lies past its end and a
    // cut at 100 falls within the colour table. Each row starts from a fresh copy.
    std::vector<uint8_t> f = SavedFile(4, 2, 8);
    if (c.cut)
      f.resize(c.at ? c.at : f.size() - 1);
    else
      PutDword(f, c.at, c.value);
    EXPECT_FALSE(CheckBmp(f.data(), f.size())) << c.what;
  }
  EXPECT_FALSE(CheckBmp(nullptr, 0));
}

TEST(BmpChecker, BitFieldsNeedTheirMasksAndColoursUsedShortenTheTable) {
  std::vector<uint8_t> f = SavedFile(4, 2, 32);
  PutDword(f, 30, 3);  // bit fields: three masks after the info header
  ASSERT_TRUE(CheckBmp(f.data(), f.size()));
  // The masks take 12 bytes after the 54 bytes of headers, so a colour table could begin at 66 at
  // the earliest.
  EXPECT_EQ(CheckBmp(f.data(), f.size())->colourTableOffset, 66u);
  f.resize(60);
  // With the offset at 54 and a picture of one pixel, the pixel data would fit into the 60 bytes.
  // That leaves the masks, which end at 66, as the reason for the rejection.
  PutDword(f, 10, 54);
  PutDword(f, 22, 1);
  PutDword(f, 18, 1);
  EXPECT_FALSE(CheckBmp(f.data(), f.size()));  // the masks end beyond the file

  std::vector<uint8_t> small = SavedFile(4, 2, 8);
  PutDword(small, 46, 2);  // two colours used: a table of 8 bytes
  // Two entries of four bytes after the headers end at 62, where the pixels now start. The 4 x 2
  // picture needs 8 bytes more.
  PutDword(small, 10, 62);
  small.resize(62 + 8);
  std::optional<BmpLayout> b = CheckBmp(small.data(), small.size());
  ASSERT_TRUE(b);
  EXPECT_EQ(b->colourEntries, 2u);
}

TEST(BmpColours, TwoToTheBitCountAndAtMostALongInteger) {
  EXPECT_EQ(BmpColours(1), 2);
  EXPECT_EQ(BmpColours(4), 16);
  EXPECT_EQ(BmpColours(8), 256);
  EXPECT_EQ(BmpColours(16), 65536);
  EXPECT_EQ(BmpColours(24), 16777216);
  // The count stops at 2^24: 32 bits give the same number as 24, not 2^32.
  EXPECT_EQ(BmpColours(32), 16777216);
}

}  // namespace kv
