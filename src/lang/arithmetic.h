// The arithmetic, bit, comparison and logic functions (@ADD ... @GT$). Each takes the
// integer and float results of its already evaluated arguments; integer and float results
// are computed separately, the float side through six-byte reals.
#pragma once
#include <cstdint>

#include "core/kstring.h"
#include "lang/numeric_result.h"

namespace kv {

// One evaluated argument: its integer result and its float result.
struct Operand {
  int32_t integer = 0;
  double real = 0;
};

enum class ArithmeticOp { Add, Sub, Mul, Div };
// @ADD, @SUB, @MUL, @DIV: integer side in 32 bits with wrap-around, float side on the
// six-byte reals of both operands; @DIV by a six-byte 0 raises 201.
NumericResult Arithmetic(ArithmeticOp op, Operand a, Operand b);

// @INTDIV and @MOD on the integer results; a divisor of 0 raises 201.
NumericResult IntegerDivide(int32_t a, int32_t b);
NumericResult Modulo(int32_t a, int32_t b);

enum class BitOp { And, Or, Xor };
NumericResult Bitwise(BitOp op, int32_t a, int32_t b);
NumericResult LogicalNot(int32_t a);
NumericResult TestBit(int32_t value, int32_t bit);
NumericResult SetBit(int32_t value, int32_t bit, int32_t flag);

enum class Comparison { NotEqual, Equal, Greater, Less };
// @NEQU, @EQU, @GT, @LT: the sign of the difference of the six-byte reals.
NumericResult CompareNumbers(Comparison how, Operand a, Operand b);
// @NEQU$, @EQU$, @GT$, @LT$: byte-wise on unsigned bytes, a proper prefix is smaller.
NumericResult CompareTexts(Comparison how, const KString& s, const KString& t);

}  // namespace kv
