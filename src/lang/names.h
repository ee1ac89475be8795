// Variable names: Latin-1 upper-casing, the kind given by the last character, and the
// hashed name the variable store keys its entries by.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/kstring.h"

namespace kv {

constexpr int kMaxNameLength = 32;

// a-z, 0xE0-0xF6 and 0xF8-0xFE are lowered by 0x20; 0xDF, 0xF7 and 0xFF stay.
constexpr char UpperCaseChar(char c) {
  uint8_t b = static_cast<uint8_t>(c);
  if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) b = static_cast<uint8_t>(b - 0x20);
  return static_cast<char>(b);
}

inline void UpperCase(KString& s) {
  char* p = s.data();
  for (int i = 0; i < s.size(); ++i) p[i] = UpperCaseChar(p[i]);
}

// Bytes below 0x21 (blank and control characters) at both ends are trimmed.
inline std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<uint8_t>(s[b]) < 0x21) ++b;
  while (e > b && static_cast<uint8_t>(s[e - 1]) < 0x21) --e;
  return s.substr(b, e - b);
}

// A name as the statements take it from their text: trimmed and upper-cased.
inline KString NameText(std::string_view text) {
  KString name(Trim(text));
  UpperCase(name);
  return name;
}

enum class VarKind : uint8_t { Integer, Long, Float, String, Area, None };
inline bool IsNumericKind(VarKind kind) {
  return kind == VarKind::Integer || kind == VarKind::Long || kind == VarKind::Float;
}

// The kind a name's last character gives: % & ! $ #.
inline VarKind KindOfSuffix(char c) {
  switch (c) {
    case '%': return VarKind::Integer;
    case '&': return VarKind::Long;
    case '!': return VarKind::Float;
    case '$': return VarKind::String;
    case '#': return VarKind::Area;
    default: return VarKind::None;
  }
}

inline VarKind KindOfName(std::string_view name) {
  return name.empty() ? VarKind::None : KindOfSuffix(name.back());
}

// An upper-cased name of at most 32 characters with its hash.
class VariableName {
 public:
  // False (and nothing stored) when the text is longer than a name can be.
  bool assign(std::string_view upperCased) {
    if (upperCased.size() > kMaxNameLength) return false;
    length_ = static_cast<uint8_t>(upperCased.size());
    std::memcpy(text_, upperCased.data(), upperCased.size());
    std::memset(text_ + upperCased.size(), 0, kMaxNameLength - upperCased.size());
    uint32_t h = 2166136261u;
    for (char c : upperCased) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    hash_ = h;
    return true;
  }
  std::string_view view() const { return std::string_view(text_, length_); }
  uint32_t hash() const { return hash_; }
  // The text after the name is all zeros, so names compare in whole words.
  friend bool operator==(const VariableName& a, const VariableName& b) {
    return a.hash_ == b.hash_ && a.length_ == b.length_ && std::memcmp(a.text_, b.text_, kMaxNameLength) == 0;
  }

 private:
  uint32_t hash_ = 0;
  uint8_t length_ = 0;
  char text_[kMaxNameLength] = {};
};

}  // namespace kv
