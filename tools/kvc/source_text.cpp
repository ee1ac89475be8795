/*
 * Converts between stored bytes and readable source text. RenderText and DecodeText both step over
 * a pair of backslashes as one unit, so they agree on where an escape begins. EscapeEdgeBlanks has
 * to run after RenderText, which would otherwise escape the backslash of the new escape.
 */
#include "kvc/source_text.h"

#include "kvc/cp1252.h"

namespace kv::tools {

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

std::string_view TrimLeft(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  return s.substr(i);
}

std::string_view TrimRight(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && IsBlank(s[n - 1])) --n;
  return s.substr(0, n);
}

std::string_view LeadingWord(std::string_view s) {
  size_t n = 0;
  while (n < s.size() && IsWordChar(s[n])) ++n;
  return s.substr(0, n);
}

bool IsIdentifier(std::string_view s) { return !s.empty() && IsWordStart(s[0]) && LeadingWord(s).size() == s.size(); }

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool ParseHexBytes(std::string_view hex, size_t n, uint8_t* out) {
  if (hex.size() != 2 * n) return false;
  for (size_t i = 0; i < n; ++i) {
    int hi = HexValue(hex[2 * i]), lo = HexValue(hex[2 * i + 1]);
    // On failure, out may already hold the bytes before the bad digit.
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<uint8_t>(hi << 4 | lo);
  }
  return true;
}

std::string HexBytes(const uint8_t* bytes, size_t n) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s.push_back(kDigits[bytes[i] >> 4]);
    s.push_back(kDigits[bytes[i] & 15]);
  }
  return s;
}

bool EscapeAt(std::string_view s, size_t i, uint8_t* byte) {
  // The last digit sits at i + 3, so an escape cut short by the end of the text is ordinary text.
  if (i + 3 >= s.size() || s[i] != '\\' || s[i + 1] != 'x') return false;
  return ParseHexBytes(s.substr(i + 2, 2), 1, byte);
}

void AppendEscape(uint8_t byte, std::string* out) {
  out->append("\\x");
  out->append(HexBytes(&byte, 1));
}

std::string DecodeText(std::string_view source) {
  std::string bytes;
  for (size_t i = 0; i < source.size();) {
    uint8_t b;
    if (source[i] == '\\' && i + 1 < source.size() && source[i + 1] == '\\') {
      // Taking both backslashes at once keeps the second from starting an escape: \\x41 stays as
      // these five characters.
      bytes.append("\\\\");
      i += 2;
    } else if (EscapeAt(source, i, &b)) {
      bytes.push_back(static_cast<char>(b));
      i += 4;
    } else {
      bytes.push_back(source[i++]);
    }
  }
  return bytes;
}

bool NeedsEscape(uint8_t byte, bool utf8) {
  if (byte >= 0x20 && byte < 0x7F) return false;
  return !(utf8 && IsVisibleCp1252(byte));
}

std::string RenderText(std::string_view bytes, bool utf8) {
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(bytes[i]);
    if (b == '\\') {
      if (i + 1 < bytes.size() && bytes[i + 1] == '\\') {
        text.append("\\\\");
        ++i;
        continue;
      }
      // A lone backslash stays itself unless what follows would join it into an escape.
      uint8_t ignored;
      // The stored bytes 5C 78 34 31 would read back as the single byte 41, so they are shown as
      // \x5Cx41. Before a byte that is itself shown as an escape, a bare backslash would pair with
      // that escape's backslash.
      bool joins = i + 1 < bytes.size() &&
                   (EscapeAt(bytes, i, &ignored) || NeedsEscape(static_cast<uint8_t>(bytes[i + 1]), utf8));
      if (joins)
        AppendEscape(b, &text);
      else
        text.push_back('\\');
    } else if (!NeedsEscape(b, utf8)) {
      if (b < 0x80)
        text.push_back(static_cast<char>(b));
      else
        AppendAsUtf8(b, &text);
    } else {
      AppendEscape(b, &text);
    }
  }
  return text;
}

std::string EscapeEdgeBlanks(std::string text, bool leading, bool trailing) {
  if (trailing && !text.empty() && text.back() == ' ') {
    // Escaping the last blank is enough, since trimming then stops there and keeps the blanks
    // before it.
    text.replace(text.size() - 1, 1, "\\x20");
    // A run of backslashes before it reads in pairs; a lone one left over would pair
    // with the escape's backslash.
    size_t run = 0;
    while (run + 4 < text.size() && text[text.size() - 5 - run] == '\\') ++run;
    // A backslash and a blank first become \\x20, which would read as a pair followed by x20; this
    // turns them into \x5C\x20. An even run is already made of whole pairs.
    if (run % 2 == 1) text.replace(text.size() - 5, 1, "\\x5C");
  }
  if (leading && !text.empty() && text.front() == ' ') text.replace(0, 1, "\\x20");
  return text;
}

}  // namespace kv::tools
