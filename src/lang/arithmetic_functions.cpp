// The handlers of the arithmetic, bit, comparison and logic functions and of @IF. Every
// argument is read in mode 0; the computing is done by lang/arithmetic.
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/arithmetic.h"
#include "lang/function_results.h"
#include "lang/functions.h"

namespace kv {

namespace {

// @ADD ... @DIV: integer and float results of both operands.
template <ArithmeticOp op>
void ArithmeticFunction(Runtime& rt) {
  const Operand a = OperandArgument(rt, ',');
  const Operand b = OperandArgument(rt, ')');
  ReturnChecked(rt, Arithmetic(op, a, b));
}

template <Comparison how>
void CompareNumbersFunction(Runtime& rt) {
  const Operand a = OperandArgument(rt, ',');
  const Operand b = OperandArgument(rt, ')');
  ReturnNumber(rt, CompareNumbers(how, a, b));
}

// Numbers given to the string comparisons are compared by their text form.
template <Comparison how>
void CompareTextsFunction(Runtime& rt) {
  const KString s = TextArgument(rt, ',');
  const KString t = TextArgument(rt, ')');
  ReturnNumber(rt, CompareTexts(how, s, t));
}

using IntegerOperation = NumericResult (*)(int32_t, int32_t);

// @INTDIV, @MOD, @AND, @OR, @XOR, @TESTBIT: two integer results.
template <IntegerOperation operation>
void IntegerFunction(Runtime& rt) {
  const int32_t a = IntegerArgument(rt, ',');
  const int32_t b = IntegerArgument(rt, ')');
  ReturnChecked(rt, operation(a, b));
}

template <BitOp op>
NumericResult BitOperation(int32_t a, int32_t b) {
  return Bitwise(op, a, b);
}

void NotFunction(Runtime& rt) { ReturnNumber(rt, LogicalNot(IntegerArgument(rt, ')'))); }

void SetBitFunction(Runtime& rt) {
  const int32_t value = IntegerArgument(rt, ',');
  const int32_t bit = IntegerArgument(rt, ',');
  const int32_t flag = IntegerArgument(rt, ')');
  ReturnNumber(rt, SetBit(value, bit, flag));
}

// Only the chosen expression is evaluated; the other is skipped up to its delimiter, so
// its calls and their side effects (and errors) do not happen. The registers are those
// of the chosen expression.
void IfFunction(Runtime& rt) {
  if (IntegerArgument(rt, ',') != 0) {
    Evaluate(rt, ',', kAnyType);
    SkipArgument(rt, ')');
  } else {
    SkipArgument(rt, ',');
    Evaluate(rt, ')', kAnyType);
  }
}

const FunctionEntry kArithmeticFunctions[] = {
    {Code(Fn::kADD), ArithmeticFunction<ArithmeticOp::Add>},
    {Code(Fn::kSUB), ArithmeticFunction<ArithmeticOp::Sub>},
    {Code(Fn::kMUL), ArithmeticFunction<ArithmeticOp::Mul>},
    {Code(Fn::kDIV), ArithmeticFunction<ArithmeticOp::Div>},
    {Code(Fn::kINTDIV), IntegerFunction<IntegerDivide>},
    {Code(Fn::kMOD), IntegerFunction<Modulo>},
    {Code(Fn::kAND), IntegerFunction<BitOperation<BitOp::And>>},
    {Code(Fn::kOR), IntegerFunction<BitOperation<BitOp::Or>>},
    {Code(Fn::kXOR), IntegerFunction<BitOperation<BitOp::Xor>>},
    {Code(Fn::kNOT), NotFunction},
    {Code(Fn::kTESTBIT), IntegerFunction<TestBit>},
    {Code(Fn::kSETBIT), SetBitFunction},
    {Code(Fn::kNEQU), CompareNumbersFunction<Comparison::NotEqual>},
    {Code(Fn::kEQU), CompareNumbersFunction<Comparison::Equal>},
    {Code(Fn::kGT), CompareNumbersFunction<Comparison::Greater>},
    {Code(Fn::kLT), CompareNumbersFunction<Comparison::Less>},
    {Code(Fn::kEQU_S), CompareTextsFunction<Comparison::Equal>},
    {Code(Fn::kNEQU_S), CompareTextsFunction<Comparison::NotEqual>},
    {Code(Fn::kLT_S), CompareTextsFunction<Comparison::Less>},
    {Code(Fn::kGT_S), CompareTextsFunction<Comparison::Greater>},
    {Code(Fn::kIF), IfFunction},
};

}  // namespace

void RegisterArithmeticFunctions(FunctionTable& table) { table.add(kArithmeticFunctions); }

}  // namespace kv
