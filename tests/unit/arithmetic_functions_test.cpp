// The arithmetic, comparison and logic functions called through the evaluator: arguments,
// the separate integer and float results, type tags and errors.
#include "call_fixture.h"

namespace kv::test {

using ArithmeticFunctions = CallTest;

TEST_F(ArithmeticFunctions, IntegerAndFloatResultsAndTypeTags) {
  Expect({
      // The integer result is computed from the integer results, not from the float one.
      {At(Fn::kADD) + "2.5, 2.5)", Type::Float, 4, 5, "5.000000"},
      {At(Fn::kADD) + "2147483647, 1)", Type::Float, -2147483647 - 1, 2147483648.0},
      {At(Fn::kSUB) + "1, 3)", Type::Float, -2, -2},
      {At(Fn::kMUL) + "65536, 65537)", Type::Float, 65536, 4295032832.0},
      {At(Fn::kDIV) + "7, 2)", Type::Float, 3, 3.5},
      {At(Fn::kDIV) + "7, 0.5)", Type::Float, 0, 14},
      {At(Fn::kINTDIV) + "-7, 2)", Type::Long, -3, -3, "-3"},
      {At(Fn::kMOD) + "-7, 2)", Type::Float, -1, -1},
      {At(Fn::kMOD) + "7, -2)", Type::Float, 1, 1},
      {At(Fn::kAND) + "12, 10)", Type::Long, 8, 8, "8"},
      {At(Fn::kOR) + "12, 10)", Type::Float, 14, 14, "14.000000"},
      {At(Fn::kXOR) + "12, 10)", Type::Float, 6, 6},
      {At(Fn::kNOT) + "0)", Type::Long, 1, 1},
      {At(Fn::kNOT) + "-5)", Type::Long, 0, 0},
      {At(Fn::kTESTBIT) + "-1, 31)", Type::Integer, 1, 1},
      {At(Fn::kSETBIT) + "0, 31, 1)", Type::Integer, -2147483647 - 1, -2147483648.0},
      {At(Fn::kSETBIT) + "7, 1, 0)", Type::Integer, 5, 5},
      // Arguments may be calls themselves.
      {At(Fn::kADD) + At(Fn::kMUL) + "2, 3), " + At(Fn::kNOT) + "0))", Type::Float, 7, 7},
  });
}

TEST_F(ArithmeticFunctions, ComparisonsSeeSixBytePrecisionAndStringOrder) {
  Expect({
      {At(Fn::kEQU) + "1, 1.0000000000001)", Type::Integer, 1, 1},
      {At(Fn::kNEQU) + "1, 1.0000000000001)", Type::Integer, 0, 0},
      {At(Fn::kEQU) + "1, 1.000000001)", Type::Integer, 0, 0},
      {At(Fn::kGT) + "2, 1)", Type::Integer, 1, 1},
      {At(Fn::kLT) + "2, 1)", Type::Integer, 0, 0},
      {At(Fn::kLT_S) + "\"ab\", \"abc\")", Type::Integer, 1, 1},
      {At(Fn::kGT_S) + "\"b\", \"abc\")", Type::Integer, 1, 1},
      {At(Fn::kGT_S) + "\"\xE4\", \"z\")", Type::Integer, 1, 1},  // unsigned bytes
      {At(Fn::kEQU_S) + "\"a\", \"a\")", Type::Integer, 1, 1},
      {At(Fn::kNEQU_S) + "\"a\", \"A\")", Type::Integer, 1, 1},
      // Numbers are compared by their text: 1 and 1.0 are different texts.
      {At(Fn::kEQU_S) + "1, 1.0)", Type::Integer, 0, 0},
  });
}

TEST_F(ArithmeticFunctions, IfEvaluatesOnlyTheChosenExpression) {
  Expect({
      {At(Fn::kIF) + "1, \"x\", \"y\")", Type::String, 0, 0, "x"},
      {At(Fn::kIF) + "0, \"x\", \"y\")", Type::String, 0, 0, "y"},
      {At(Fn::kIF) + "0.5, 1, 2)", Type::Long, 2, 2},  // the condition is taken as an integer
      // The other expression would raise 201 if it were evaluated.
      {At(Fn::kIF) + "0, " + At(Fn::kDIV) + "1, 0), 7)", Type::Long, 7, 7},
      {At(Fn::kIF) + "1, 7, " + At(Fn::kDIV) + "1, 0))", Type::Long, 7, 7},
      // As the first argument of another call, with a call in the skipped part.
      {At(Fn::kADD) + At(Fn::kIF) + "1, 2, " + At(Fn::kRND) + "9)), 1)", Type::Float, 3, 3},
  });
  EXPECT_EQ(rt->random.seed, 0u);  // @RND was skipped every time
  ASSERT_TRUE(Eval(At(Fn::kIF) + "0, 1, " + At(Fn::kRND) + "9))", ' ', kAnyType, false));
  EXPECT_NE(rt->random.seed, 0u);
}

TEST_F(ArithmeticFunctions, InOperatorExpressionsTheResultBecomesAFloat) {
  Expect({{At(Fn::kAND) + "12, 10)*2", Type::Float, 16, 16},
          {"1+" + At(Fn::kADD) + "2.5, 2.5)", Type::Float, 6, 6}},
         true);
}

TEST_F(ArithmeticFunctions, Errors) {
  ExpectErrors({
      {At(Fn::kDIV) + "1, 0)", 201},
      {At(Fn::kDIV) + "1, 1E-50)", 201},  // a divisor of 0 as a six-byte real
      {At(Fn::kINTDIV) + "7, 0.5)", 201},  // the integer divisor is 0
      {At(Fn::kMOD) + "7, 0)", 201},
      {At(Fn::kIF) + "1, 7)", 212},  // the skipped expression has no ")"
      {At(Fn::kADD) + "1)", 212},
  });
}

}  // namespace kv::test
