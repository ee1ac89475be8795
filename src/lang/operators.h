// Infix operators: finding where an operand splits, and the operation on its two sides.
#pragma once
#include <cmath>
#include <cstdint>
#include <string_view>

#include "core/kstring.h"
#include "lang/functions.h"
#include "lang/results.h"

namespace kv {

struct Runtime;

enum class Operator : uint8_t {
  None,
  NotEqual, GreaterEqual, LessEqual,  // group 1, the loosest
  Equal, Greater, Less,               // group 2
  Minus, Plus, Or,                    // group 3
  Mod, IntDivide, Divide, Multiply, And,  // group 4
  Power,                              // group 5
};

struct OperatorSplit {
  Operator op = Operator::None;
  int position = 0;  // index of the operator's first byte
  int length = 0;    // 1, or 2 for <> >= <= and the 0x15 pairs of MOD, AND, OR
  bool found() const { return op != Operator::None; }
};

// The operator search: up to the first ":" at depth 0, for each group from the loosest,
// the rightmost operator at depth 0 that is not directly preceded by one of
// * - / + \ ^ , ; > < = : . ( [ ; an operator at the first position does not split.
OperatorSplit FindOperator(std::string_view text, const FunctionTable& functions);

// The comparisons: = <> < > <= >=.
constexpr bool IsComparison(Operator op) {
  return op == Operator::NotEqual || op == Operator::GreaterEqual || op == Operator::LessEqual ||
         op == Operator::Equal || op == Operator::Greater || op == Operator::Less;
}

// What keeps an arithmetic operation from having a value: error 201 or error 200.
enum class ArithmeticFault : uint8_t { None, DivisionByZero, InvalidValue };

// A comparison's result (1 or 0) from the order of its sides: -1, 0 or 1. Two sides
// neither less nor greater than each other (a NaN among them) count as equal.
inline int CompareOrder(double l, double r) { return l < r ? -1 : l > r ? 1 : 0; }
inline double Compare(Operator op, int order) {
  switch (op) {
    case Operator::NotEqual: return order != 0;
    case Operator::GreaterEqual: return order >= 0;
    case Operator::LessEqual: return order <= 0;
    case Operator::Equal: return order == 0;
    case Operator::Greater: return order > 0;
    default: return order < 0;
  }
}

// The operation on two numeric values (a comparison, AND and OR give 1 or 0); with a
// fault the result is 0. The result may lie beyond the double range. Those that can
// neither fail nor need more than a few instructions are done where they are used.
double ApplyOtherOperator(Operator op, double l, double r, ArithmeticFault* fault);

// MOD on two sides inside (-2^31, 2^31), where truncating toward zero is the conversion to
// 32 bits: the 32-bit remainder (its sign the dividend's, also for a zero). The open range
// leaves out INT32_MIN % -1; the divisor must not truncate to 0.
inline bool InsideWord(double v) { return v > -2147483648.0 && v < 2147483648.0; }
inline bool WordRemainderFits(double l, double r) {
  return InsideWord(l) && InsideWord(r) && static_cast<int32_t>(r) != 0;
}
inline double WordRemainder(double l, double r) {
  const double m = static_cast<double>(static_cast<int32_t>(l) % static_cast<int32_t>(r));
  return m != 0 ? m : std::copysign(0.0, l);
}

[[gnu::always_inline]] inline double ApplyOperator(Operator op, double l, double r, ArithmeticFault* fault) {
  switch (op) {
    case Operator::Plus: return l + r;
    case Operator::Minus: return l - r;
    case Operator::Multiply: return l * r;
    // The comparisons as Compare(op, CompareOrder(l, r)) gives them, in one step each.
    case Operator::NotEqual: return l < r || l > r;
    case Operator::GreaterEqual: return !(l < r);
    case Operator::LessEqual: return !(l > r);
    case Operator::Equal: return !(l < r) && !(l > r);
    case Operator::Greater: return l > r;
    case Operator::Less: return l < r;
    case Operator::Divide: return r != 0 ? l / r : ApplyOtherOperator(op, l, r, fault);
    case Operator::Mod: return WordRemainderFits(l, r) ? WordRemainder(l, r) : ApplyOtherOperator(op, l, r, fault);
    default: return ApplyOtherOperator(op, l, r, fault);
  }
}

// The left side of an operation, as the operation keeps it while the right side is
// evaluated: its type tag, its numeric value (the float result, or the integer result when
// the float result is 0) and, for a string, its text (no other text takes part).
struct LeftOperand {
  Type type = Type::None;
  double value = 0;
  KString text;
};
LeftOperand TakeLeftOperand(const Results& r);

// The left side ends at this separator, which replaces the operator.
constexpr char kSeparator = '|';
// The operand with its operator replaced by the separator: the text the two sides are read from.
void JoinAtSeparator(const KString& operand, const OperatorSplit& split, KString& out);

// The operation on the left side and the right side (in the result registers): a number
// as its 20-decimal literal (type tag 4), a string as a string literal read in `mode`;
// errors 216, 200, 201.
void CombineOperands(Runtime& rt, Operator op, const LeftOperand& left, int mode);

// Evaluates `operand` split at `split` and classifies the result: a number as its
// 20-decimal literal (type tag 4), a string as a string literal read in `mode`.
void EvaluateOperation(Runtime& rt, const KString& operand, const OperatorSplit& split, int mode);

}  // namespace kv
