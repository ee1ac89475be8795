/*
 * Converts UTF-8 source text to Windows-1252 and single bytes back to UTF-8. The text is decoded
 * one code point at a time, and the first one that is malformed or has no single-byte form ends
 * the conversion with a message.
 */
#include "kvc/cp1252.h"

#include <cstdio>

#include "core/cp1252.h"

namespace kv::tools {

namespace {

// Decodes one UTF-8 sequence at s[*i]; false on a malformed one.
bool NextCodePoint(std::string_view s, size_t* i, uint32_t* cp) {
  auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t lead = b(*i);
  // The high bits of the lead byte give the number of continuation bytes; a stray continuation
  // byte or a lead from 0xF8 up gives -1.
  int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0 || *i + static_cast<size_t>(extra) >= s.size()) return false;
  // Drops the length bits: for C3 A4 the lead leaves 0x03, and 0x03 << 6 | 0x24 is 0xE4.
  uint32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    uint8_t c = b(*i + k);
    if ((c & 0xC0) != 0x80) return false;
    value = value << 6 | (c & 0x3F);
  }
  static constexpr uint32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms (C0 80 would decode to 0, below 0x80), surrogates and values past the
  // Unicode range.
  if (value < kMinimum[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  *i += static_cast<size_t>(extra) + 1;
  *cp = value;
  return true;
}

}  // namespace

bool Utf8ToCp1252(std::string_view utf8, std::string* out, std::string* error) {
  out->clear();
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp;
    if (!NextCodePoint(utf8, &i, &cp)) {
      *error = "not valid UTF-8 (write other bytes as \\xHH)";
      return false;
    }
    uint8_t byte;
    if (!Cp1252ByteOf(cp, &byte)) {
      char text[80];
      std::snprintf(text, sizeof text, "character U+%04X has no Windows-1252 form (write bytes as \\xHH)",
                    static_cast<unsigned>(cp));
      *error = text;
      return false;
    }
    out->push_back(static_cast<char>(byte));
  }
  return true;
}

bool IsVisibleCp1252(uint8_t byte) { return byte >= 0x80 && byte != 0xA0 && byte != 0xAD && !IsUnassignedCp1252(byte); }

void AppendAsUtf8(uint8_t byte, std::string* out) { AppendCp1252AsUtf8(byte, out); }

}  // namespace kv::tools
