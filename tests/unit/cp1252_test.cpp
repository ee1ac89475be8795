#include "core/cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

TEST(Cp1252, BytesAsUtf8) {
  const struct {
    uint8_t byte;
    const char* utf8;
  } cases[] = {
      {'A', "A"},         {0x0A, "\n"},        {0x80, "\xE2\x82\xAC"},  // €
      {0x9F, "\xC5\xB8"},  // Ÿ
      {0x81, "\xC2\x81"},  // unassigned: the C1 control of the same number
      {0xA0, "\xC2\xA0"}, {0xE4, "\xC3\xA4"},  // ä
      {0xFF, "\xC3\xBF"},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendCp1252AsUtf8(c.byte, &out);
    EXPECT_EQ(out, c.utf8) << "byte " << int(c.byte);
  }
}

// Every assigned byte's code point leads back to the byte; the unassigned ones have none.
TEST(Cp1252, CodePointsLeadBackToTheirBytes) {
  for (int b = 0; b < 256; ++b) {
    const uint8_t byte = static_cast<uint8_t>(b);
    uint8_t back = 0;
    const bool found = Cp1252ByteOf(Cp1252CodePoint(byte), &back);
    EXPECT_EQ(found, !IsUnassignedCp1252(byte)) << "byte " << b;
    if (found) EXPECT_EQ(back, byte);
  }
  uint8_t byte = 0;
  EXPECT_FALSE(Cp1252ByteOf(0x2192, &byte));  // an arrow has no Windows-1252 byte
}

}  // namespace
}  // namespace kv
