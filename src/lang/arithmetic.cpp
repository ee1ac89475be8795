/*
 * Computes number, bit and comparison results from operands that are already evaluated, without
 * touching the runtime. Arithmetic and number comparisons first pass the floats through ToReal48.
 * Integer sums, differences and products go through U and Wrap so that overflow wraps, and a zero
 * divisor travels back to the caller as an ErrorResult.
 */
#include "lang/arithmetic.h"

#include <cstring>

#include "lang/real48.h"

namespace kv {

namespace {

constexpr int kDivisionByZero = 201;

// 32-bit two's complement arithmetic without signed overflow.
int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }
// Unsigned overflow is defined in C++, signed overflow is not: 2147483647 + 1 formed here comes
// back through Wrap as -2147483648.
uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }

// The quotient truncated toward zero; INT32_MIN / -1 wraps to INT32_MIN like the other
// 32-bit operations instead of trapping.
int32_t Quotient(int32_t a, int32_t b) { return b == -1 ? Wrap(0u - U(a)) : a / b; }
// INT32_MIN % -1 is undefined in C++, and dividing by -1 leaves no remainder anyway. Otherwise the
// sign follows the dividend: -7 by 3 gives -1.
int32_t Remainder(int32_t a, int32_t b) { return b == -1 ? 0 : a % b; }

NumericResult Truth(bool value, Type type) { return IntegerResult(value ? 1 : 0, type); }

}  // namespace

NumericResult Arithmetic(ArithmeticOp op, Operand a, Operand b) {
  const double ar = ToReal48(a.real);
  const double br = ToReal48(b.real);
  NumericResult r;
  r.type = Type::Float;
  switch (op) {
    case ArithmeticOp::Add:
      r.integer = Wrap(U(a.integer) + U(b.integer));
      r.real = ar + br;
      break;
    case ArithmeticOp::Sub:
      r.integer = Wrap(U(a.integer) - U(b.integer));
      r.real = ar - br;
      break;
    case ArithmeticOp::Mul:
      r.integer = Wrap(U(a.integer) * U(b.integer));
      r.real = ar * br;
      break;
    case ArithmeticOp::Div:
      if (br == 0) return ErrorResult(kDivisionByZero);
      // The zero test above looks at the real only. For a divisor with real 0.5 and integer 0, the
      // integer side becomes 0 while the real side still divides: 7 by 0.5 gives 14.
      r.integer = b.integer != 0 ? Quotient(a.integer, b.integer) : 0;
      r.real = ar / br;
      break;
  }
  return r;
}

NumericResult IntegerDivide(int32_t a, int32_t b) {
  if (b == 0) return ErrorResult(kDivisionByZero);
  return IntegerResult(Quotient(a, b), Type::Long);
}

NumericResult Modulo(int32_t a, int32_t b) {
  if (b == 0) return ErrorResult(kDivisionByZero);
  return IntegerResult(Remainder(a, b), Type::Float);
}

NumericResult Bitwise(BitOp op, int32_t a, int32_t b) {
  switch (op) {
    case BitOp::And: return IntegerResult(a & b, Type::Long);
    case BitOp::Or: return IntegerResult(a | b, Type::Float);
    case BitOp::Xor: return IntegerResult(a ^ b, Type::Float);
  }
  return {};
}

NumericResult LogicalNot(int32_t a) { return Truth(a == 0, Type::Long); }

// Bit numbers outside 0..31 name no bit of a 32-bit value: @TESTBIT reports it as clear
// and @SETBIT leaves the value unchanged.
NumericResult TestBit(int32_t value, int32_t bit) {
  if (bit < 0 || bit > 31) return Truth(false, Type::Integer);
  return Truth(((U(value) >> bit) & 1u) != 0, Type::Integer);
}

NumericResult SetBit(int32_t value, int32_t bit, int32_t flag) {
  if (bit < 0 || bit > 31) return IntegerResult(value, Type::Integer);
  const uint32_t mask = 1u << bit;
  // A flag of 0 or below clears the bit: value 5 with bit 0 and flag 0 gives 4; with bit 1 and
  // flag 1 it gives 7.
  return IntegerResult(Wrap(flag > 0 ? (U(value) | mask) : (U(value) & ~mask)), Type::Integer);
}

NumericResult CompareNumbers(Comparison how, Operand a, Operand b) {
  // Both sides are converted before the subtraction, so values that become the same six-byte real
  // compare as equal.
  const double d = ToReal48(a.real) - ToReal48(b.real);
  switch (how) {
    case Comparison::NotEqual: return Truth(d != 0, Type::Integer);
    case Comparison::Equal: return Truth(d == 0, Type::Integer);
    case Comparison::Greater: return Truth(d > 0, Type::Integer);
    case Comparison::Less: return Truth(d < 0, Type::Integer);
  }
  return {};
}

NumericResult CompareTexts(Comparison how, const KString& s, const KString& t) {
  const int common = s.size() < t.size() ? s.size() : t.size();
  int order = common ? std::memcmp(s.data(), t.data(), static_cast<size_t>(common)) : 0;  // unsigned bytes
  // When the common part is equal the length decides: AB against ABC gives 2 - 3 = -1 and is less.
  // Two empty texts give 0.
  if (order == 0) order = s.size() - t.size();
  switch (how) {
    case Comparison::NotEqual: return Truth(order != 0, Type::Integer);
    case Comparison::Equal: return Truth(order == 0, Type::Integer);
    case Comparison::Greater: return Truth(order > 0, Type::Integer);
    case Comparison::Less: return Truth(order < 0, Type::Integer);
  }
  return {};
}

}  // namespace kv
