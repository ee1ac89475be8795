/*
 * Converts between Windows-1252 bytes, Unicode code points and UTF-8. One table covers the bytes
 * 0x80-0x9F and is read in both directions; outside that range byte and code point are equal. The
 * UTF-8 functions go through the code point.
 */
#include "core/cp1252.h"

namespace kv {

namespace {

// Code points of the bytes 0x80-0x9F; 0 marks the unassigned ones.
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       //
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

bool IsUnassignedCp1252(uint8_t byte) { return byte >= 0x80 && byte < 0xA0 && kHighControls[byte - 0x80] == 0; }

uint32_t Cp1252CodePoint(uint8_t byte) {
  // An unassigned byte stands for itself, so 0x81 gives code point 0x81.
  if (byte < 0x80 || byte >= 0xA0 || IsUnassignedCp1252(byte)) return byte;
  return kHighControls[byte - 0x80];
}

bool Cp1252ByteOf(uint32_t codePoint, uint8_t* byte) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    *byte = static_cast<uint8_t>(codePoint);
    return true;
  }
  // The index gives the byte: 0x20AC at 0 is 0x80, 0x0178 at 31 is 0x9F. Without a match *byte
  // stays untouched.
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] != 0 && kHighControls[i] == codePoint) {
      *byte = static_cast<uint8_t>(0x80 + i);
      return true;
    }
  }
  return false;
}

// Returns the length and writes no terminator: 0xE4 becomes C3 A4, 0x80 becomes E2 82 AC.
int EncodeCp1252AsUtf8(uint8_t byte, char out[3]) {
  const uint32_t cp = Cp1252CodePoint(byte);
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | cp >> 6);
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | cp >> 12);
  out[1] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
  out[2] = static_cast<char>(0x80 | (cp & 0x3F));
  return 3;
}

void AppendCp1252AsUtf8(uint8_t byte, std::string* out) {
  char utf8[3];
  out->append(utf8, static_cast<size_t>(EncodeCp1252AsUtf8(byte, utf8)));
}

}  // namespace kv
