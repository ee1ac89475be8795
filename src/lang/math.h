// The mathematical functions: transcendental functions with their domain tests, rounding
// through six-byte reals, colour values. Unless stated, the integer result is the float
// result truncated toward zero and the type tag is 4.
#pragma once
#include <cstdint>

#include "lang/arithmetic.h"
#include "lang/numeric_result.h"

namespace kv {

NumericResult AbsoluteValue(Operand x);  // @ABS: the integer side is |integer| (-2^31 stays)
NumericResult Cosine(double x);          // 0 when |x| >= 2^63
NumericResult Sine(double x);
NumericResult Exponential(double x);
NumericResult NaturalLog(double x);      // x <= 0 raises 200
NumericResult DecimalLog(double x);      // x <= 0 raises 200
NumericResult Square(double x);
NumericResult SquareRoot(double x);      // x < 0 raises 200
NumericResult ArcTangent(double x);
NumericResult Tangent(double x);         // cos x = 0 raises 200
NumericResult Cotangent(double x);       // sin x = 0 raises 200
NumericResult Power(double x, double y);  // e^(y ln x); x <= 0 raises 200
NumericResult Pi();
NumericResult IntegerPart(double x);     // @INT: type tag 3
// @ROUND: x rounded to n decimals (n may be negative) through six-byte reals, a half
// rounding up: 2.5 gives 3, -2.5 gives -2, -2.6 gives -3.
NumericResult RoundTo(double x, double n);
// @RGB: components limited to 255 (true colour) or 31 from above only.
NumericResult ColourValue(int32_t r, int32_t g, int32_t b, bool trueColour);

// The functions of one argument above as an operand reads them: the value of the float
// register their result gives (@INT's integer); where they raise an error, no finite number.
double CosineValue(double x);
double SineValue(double x);
double ExponentialValue(double x);
double NaturalLogValue(double x);
double DecimalLogValue(double x);
double SquareValue(double x);
double SquareRootValue(double x);
double ArcTangentValue(double x);
double TangentValue(double x);
double CotangentValue(double x);
double IntegerPartValue(double x);

}  // namespace kv
