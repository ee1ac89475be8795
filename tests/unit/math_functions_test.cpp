// The mathematical and query functions called through the evaluator.
#include <regex>

#include "call_fixture.h"

namespace kv::test {

using MathFunctions = CallTest;
using QueryFunctions = CallTest;

namespace {

// The expected integer is the real truncated toward zero, so 2.718 expects 2. The cast is defined
// only while that truncated value fits 32 bits, so larger reals need a case written out in full.
CallCase Real(std::string call, double value) {
  return {std::move(call), Type::Float, static_cast<int32_t>(value), value, nullptr};
}
// Holds a plain integer result with the same value as its real. The colour cases use it too, so
// the value is not limited to 0 and 1.
CallCase Truth(std::string call, int32_t value) {
  return {std::move(call), Type::Integer, value, static_cast<double>(value), nullptr};
}

}  // namespace

// The results cover both result types: @INT gives a Long, the others here a Float with a truncated
// integer beside it. 3000000000 is beyond the 32-bit range, so @INT gives 0 for it, while @LN of
// the same argument is an ordinary 21.82 with integer 21.
TEST_F(MathFunctions, ValuesIntegerResultsAndTypeTags) {
  Expect({
      Real(At(Fn::kABS) + "-2.5)", 2.5),
      Real(At(Fn::kCOS) + "0)", 1),
      Real(At(Fn::kSIN) + "0)", 0),
      Real(At(Fn::kEXP) + "1)", 2.718281828459045),
      Real(At(Fn::kLOG) + "1000)", 3),
      Real(At(Fn::kSQR) + "-3)", 9),
      Real(At(Fn::kSQRT) + "16)", 4),
      Real(At(Fn::kARCTAN) + "1)", 0.7853981633974483),
      Real(At(Fn::kTAN) + "0)", 0),
      Real(At(Fn::kPOWER) + "2, 10)", 1024),
      Real(At(Fn::kPI) + ")", 3.141592653589793),
      {At(Fn::kINT) + "-2.7)", Type::Long, -2, -2, "-2"},
      {At(Fn::kINT) + "3000000000.0)", Type::Long, 0, 0},
      {At(Fn::kLN) + "3000000000.0)", Type::Float, 21, 21.821878125614521},
  });
}

// Through six-byte reals, the product plus 0.5 truncated toward zero: negative values
// round differently from positive ones (-2.5 and -2.6 give -2, -2.4 gives -1).
TEST_F(MathFunctions, RoundOfPositiveAndNegativeValues) {
  // With two places, -1234.5678 becomes -123456.78, plus 0.5 is -123456.28, truncated -123456,
  // hence -1234.56 and not -1234.57.
  struct Case {
    const char* args;
    double value;
  } cases[] = {
      {"2.5, 0)", 3}, {"-2.5, 0)", -2}, {"-2.6, 0)", -2}, {"-2.4, 0)", -1}, {"1234, -2)", 1200},
      {"1234.5678, 2)", 1234.57}, {"-1234.5678, 2)", -1234.56},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Eval(At(Fn::kROUND) + c.args, ' ', kAnyType, false)) << LastBox();
    EXPECT_EQ(r().type, Type::Float);
    EXPECT_NEAR(r().real, c.value, 1e-9) << c.args;
    // Compared with the real actually returned, not with c.value: for "1234, -2)" the expected
    // value is 1200, but the real lies just below it and truncates to 1199.
    EXPECT_EQ(r().integer, static_cast<int32_t>(r().real)) << c.args;
  }
  // 10^-2 is no exact six-byte real: 1234 comes back as 1199.99999... with integer 1199.
  ASSERT_TRUE(Eval(At(Fn::kROUND) + "1234, -2)", ' ', kAnyType, false));
  EXPECT_EQ(r().integer, 1199);
}

TEST_F(MathFunctions, RandomSequenceFromSeedZeroAndRandomize) {
  // Each draw advances the seed, so these values hold only in this order and only if nothing has
  // drawn from the generator before.
  for (int32_t expected : {0, 3, 86, 20, 27, 67}) {
    ASSERT_TRUE(Eval(At(Fn::kRND) + "100)", ' ', kAnyType, false));
    EXPECT_EQ(r().type, Type::Float);
    EXPECT_EQ(r().integer, expected);
    EXPECT_EQ(r().real, expected);
  }
  ASSERT_TRUE(Run(Cmd::kRANDOMIZE, ""));
  // Copied before the next draw, because that draw changes it. @RND(1) can only give 0, so the
  // changed seed is what shows that the generator moved on.
  const uint32_t seed = rt->random.seed;
  EXPECT_LT(seed, 86400000u);  // milliseconds since midnight
  ASSERT_TRUE(Eval(At(Fn::kRND) + "1)", ' ', kAnyType, false));
  EXPECT_EQ(r().integer, 0);
  EXPECT_NE(rt->random.seed, seed);
}

