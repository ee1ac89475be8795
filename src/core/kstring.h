// The one string type of the language: at most 255 bytes, length-prefixed, inline.
// Every value, register, argument text and line uses it; cutting at 255 happens here.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kv {

class KString {
 public:
  static constexpr int kMax = 255;

  KString() { buf_[0] = 0; }
  // Copies only the bytes in use: strings are copied often, and most are short.
  KString(const KString& other) { copy(other); }
  KString& operator=(const KString& other) {
    copy(other);
    return *this;
  }
  KString(const char* s) { assign(s, std::strlen(s)); }  // NOLINT: implicit by design
  KString(std::string_view s) { assign(s.data(), s.size()); }  // NOLINT

  int size() const { return len_; }
  bool empty() const { return len_ == 0; }
  const char* data() const { return buf_; }
  char* data() { return buf_; }
  const char* c_str() const { return buf_; }
  uint8_t byte(int i) const { return static_cast<uint8_t>(buf_[i]); }
  char operator[](int i) const { return buf_[i]; }
  std::string_view view() const { return std::string_view(buf_, len_); }
  std::string str() const { return std::string(buf_, len_); }

  void clear() { len_ = 0; buf_[0] = 0; }
  void assign(const char* s, size_t n) {
    if (n > kMax) n = kMax;
    CopyBytes(buf_, s, n);
    setLength(static_cast<int>(n));
  }
  void assign(std::string_view s) { assign(s.data(), s.size()); }
  KString& append(const char* s, size_t n) {
    size_t room = static_cast<size_t>(kMax - len_);
    if (n > room) n = room;
    CopyBytes(buf_ + len_, s, n);
    setLength(len_ + static_cast<int>(n));
    return *this;
  }
  KString& append(std::string_view s) { return append(s.data(), s.size()); }
  KString& append(char c) { return append(&c, 1); }
  // Removes the first n bytes (all of them when n exceeds the length).
  void eraseFront(int n) {
    if (n >= len_) { clear(); return; }
    if (n <= 0) return;
    std::memmove(buf_, buf_ + n, static_cast<size_t>(len_ - n));
    setLength(len_ - n);
  }
  void truncate(int n) {
    if (n < len_) setLength(n < 0 ? 0 : n);
  }
  // Direct write access for code that fills the buffer itself.
  void setLength(int n) {
    len_ = static_cast<uint8_t>(n);
    buf_[n] = 0;
  }

  friend bool operator==(const KString& a, const KString& b) { return a.view() == b.view(); }
  friend bool operator==(const KString& a, std::string_view b) { return a.view() == b; }

 private:
  // A few bytes (a letter, a digit, a literal's digits) are quicker copied one by one than
  // by a call; they go front to back, which stays right when `from` lies inside this string.
  static void CopyBytes(char* to, const char* from, size_t n) {
    if (n <= 4) {
      for (size_t i = 0; i < n; ++i) to[i] = from[i];
    } else {
      std::memmove(to, from, n);
    }
  }

  // A short text goes with its terminating zero in one block of fixed size, which both
  // buffers hold whatever their lengths: a few moves instead of a call.
  static constexpr int kBlock = 32;
  void copy(const KString& other) {
    if (other.len_ < kBlock) {
      std::memmove(buf_, other.buf_, kBlock);
      len_ = other.len_;
    } else {
      assign(other.buf_, other.len_);
    }
  }

  uint8_t len_ = 0;
  char buf_[kMax + 1];
};

}  // namespace kv
