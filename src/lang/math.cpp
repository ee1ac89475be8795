#include "lang/math.h"

#include <cmath>
#include <limits>

#include "lang/conversions.h"
#include "lang/real48.h"

namespace kv {

namespace {

constexpr int kInvalidValue = 200;
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// Results beyond the double range are no function value either: @EXP, @POWER, @SQR and
// the quotients of @TAN and @COT raise 200 for them instead of computing on with infinity.
NumericResult Checked(double v) { return std::isfinite(v) ? FloatResult(v) : ErrorResult(kInvalidValue); }

double Cos(double x) { return std::fabs(x) >= kTwoTo63 ? 0 : std::cos(x); }
double Sin(double x) { return std::fabs(x) >= kTwoTo63 ? 0 : std::sin(x); }

}  // namespace

NumericResult AbsoluteValue(Operand x) {
  NumericResult r = FloatResult(std::fabs(x.real));
  const uint32_t i = static_cast<uint32_t>(x.integer);
  r.integer = static_cast<int32_t>(x.integer < 0 ? 0u - i : i);
  return r;
}

NumericResult Cosine(double x) { return FloatResult(Cos(x)); }
NumericResult Sine(double x) { return FloatResult(Sin(x)); }
NumericResult Exponential(double x) { return Checked(std::exp(x)); }

NumericResult NaturalLog(double x) {
  if (!(x > 0)) return ErrorResult(kInvalidValue);
  return FloatResult(std::log(x));
}

NumericResult DecimalLog(double x) {
  if (!(x > 0)) return ErrorResult(kInvalidValue);
  // ln x / ln 10, correctly rounded: the quotient of the two rounded logarithms would give
  // 2.9999999999999996 for 1000, and 2 as its integer result.
  return FloatResult(std::log10(x));
}

NumericResult Square(double x) { return Checked(x * x); }

NumericResult SquareRoot(double x) {
  if (x < 0) return ErrorResult(kInvalidValue);
  return FloatResult(std::sqrt(x));
}

NumericResult ArcTangent(double x) { return FloatResult(std::atan(x)); }

NumericResult Tangent(double x) {
  const double c = Cos(x);
  if (c == 0) return ErrorResult(kInvalidValue);
  return Checked(Sin(x) / c);
}

NumericResult Cotangent(double x) {
  const double s = Sin(x);
  if (s == 0) return ErrorResult(kInvalidValue);
  return Checked(Cos(x) / s);
}

NumericResult Power(double x, double y) {
  if (!(x > 0)) return ErrorResult(kInvalidValue);
  return Checked(std::exp(y * std::log(x)));
}

NumericResult Pi() { return FloatResult(3.141592653589793); }

NumericResult IntegerPart(double x) { return IntegerResult(FloatResult(x).integer, Type::Long); }

// x * 10^n + 0.5 is truncated toward zero, so negative values round differently from
// positive ones (-2.5 and -2.6 give -2, -2.4 gives -1). Programs written for the language
// rely on this documented behaviour, so it is kept.
NumericResult RoundTo(double x, double n) {
  const double value = ToReal48(x);
  const double scale = ToReal48(std::exp(n * std::log(10.0)));
  if (scale == 0) return FloatResult(0);  // 10^n below the six-byte range: no digit is left
  if (!std::isfinite(value * scale)) return FloatResult(value);  // more places than a double has
  const double shifted = ToReal48(value * scale + 0.5);
  return FloatResult(std::trunc(shifted) / scale);
}

NumericResult ColourValue(int32_t r, int32_t g, int32_t b, bool trueColour) {
  const int32_t limit = trueColour ? 255 : 31;
  const uint32_t shift = trueColour ? 8 : 5;
  auto limited = [limit](int32_t v) { return static_cast<uint32_t>(v > limit ? limit : v); };
  // Negative components are used as they are, in 32-bit arithmetic.
  const uint32_t value = limited(r) + (limited(g) << shift) + (limited(b) << (2 * shift));
  return IntegerResult(static_cast<int32_t>(value), Type::Integer);
}

double CosineValue(double x) { return Cos(x); }
double SineValue(double x) { return Sin(x); }
double ExponentialValue(double x) { return std::exp(x); }
double NaturalLogValue(double x) { return x > 0 ? std::log(x) : kNoValue; }
double DecimalLogValue(double x) { return x > 0 ? std::log10(x) : kNoValue; }
double SquareValue(double x) { return x * x; }
double SquareRootValue(double x) { return x < 0 ? kNoValue : std::sqrt(x); }
double ArcTangentValue(double x) { return std::atan(x); }

double TangentValue(double x) {
  const double c = Cos(x);
  return c != 0 ? Sin(x) / c : kNoValue;
}

double CotangentValue(double x) {
  const double s = Sin(x);
  return s != 0 ? Cos(x) / s : kNoValue;
}

double IntegerPartValue(double x) { return TruncateToInteger(x); }

}  // namespace kv
