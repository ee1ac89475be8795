#include "lang/format.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "lang/decimal_digits.h"

namespace kv {

namespace {

constexpr int kGeneralDigits = 15;
constexpr int kMaxExponentDigits = 4;

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Up to three sections separated by ";" outside quotes; a fourth and later are ignored.
int SplitSections(std::string_view picture, std::string_view (&sections)[3]) {
  int count = 0;
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i <= picture.size() && count < 3; ++i) {
    const char c = i < picture.size() ? picture[i] : ';';
    if (quote) {
      if (c == quote) quote = 0;
      if (i < picture.size()) continue;
    } else if (IsQuote(c)) {
      quote = c;
      continue;
    }
    if (c == ';') {
      sections[count++] = picture.substr(start, i - start);
      start = i + 1;
    }
  }
  return count;
}

// An exponent marker at position i: E or e, a sign, at least one 0. Returns the number of
// 0s it takes (at most four), or 0 when there is none.
int ExponentZeros(std::string_view s, size_t i) {
  if (i + 2 >= s.size() || (s[i] != 'E' && s[i] != 'e') || (s[i + 1] != '+' && s[i + 1] != '-')) return 0;
  int zeros = 0;
  while (zeros < kMaxExponentDigits && i + 2 + zeros < s.size() && s[i + 2 + zeros] == '0') ++zeros;
  return zeros;
}

// What one section asks for.
struct Picture {
  int intPositions = 0;  // digit positions before the point
  int firstZero = -1;    // index of the first 0 among them, -1 for none
  int places = 0;        // digit positions after the point
  int minPlaces = 0;     // places up to and including the last 0 after the point
  bool thousands = false;
  bool scientific = false;
  int exponentDigits = 0;
};

Picture Analyse(std::string_view s) {
  Picture p;
  bool afterPoint = false;
  char quote = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (IsQuote(c)) {
      quote = c;
    } else if (c == '0' || c == '#') {
      if (afterPoint) {
        ++p.places;
        if (c == '0') p.minPlaces = p.places;
      } else {
        if (c == '0' && p.firstZero < 0) p.firstZero = p.intPositions;
        ++p.intPositions;
      }
    } else if (c == '.') {
      afterPoint = true;
    } else if (c == ',') {
      p.thousands = true;
    } else if (int zeros = ExponentZeros(s, i)) {
      p.scientific = true;
      p.exponentDigits = zeros;
      break;  // digit positions after the exponent are not used
    }
  }
  return p;
}

// The digits a section shows: integer digits (no leading zeros), decimals (trailing zeros
// beyond the last 0 position dropped), and the exponent in scientific notation.
struct Number {
  DecimalDigits digits;
  int intCount = 0;     // digits[0..intCount) stand before the point
  int fracCount = 0;    // digits[intCount..intCount + fracCount) after it
  int exponent = 0;
};

void Prepare(double ax, const Picture& p, Number& n) {
  DecimalDigits& d = n.digits;
  if (p.scientific) {
    SignificantDigits(ax, p.intPositions + p.places, d);
    n.intCount = p.intPositions < d.count ? p.intPositions : d.count;
    n.exponent = ax == 0 ? 0 : d.exponent - (p.intPositions - 1);
  } else {
    FixedDigits(ax, p.places, d);
    n.intCount = d.exponent;
    if (n.intCount == 1 && d.digits[0] == '0') {  // no integer digits below 1
      for (int i = 1; i < d.count; ++i) d.digits[i - 1] = d.digits[i];
      --d.count;
      n.intCount = 0;
    }
  }
  n.fracCount = d.count - n.intCount < p.places ? d.count - n.intCount : p.places;
  while (n.fracCount > p.minPlaces && d.digits[n.intCount + n.fracCount - 1] == '0') --n.fracCount;
}

class Writer {
 public:
  Writer(const Picture& p, const Number& n, const sys::NumberSeparators& sep) : p_(p), n_(n), sep_(sep) {}

  void literal(char c) { out_.append(c); }

  // The integer digit position k (from the left): the digits that do not fit the
  // positions all come out at the first one.
  void intPosition(int k) {
    const int fromRight = p_.intPositions - 1 - k;
    if (k == 0) {
      for (int i = 0; i < n_.intCount - p_.intPositions; ++i) digit(n_.digits.digits[i], n_.intCount - 1 - i);
    }
    if (fromRight < n_.intCount) {
      digit(n_.digits.digits[n_.intCount - 1 - fromRight], fromRight);
    } else if (p_.firstZero >= 0 && k >= p_.firstZero) {
      digit('0', fromRight);
    }
  }

