// The conversion takes the platform's strtod result as a first guess and then settles the
// rounding exactly: the decimal value is compared with the midpoints between neighbouring
// doubles in big-integer arithmetic (fixed buffers, no allocation).
#include "db/decimal.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kv::db {

namespace {

constexpr int kMaxDigits = 255;
constexpr int kWords = 200;  // 6400 bits: enough for every value a double can round to

// An unsigned integer in 32-bit words, lowest first. The top used word is never zero and zero
// itself has n_ == 0; Compare relies on this when it decides by word count alone.
class BigNum {
 public:
  explicit BigNum(uint64_t v) {
    w_[0] = static_cast<uint32_t>(v);
    w_[1] = static_cast<uint32_t>(v >> 32);
    n_ = w_[1] ? 2 : (w_[0] ? 1 : 0);
  }
  bool overflow() const { return overflow_; }

  void mulAdd(uint32_t m, uint32_t add) {
    uint64_t carry = add;
    for (int i = 0; i < n_; ++i) {
      uint64_t v = static_cast<uint64_t>(w_[i]) * m + carry;
      w_[i] = static_cast<uint32_t>(v);
      carry = v >> 32;
    }
    if (carry) push(static_cast<uint32_t>(carry));
  }
  void mulPow5(int e) {
    // 5^13 is the largest power of five that fits 32 bits. For e = 30 this runs twice and leaves
    // 4, so 625 finishes the product.
    for (; e >= 13; e -= 13) mulAdd(1220703125u, 0);  // 5^13
    static const uint32_t kSmall[13] = {1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125, 9765625,
                                        48828125, 244140625};
    if (e > 0) mulAdd(kSmall[e], 0);
  }
  void shiftLeft(int bits) {
    if (n_ == 0 || bits <= 0) return;
    int words = bits / 32, rest = bits % 32;
    // The extra word is room for the bits pushed out at the top. On overflow the number stays
    // unshifted, so its value must not be used once the flag is set.
    if (n_ + words + 1 > kWords) {
      overflow_ = true;
      return;
    }
    uint32_t top = 0;
    // A shift by a full 32 bits is undefined, so whole-word shifts skip this block.
    if (rest) {
      top = w_[n_ - 1] >> (32 - rest);
      for (int i = n_ - 1; i > 0; --i) w_[i] = w_[i] << rest | w_[i - 1] >> (32 - rest);
      w_[0] <<= rest;
    }
    std::memmove(w_ + words, w_, sizeof(uint32_t) * static_cast<size_t>(n_));
    std::memset(w_, 0, sizeof(uint32_t) * static_cast<size_t>(words));
    n_ += words;
    if (top) push(top);
  }
  friend int Compare(const BigNum& a, const BigNum& b) {
    if (a.n_ != b.n_) return a.n_ < b.n_ ? -1 : 1;
    for (int i = a.n_ - 1; i >= 0; --i)
      if (a.w_[i] != b.w_[i]) return a.w_[i] < b.w_[i] ? -1 : 1;
    return 0;
  }

 private:
  void push(uint32_t v) {
    if (n_ == kWords) {
      overflow_ = true;
      return;
    }
    w_[n_++] = v;
  }
  uint32_t w_[kWords] = {};
  int n_ = 0;
  bool overflow_ = false;
};

// A decimal value: significant digits (no leading or trailing zeros) times 10^exponent.
struct Decimal {
  char digits[kMaxDigits + 1];
  int count = 0;
  int exponent = 0;
  bool negative = false;

  // Zeros before the first significant digit are not stored, but after the point they still lower
  // the exponent: 0.05 becomes digit 5 with exponent -2.
  void addDigit(char c, bool fraction) {
    if (fraction) --exponent;
    if (count == 0 && c == '0') return;
    if (count < kMaxDigits) {
      digits[count++] = c;
    } else if (!fraction) {
      ++exponent;  // beyond any text the runtime holds; kept for safety
    }
  }
  void normalize() {
    while (count > 0 && digits[count - 1] == '0') {
      --count;
      ++exponent;
    }
  }
};

// The sign of (decimal - m * 2^e2), or 2 when it cannot be told.
int CompareWithBinary(const Decimal& x, uint64_t m, int e2) {
  // Since 10^e is 5^e * 2^e, negative powers move to the other side and both sides stay integers;
  // the common power of two is dropped to keep them short. For 0.5 against 1 * 2^-1, left is 5,
  // right is 1 * 5, and the result is 0.
  BigNum left(0);
  for (int i = 0; i < x.count; ++i) left.mulAdd(10, static_cast<uint32_t>(x.digits[i] - '0'));
  BigNum right(m);
  int e10 = x.exponent;
  int left2 = e10 >= 0 ? e10 : 0, right2 = e2 + (e10 < 0 ? -e10 : 0);
  int common = left2 < right2 ? left2 : right2;
  left2 -= common;
  right2 -= common;
  if (e10 >= 0) left.mulPow5(e10); else right.mulPow5(-e10);
  left.shiftLeft(left2);
  right.shiftLeft(right2);
  if (left.overflow() || right.overflow()) return 2;
  return Compare(left, right);
}

// A positive finite double as mant * 2^exp; the next double up lies 2^exp above it.
void Decompose(double d, uint64_t* mant, int* exp) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  int biased = static_cast<int>(bits >> 52);
  uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  *mant = biased == 0 ? fraction : fraction | uint64_t{1} << 52;
  *exp = biased == 0 ? -1074 : biased - 1075;
}

