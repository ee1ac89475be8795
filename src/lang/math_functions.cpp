// The handlers of the mathematical functions: transcendental functions, rounding, random
// numbers and colour values (lang/math, lang/random). Arguments are read in mode 0,
// except the colour components of @RGB (mode 2).
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/function_results.h"
#include "lang/functions.h"
#include "lang/math.h"
#include "lang/random.h"

namespace kv {

namespace {

// @COS ... @INT: one float argument.
template <FloatOperation operation>
void FloatFunction(Runtime& rt) {
  ReturnChecked(rt, operation(FloatArgument(rt, ')')));
}

template <FloatOperation operation, FloatValue value>
constexpr FunctionEntry FloatEntry(Fn f) {
  return {Code(f), FloatFunction<operation>, operation, TextFunction::None, value};
}

void AbsFunction(Runtime& rt) { ReturnNumber(rt, AbsoluteValue(OperandArgument(rt, ')'))); }

void PowerFunction(Runtime& rt) {
  const double x = FloatArgument(rt, ',');
  ReturnChecked(rt, Power(x, FloatArgument(rt, ')')));
}

// No arguments: the call is "@", the code and ")".
void PiFunction(Runtime& rt) { ReturnNumber(rt, Pi()); }

void RoundFunction(Runtime& rt) {
  const double x = FloatArgument(rt, ',');
  ReturnNumber(rt, RoundTo(x, FloatArgument(rt, ')')));
}

// Type tag 4, the float result equal to the integer result.
void RandomFunction(Runtime& rt) {
  ReturnNumber(rt, IntegerResult(NextRandom(rt.random, IntegerArgument(rt, ')')), Type::Float));
}

void RgbFunction(Runtime& rt) {
  const int32_t r = ReadInt(rt, ',');
  const int32_t g = ReadInt(rt, ',');
  const int32_t b = ReadInt(rt, ')');
  ReturnNumber(rt, ColourValue(r, g, b, rt.drawing.trueColour));
}

const FunctionEntry kMathFunctions[] = {
    {Code(Fn::kABS), AbsFunction},
    FloatEntry<Cosine, CosineValue>(Fn::kCOS),
    FloatEntry<Sine, SineValue>(Fn::kSIN),
    FloatEntry<Exponential, ExponentialValue>(Fn::kEXP),
    FloatEntry<NaturalLog, NaturalLogValue>(Fn::kLN),
    FloatEntry<DecimalLog, DecimalLogValue>(Fn::kLOG),
    FloatEntry<Square, SquareValue>(Fn::kSQR),
    FloatEntry<SquareRoot, SquareRootValue>(Fn::kSQRT),
    FloatEntry<ArcTangent, ArcTangentValue>(Fn::kARCTAN),
    FloatEntry<Tangent, TangentValue>(Fn::kTAN),
    FloatEntry<Cotangent, CotangentValue>(Fn::kCOT),
    {Code(Fn::kPOWER), PowerFunction},
    {Code(Fn::kPI), PiFunction},
    FloatEntry<IntegerPart, IntegerPartValue>(Fn::kINT),
    {Code(Fn::kROUND), RoundFunction},
    {Code(Fn::kRND), RandomFunction},
    {Code(Fn::kRGB), RgbFunction},
};

}  // namespace

void RegisterMathFunctions(FunctionTable& table) { table.add(kMathFunctions); }

}  // namespace kv
