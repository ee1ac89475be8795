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

template <FloatOperation operation>
constexpr FunctionEntry FloatEntry(Fn f) {
  return {Code(f), FloatFunction<operation>, operation};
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
    FloatEntry<Cosine>(Fn::kCOS),
    FloatEntry<Sine>(Fn::kSIN),
    FloatEntry<Exponential>(Fn::kEXP),
    FloatEntry<NaturalLog>(Fn::kLN),
    FloatEntry<DecimalLog>(Fn::kLOG),
    FloatEntry<Square>(Fn::kSQR),
    FloatEntry<SquareRoot>(Fn::kSQRT),
    FloatEntry<ArcTangent>(Fn::kARCTAN),
    FloatEntry<Tangent>(Fn::kTAN),
    FloatEntry<Cotangent>(Fn::kCOT),
    {Code(Fn::kPOWER), PowerFunction},
    {Code(Fn::kPI), PiFunction},
    FloatEntry<IntegerPart>(Fn::kINT),
    {Code(Fn::kROUND), RoundFunction},
    {Code(Fn::kRND), RandomFunction},
    {Code(Fn::kRGB), RgbFunction},
};

}  // namespace

void RegisterMathFunctions(FunctionTable& table) { table.add(kMathFunctions); }

}  // namespace kv