double ToDouble(Decimal& x) {
  x.normalize();
  if (x.count == 0) return 0.0;
  // The value lies below 10^magnitude: 123.45 is 12345 with exponent -2, giving 3. Beyond these
  // limits the result is certainly infinity or zero, and the big integers stay bounded.
  int magnitude = x.count + x.exponent;  // digits before the decimal point
  if (magnitude > 310) return HUGE_VAL;
  if (magnitude < -330) return 0.0;
  char text[kMaxDigits + 16];
  std::memcpy(text, x.digits, static_cast<size_t>(x.count));
  std::snprintf(text + x.count, 16, "e%d", x.exponent);
  double d = std::strtod(text, nullptr);
  for (int round = 0; round < 8 && std::isfinite(d); ++round) {
    uint64_t mant;
    int exp;
    Decompose(d, &mant, &exp);
    // The midpoint above d is (2 * mant + 1) * 2^(exp - 1). A tie goes up, not to even:
    // 9007199254740993 lies midway between ...992 and ...994 and yields ...994.
    int up = CompareWithBinary(x, 2 * mant + 1, exp - 1);
    if (up == 2) break;
    if (up >= 0) {  // above the midpoint to the next double, or exactly on it
      d = std::nextafter(d, HUGE_VAL);
      continue;
    }
    if (d > 0) {
      double below = std::nextafter(d, 0.0);
      // The lower midpoint uses the exponent of the neighbour below, because the spacing halves
      // beneath a power of two. A tie must not step down here, or the loop would swing between the
      // two neighbours.
      Decompose(below, &mant, &exp);
      if (CompareWithBinary(x, 2 * mant + 1, exp - 1) < 0) {
        d = below;
        continue;
      }
    }
    break;
  }
  return d;
}

// Rounding sees only the magnitude, so negative ties move away from zero; a negative zero comes
// back as plain 0.
double Signed(Decimal& x) {
  double d = ToDouble(x);
  return x.negative && d != 0 ? -d : d;
}

}  // namespace

// Signs and points are accepted anywhere after the leading blanks, and the last sign counts, so
// 12- is -12. Text without digits gives 0 and true; a blank after the number gives false.
bool ParseKeyNumber(std::string_view text, double* value) {
  *value = 0;
  Decimal x;
  bool inExponent = false, fraction = false, exponentNegative = false;
  int exponent = 0;
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      if (inExponent) {
        if (exponent < 100000) exponent = exponent * 10 + (c - '0');
      } else {
        x.addDigit(c, fraction);
      }
    } else if (c == '.') {
      fraction = true;
    } else if (c == 'E' || c == 'e') {
      inExponent = true;
    } else if (c == '+' || c == '-') {
      (inExponent ? exponentNegative : x.negative) = c == '-';
    } else {
      return false;
    }
  }
  x.exponent += exponentNegative ? -exponent : exponent;
  *value = Signed(x);
  return true;
}

bool ParseDecimalNumber(std::string_view text, double* value) {
  *value = 0;
  Decimal x;
  size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ') ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) x.negative = text[i++] == '-';
  int mantissaDigits = 0;
  bool fraction = false;
  for (; i < n; ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      x.addDigit(c, fraction);
      ++mantissaDigits;
    } else if (c == '.' && !fraction) {
      fraction = true;
    } else {
      break;
    }
  }
  // Counted apart from x.count, which ignores leading zeros: 0 is a number, while a lone point or
  // sign is not.
  if (mantissaDigits == 0) return false;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int exponent = 0, exponentDigits = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i, ++exponentDigits)
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
    if (exponentDigits == 0) return false;
    x.exponent += negative ? -exponent : exponent;
  }
  // Anything left over is refused, even a trailing blank, which is why NumberGetN trims the field
  // first.
  if (i != n) return false;
  *value = Signed(x);
  return true;
}

}  // namespace kv::db
