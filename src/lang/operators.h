// Infix operators: finding where an operand splits, and the operation on its two sides.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/kstring.h"
#include "lang/functions.h"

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

// Evaluates `operand` split at `split` and classifies the result: a number as its
// 20-decimal literal (type tag 4), a string as a string literal read in `mode`.
void EvaluateOperation(Runtime& rt, const KString& operand, const OperatorSplit& split, int mode);

}  // namespace kv