  // The decimal point; without integer positions the integer digits come out here.
  void point() {
    if (p_.intPositions == 0) {
      for (int i = 0; i < n_.intCount; ++i) digit(n_.digits.digits[i], n_.intCount - 1 - i);
    }
    if (n_.fracCount > 0 && sep_.decimal) out_.append(sep_.decimal);
  }

  void place(int j) {
    if (j < n_.fracCount) out_.append(n_.digits.digits[n_.intCount + j]);
  }

  void exponent(char letter, char sign) {
    out_.append(letter);
    if (n_.exponent < 0) {
      out_.append('-');
    } else if (sign == '+') {
      out_.append('+');
    }
    char text[8];
    int len = 0;
    for (int e = n_.exponent < 0 ? -n_.exponent : n_.exponent; e > 0 || len == 0; e /= 10) text[len++] = '0' + e % 10;
    for (int i = len; i < p_.exponentDigits; ++i) out_.append('0');
    while (len > 0) out_.append(text[--len]);
  }

  const KString& text() const { return out_; }

 private:
  // One integer digit, fromRight places before the point, with the thousand separator
  // that follows it.
  void digit(char c, int fromRight) {
    out_.append(c);
    if (p_.thousands && sep_.thousand && fromRight > 0 && fromRight % 3 == 0) out_.append(sep_.thousand);
  }

  const Picture& p_;
  const Number& n_;
  const sys::NumberSeparators& sep_;
  KString out_;
};

KString Render(std::string_view s, double x, bool minus, const sys::NumberSeparators& sep) {
  const Picture p = Analyse(s);
  Number n;
  Prepare(std::fabs(x), p, n);
  Writer w(p, n, sep);
  if (minus) w.literal('-');
  int k = 0, j = 0;
  bool afterPoint = false, afterExponent = false;
  char quote = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (quote) {
      if (c == quote) {
        quote = 0;
      } else {
        w.literal(c);
      }
      continue;
    }
    if (IsQuote(c)) {
      quote = c;
    } else if (afterExponent) {
      if (c != '0' && c != '#' && c != '.' && c != ',') w.literal(c);
    } else if (c == '0' || c == '#') {
      if (afterPoint) {
        w.place(j++);
      } else {
        w.intPosition(k++);
      }
    } else if (c == '.') {
      if (!afterPoint) w.point();
      afterPoint = true;
    } else if (c == ',') {
      // requests thousand separators; writes nothing itself
    } else if (int zeros = p.scientific ? ExponentZeros(s, i) : 0) {
      if (!afterPoint) w.point();  // the decimals of the mantissa come before the exponent
      afterPoint = true;
      w.exponent(c, s[i + 1]);
      i += 1 + static_cast<size_t>(zeros);
      afterExponent = true;
    } else {
      w.literal(c);
    }
  }
  return w.text();
}

}  // namespace

KString GeneralNumberText(double x, const sys::NumberSeparators& sep) {
  KString out;
  if (!std::isfinite(x)) return KString(std::isnan(x) ? "NAN" : (x < 0 ? "-INF" : "INF"));
  if (x == 0) return KString("0");
  DecimalDigits d;
  SignificantDigits(x, kGeneralDigits, d);
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  if (x < 0) out.append('-');
  if (d.exponent < -5 || d.exponent >= kGeneralDigits) {
    out.append(d.digits[0]);
    if (d.count > 1) out.append(sep.decimal).append(d.digits + 1, static_cast<size_t>(d.count - 1));
    out.append('E');
    char text[8];
    std::snprintf(text, sizeof text, "%d", d.exponent);
    out.append(std::string_view(text));
  } else if (d.exponent < 0) {
    out.append('0').append(sep.decimal);
    for (int i = -1; i > d.exponent; --i) out.append('0');
    out.append(d.digits, static_cast<size_t>(d.count));
  } else {
    for (int i = 0; i <= d.exponent || i < d.count; ++i) {
      if (i == d.exponent + 1) out.append(sep.decimal);
      out.append(i < d.count ? d.digits[i] : '0');
    }
  }
  return out;
}

KString FormatNumber(const KString& picture, double x, const sys::NumberSeparators& separators) {
  std::string_view sections[3];
  const int count = SplitSections(picture.view(), sections);
  auto given = [&](int i) { return i < count && !sections[i].empty(); };
  if (!std::isfinite(x) || (!given(0) && (x == 0 ? !given(2) : (x > 0 || !given(1))))) {
    return GeneralNumberText(x, separators);
  }
  if (x > 0) return Render(sections[0], x, false, separators);
  if (x < 0) return given(1) ? Render(sections[1], x, false, separators) : Render(sections[0], x, true, separators);
  return Render(sections[given(2) ? 2 : 0], x, false, separators);
}

}  // namespace kv
