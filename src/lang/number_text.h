// Text forms of numbers: the display form set by DECIMALS and NUMBERWIDTH, and the
// 20-decimal literal form that operator results pass through.
#pragma once
#include <cmath>
#include <cstdint>

#include "core/kstring.h"
#include "lang/conversions.h"
#include "lang/print_format.h"
#include "lang/results.h"

namespace kv {

class CommandTable;

// Decimal integer right-aligned in the number width.
void FormatInteger(const PrintFormat& format, int32_t value, KString& out);
// The length of that text, without writing it.
int IntegerTextLength(const PrintFormat& format, int32_t value);
// Fixed-point with the set decimals (a half rounding away from zero), right-aligned in the
// number width.
void FormatFloat(const PrintFormat& format, double value, KString& out);
// The text form of a value by its type tag, as @STR$ and the number results give it: a
// float (tag 4) in fixed-point, every other tag its integer.
void FormatValueText(const PrintFormat& format, Type type, int32_t integer, double real, KString& out);
// The literal text of an operator result: fixed-point with 20 decimals, or the exponent
// form from 10^36 on.
void FormatOperationText(double value, KString& out);
// The same text, and the value it stands for, read back from the text: the round trip that
// OperationResultValue computes without it.
double FormatOperationResult(double value, KString& out);
// The value an operator result's literal text stands for, computed without the text:
// unchanged for 1e-4 <= |v| < 1e36; below, on the 1e-20 grid (halves away from zero,
// then the nearest double; below 5e-21 it is 0); 15 significant digits from 1e36; -0 is 0.
double OperationResultValueOutside(double value);  // for the values outside that first range
// The magnitudes whose values pass unchanged (NaN fails both comparisons, 0 lies outside).
inline bool PassesUnchanged(double magnitude) { return magnitude >= 1e-4 && magnitude < 1e36; }
inline double OperationResultValue(double value) {
  const double magnitude = std::fabs(value);
  if (PassesUnchanged(magnitude)) return value;
  return magnitude != 0 ? OperationResultValueOutside(value) : 0.0;  // 0 as often as a comparison fails
}

// The registers an operator result leaves: read back from its literal text, type tag 4,
// the text itself made only when it is read.
inline void SetOperationRegisters(Results& r, double value) {
  r.setOperationText(value);
  r.real = OperationResultValue(value);
  r.integer = r.integer2 = TruncateToInteger(r.real);
  r.type = Type::Float;
}

// The same for a comparison's result, 1 or 0, which reads back as it is.
inline void SetTruthRegisters(Results& r, double truth) {
  r.setOperationText(truth);
  r.real = truth;
  r.integer = r.integer2 = static_cast<int32_t>(truth);
  r.type = Type::Float;
}

void RegisterNumberTextCommands(CommandTable& table);

}  // namespace kv
