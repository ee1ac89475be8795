/*
 * Calls the arithmetic, bit and comparison functions directly, without the evaluator. An operand
 * carries an integer and a float value side by side, and a result carries both again together with
 * a type and an error number. The tests check that the two values are computed independently, that
 * division by zero comes back as an error number, and that floats are first reduced to six-byte
 * precision. The extremes of the 32-bit range are covered as well.
 */
#include <gtest/gtest.h>

#include "lang/arithmetic.h"

namespace kv {

namespace {

Operand Int(int32_t v) { return {v, static_cast<double>(v)}; }
// A float argument: its integer result is the truncation.
Operand Real(double v) { return {static_cast<int32_t>(v), v}; }

// The error is checked too, since a failed operation would otherwise show only as odd values. The
// label names the row in the output.
void ExpectResult(const NumericResult& r, int32_t integer, double real, Type type, const char* what) {
  EXPECT_EQ(r.error, 0) << what;
  EXPECT_EQ(r.integer, integer) << what;
  EXPECT_DOUBLE_EQ(r.real, real) << what;
  EXPECT_EQ(r.type, type) << what;
}

}  // namespace

TEST(Arithmetic, IntegerAndFloatResultsAreComputedSeparately) {
  // In the first row the integers give 2 + 2 = 4 while the floats give 5. Dividing 7 by 0.5 has an
  // integer divisor of 0, yet only the float divisor decides about the error, so the integer
  // result is simply 0. In the last row 0.1 and 0.2 are rounded to six-byte reals before they are
  // added.
  struct Case {
    ArithmeticOp op;
    Operand a, b;
    int32_t integer;
    double real;
    const char* what;
  } cases[] = {
      {ArithmeticOp::Add, Real(2.5), Real(2.5), 4, 5, "@ADD(2.5, 2.5)"},
      {ArithmeticOp::Add, Int(2147483647), Int(1), -2147483647 - 1, 2147483648.0, "@ADD(2147483647, 1)"},
      {ArithmeticOp::Sub, Int(-2147483647 - 1), Int(1), 2147483647, -2147483649.0, "@SUB(-2^31, 1)"},
      {ArithmeticOp::Mul, Int(65536), Int(65537), 65536, 4295032832.0, "@MUL low 32 bits"},
      {ArithmeticOp::Div, Int(7), Int(2), 3, 3.5, "@DIV(7, 2)"},
      {ArithmeticOp::Div, Int(-7), Int(2), -3, -3.5, "@DIV(-7, 2)"},
      {ArithmeticOp::Div, Int(7), Real(0.5), 0, 14, "@DIV(7, 0.5)"},
      {ArithmeticOp::Div, Int(-2147483647 - 1), Int(-1), -2147483647 - 1, 2147483648.0, "@DIV(-2^31, -1)"},
      {ArithmeticOp::Add, Real(0.1), Real(0.2), 0, 0x1.999999999ap-4 + 0x1.999999999ap-3, "six-byte operands"},
  };
  for (const Case& c : cases) ExpectResult(Arithmetic(c.op, c.a, c.b), c.integer, c.real, Type::Float, c.what);
}

TEST(Arithmetic, DivisionByZeroRaises201) {
  EXPECT_EQ(Arithmetic(ArithmeticOp::Div, Int(1), Int(0)).error, 201);
  EXPECT_EQ(Arithmetic(ArithmeticOp::Div, Int(1), Real(1e-50)).error, 201);  // 0 as a six-byte real
  EXPECT_EQ(IntegerDivide(7, 0).error, 201);
  EXPECT_EQ(Modulo(7, 0).error, 201);
}

TEST(Arithmetic, IntegerDivisionModuloAndBits) {
  ExpectResult(IntegerDivide(-7, 2), -3, -3, Type::Long, "@INTDIV(-7, 2)");
  // The true quotient, 2^31, does not fit in 32 bits, and dividing directly would be undefined in
  // C++. The result wraps to -2^31 and the float follows the integer, unlike @DIV, whose float is
  // +2^31.
  ExpectResult(IntegerDivide(-2147483647 - 1, -1), -2147483647 - 1, -2147483648.0, Type::Long, "@INTDIV(-2^31, -1)");
  // The remainder takes the sign of the dividend: -7 gives -1 and 7 gives 1, whatever the
  // divisor's sign.
  ExpectResult(Modulo(-7, 2), -1, -1, Type::Float, "@MOD(-7, 2)");
  ExpectResult(Modulo(7, -2), 1, 1, Type::Float, "@MOD(7, -2)");
  ExpectResult(Modulo(-2147483647 - 1, -1), 0, 0, Type::Float, "@MOD(-2^31, -1)");
  ExpectResult(Bitwise(BitOp::And, 12, 10), 8, 8, Type::Long, "@AND");
  ExpectResult(Bitwise(BitOp::Or, 12, 10), 14, 14, Type::Float, "@OR");
  ExpectResult(Bitwise(BitOp::Xor, 12, 10), 6, 6, Type::Float, "@XOR");
  ExpectResult(LogicalNot(0), 1, 1, Type::Long, "@NOT(0)");
  ExpectResult(LogicalNot(-5), 0, 0, Type::Long, "@NOT(-5)");
  ExpectResult(TestBit(-1, 31), 1, 1, Type::Integer, "@TESTBIT(-1, 31)");
  ExpectResult(TestBit(4, 2), 1, 1, Type::Integer, "@TESTBIT(4, 2)");
  ExpectResult(TestBit(4, 1), 0, 0, Type::Integer, "@TESTBIT(4, 1)");
  // Bit numbers outside 0 to 31 are no error: testing one gives 0, and setting one leaves the
  // value as it was.
  ExpectResult(TestBit(-1, 32), 0, 0, Type::Integer, "@TESTBIT bit 32");
  ExpectResult(SetBit(0, 31, 1), -2147483647 - 1, -2147483648.0, Type::Integer, "@SETBIT(0, 31, 1)");
  ExpectResult(SetBit(7, 1, 0), 5, 5, Type::Integer, "@SETBIT(7, 1, 0)");
  ExpectResult(SetBit(7, 1, -1), 5, 5, Type::Integer, "@SETBIT flag -1 clears");
  ExpectResult(SetBit(7, -1, 1), 7, 7, Type::Integer, "@SETBIT bit -1");
}

TEST(Arithmetic, NumericComparisonsSeeSixBytePrecision) {
  // A six-byte real near 1 has steps of about 1.8E-12, so a difference of 1E-13 vanishes and one
  // of 1E-9 stays. 1E-40 is below its range and becomes 0.
  struct Case {
    Comparison how;
    double a, b;
    int32_t expected;
  } cases[] = {
      {Comparison::Equal, 1, 1.0000000000001, 1},
      {Comparison::NotEqual, 1, 1.0000000000001, 0},
      {Comparison::Greater, 1.0000000000001, 1, 0},
      {Comparison::Equal, 1, 1.000000001, 0},
      {Comparison::Less, 1, 1.000000001, 1},
      {Comparison::Greater, -1, -2, 1},
      {Comparison::Equal, 1e-40, 0, 1},
  };
  for (const Case& c : cases) {
    // The integer parts of 1 and 1.000000001 are equal, so the comparison has to use the float
    // values.
    NumericResult r = CompareNumbers(c.how, Real(c.a), Real(c.b));
    EXPECT_EQ(r.integer, c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(r.type, Type::Integer);
  }
}

TEST(Arithmetic, TextComparisonsAreBytewiseWithPrefixesSmaller) {
  struct Case {
    Comparison how;
    const char *s, *t;
    int32_t expected;
  } cases[] = {
      {Comparison::Less, "ab", "abc", 1},  {Comparison::Greater, "b", "abc", 1},
      {Comparison::Equal, "ab", "ab", 1},  {Comparison::Equal, "ab", "ab ", 0},
      {Comparison::NotEqual, "", "", 0},   {Comparison::Greater, "\xE4", "z", 1},  // unsigned bytes
      {Comparison::Less, "", "a", 1},      {Comparison::Less, "B", "a", 1},
  };
  // The first differing byte decides before the length does, so "b" is greater than "abc". Case
  // counts: "B" (66) comes before "a" (97).
  for (const Case& c : cases) EXPECT_EQ(CompareTexts(c.how, c.s, c.t).integer, c.expected) << c.s << " / " << c.t;
}

}  // namespace kv
