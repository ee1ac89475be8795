// The character level of the source form: character classes, trimming, and the raw-byte
// escape \xHH that writes any byte anywhere.
//
// Escape rule (the same in every part of a line): a backslash followed by a second
// backslash is that pair of bytes, unchanged, and nothing inside it is an escape; a
// backslash followed by x and two hexadecimal digits is the byte with that value; any other
// backslash is itself.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::tools {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
inline bool IsWordStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsWordChar(char c) { return IsWordStart(c) || IsDigit(c); }
inline bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
// The characters that end a variable name and give its kind.
inline bool IsKindSuffix(char c) { return c == '%' || c == '&' || c == '!' || c == '$' || c == '#'; }

std::string Upper(std::string_view s);
std::string_view TrimLeft(std::string_view s);
std::string_view TrimRight(std::string_view s);
inline std::string_view Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }
// The run of word characters at the start of s.
std::string_view LeadingWord(std::string_view s);
bool IsIdentifier(std::string_view s);

int HexValue(char c);
// Parses "HH..." (exactly 2*n hexadecimal digits) into n bytes.
bool ParseHexBytes(std::string_view hex, size_t n, uint8_t* out);
std::string HexBytes(const uint8_t* bytes, size_t n);

// True when s[i..] is the escape \xHH; *byte receives its value.
bool EscapeAt(std::string_view s, size_t i, uint8_t* byte);
void AppendEscape(uint8_t byte, std::string* out);

// Text that is written as it stands (comments, label text, raw records): escapes resolved.
std::string DecodeText(std::string_view source);
// The inverse: bytes shown so that DecodeText gives them back. Printable ASCII stays,
// visible Windows-1252 characters become UTF-8 when `utf8` is set, all else is escaped.
std::string RenderText(std::string_view bytes, bool utf8);
// Whether RenderText shows this byte as an escape.
bool NeedsEscape(uint8_t byte, bool utf8);

// The writer drops blanks at the start of an operand text and at the end of a line; where
// such a blank is part of the stored bytes it is shown as \x20.
std::string EscapeEdgeBlanks(std::string text, bool leading, bool trailing);

}  // namespace kv::tools
