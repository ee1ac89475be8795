// Scanning argument text at bracket depth: "(" and "@" open a parenthesis level and ")"
// closes one, "[" and "]" do the same for square brackets, and a double quote jumps to
// the next double quote, so nothing inside a string literal is seen.
//
// The scanner knows the call syntax: after "@" it steps over the function code, and for
// a code without a built-in function over the two line-index bytes of a user-function
// call too. Codes and index bytes that happen to be "@", "[", "]", "(", ")" or a quote
// (@GETDLGITEM is 0x40, @AREAWORD 0x5B) then never disturb the count.
#pragma once
#include <cstdint>
#include <string_view>

#include "lang/functions.h"

namespace kv {

class DepthScanner {
 public:
  DepthScanner(std::string_view text, const FunctionTable& functions)
      : p_(reinterpret_cast<const uint8_t*>(text.data())), n_(static_cast<int>(text.size())), f_(functions) {}

  bool done() const { return i_ >= n_; }
  int position() const { return i_; }
  uint8_t current() const { return p_[i_]; }
  int parens() const { return parens_; }
  int squares() const { return squares_; }
  bool atDepthZero() const { return parens_ == 0 && squares_ == 0; }

  // Moves past the current byte, or past the whole string literal or call header it starts.
  void advance() {
    switch (p_[i_]) {
      case '"': {
        int j = i_ + 1;
        while (j < n_ && p_[j] != '"') ++j;
        i_ = j < n_ ? j + 1 : n_;
        return;
      }
      case '@':
        ++parens_;
        if (i_ + 1 < n_) i_ += f_.isBuiltIn(p_[i_ + 1]) ? 1 : 3;
        break;
      case '(': ++parens_; break;
      case ')': --parens_; break;
      case '[': ++squares_; break;
      case ']': --squares_; break;
      default: break;
    }
    ++i_;
    if (i_ > n_) i_ = n_;
  }

 private:
  const uint8_t* p_;
  int n_;
  const FunctionTable& f_;
  int i_ = 0;
  int parens_ = 0;
  int squares_ = 0;
};

// The first position of `c` where both depths are 0, or -1.
inline int FindAtDepthZero(std::string_view text, const FunctionTable& functions, char c) {
  for (DepthScanner s(text, functions); !s.done(); s.advance())
    if (s.atDepthZero() && s.current() == static_cast<uint8_t>(c)) return s.position();
  return -1;
}

// The first position of "," or ";" where both depths are 0, or -1.
inline int FindListSeparator(std::string_view text, const FunctionTable& functions) {
  for (DepthScanner s(text, functions); !s.done(); s.advance())
    if (s.atDepthZero() && (s.current() == ',' || s.current() == ';')) return s.position();
  return -1;
}

}  // namespace kv