// With the switch off, each component is limited to 31 and takes five bits: 1, 2, 3 gives 1 + 2*32
// + 3*1024. With it on, the limit is 255 and the steps are 256 and 65536, so 300 counts as 255.
// The first group relies on the switch being off at the start.
TEST_F(MathFunctions, RgbReadsTheTrueColourSwitch) {
  Expect({Truth(At(Fn::kRGB) + "255, 0, 0)", 31), Truth(At(Fn::kRGB) + "1, 2, 3)", 1 + 64 + 3072)});
  rt->drawing.trueColour = true;
  Expect({Truth(At(Fn::kRGB) + "255, 0, 0)", 255), Truth(At(Fn::kRGB) + "1, 2, 300)", 1 + 512 + 255 * 65536)});
}

TEST_F(MathFunctions, Errors) {
  // @POWER refuses the base 0 even with the exponent 2. For an argument of the wrong type, the
  // third member is the offending value as text.
  ExpectErrors({
      {At(Fn::kLN) + "0)", 200},
      {At(Fn::kLOG) + "-1)", 200},
      {At(Fn::kSQRT) + "-1)", 200},
      {At(Fn::kCOT) + "0)", 200},
      {At(Fn::kPOWER) + "0, 2)", 200},
      {At(Fn::kEXP) + "1000)", 200},  // beyond the double range
      {At(Fn::kRGB) + "\"a\", 0, 0)", 216, "a"},
  });
}

// The state is written straight into the event record, so no real input is needed. The mouse at
// (8, 13) lies on the corner of the first rectangle and counts as inside, so the bounds are
// inclusive. A menu value of -1 matches -1 but not 65535: the comparison is not reduced to 16
// bits.
TEST_F(QueryFunctions, InputStateOfTheEventRecord) {
  rt->events.waitKey = 'b';
  rt->events.mouseX = 8;
  rt->events.mouseY = 13;
  rt->events.menuValue = -1;
  rt->events.lastVirtualKey = 0x41;
  Expect({
      Truth(At(Fn::kKEYIN) + "\"abc\")", 1),
      Truth(At(Fn::kKEYIN) + "\"xyz\")", 0),
      Truth(At(Fn::kMOUSEIN) + "0, 0 - 8, 13)", 1),
      Truth(At(Fn::kMOUSEIN) + "9, 0 - 20, 20)", 0),
      Truth(At(Fn::kMOUSEINTEXT) + "2, 2 - 2, 2)", 1),  // pixel (8, 13) is row 2, column 2
      Truth(At(Fn::kMOUSEINTEXT) + "1, 1 - 1, 1)", 0),
      Truth(At(Fn::kISMENUITEM) + "-1)", 1),
      Truth(At(Fn::kISMENUITEM) + "65535)", 0),
      Truth(At(Fn::kISKEY) + "65)", 1),
  });
}

TEST_F(QueryFunctions, CommandLineParameters) {
  // Parameter 0 is the runtime's own name and does not come from this list; parameter n is entry n
  // - 1. With two entries, 3 is the first number out of range.
  rt->arguments = {"PROG.KVC", "zwei"};
  Expect({
      {At(Fn::kPAR_S) + "0)", Type::String, 0, 0, "kelvrun.exe"},
      {At(Fn::kPAR_S) + "1)", Type::String, 0, 0, "PROG.KVC"},
      {At(Fn::kPAR_S) + "2)", Type::String, 0, 0, "zwei"},
  });
  ExpectErrors({{At(Fn::kPAR_S) + "3)", 208}});
}

TEST_F(QueryFunctions, CurrentDriveAndUnknownDrives) {
  // "@" names the current drive. Its size depends on the machine, so only the type and the sign
  // are checked.
  ASSERT_TRUE(Eval(At(Fn::kDISKSIZE) + "\"@\")", ' ', kAnyType, false));
  EXPECT_EQ(r().type, Type::Long);
  EXPECT_GT(r().integer, 0);
  // An unknown drive is no error: the free space is -1 and the directory is empty. Only an
  // argument of the wrong type, as in the last case, raises one.
  Expect({{At(Fn::kDISKFREE) + "\"Q\")", Type::Long, -1, -1}, {At(Fn::kGETDIR_S) + "\"Q\")", Type::String, 0, 0, ""}});
  ASSERT_TRUE(Eval(At(Fn::kGETDIR_S) + "\"@\")", ' ', kAnyType, false));
  EXPECT_FALSE(r().text().empty());
  ExpectErrors({{At(Fn::kDISKFREE) + "3)", 216, "3"}});
}

}  // namespace kv::test
