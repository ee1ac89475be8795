/*
 * Calls the numeric functions directly and checks the error, real, integer and type of what they
 * return, without any expression text. One test walks the function table instead and compares the
 * two ways it offers to compute a float function. The random tests depend on the order of their
 * draws, since every draw changes the generator's seed. Only the RANDOMIZE test runs a program
 * line through a Runtime.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lang/functions.h"
#include "lang/math.h"
#include "lang/random.h"
#include "run_fixture.h"
#include "sys/local_time.h"

namespace kv {

TEST(Math, DomainTestsRaise200) {
  // A negative base fails even where a real root exists, as with -8 and 1/3. The last group has
  // valid arguments but results too large for a double: 1e200 squared would be 1e400.
  const NumericResult failing[] = {
      NaturalLog(0), NaturalLog(-1), DecimalLog(0), SquareRoot(-1), Power(0, 2), Power(-8, 1.0 / 3),
      Cotangent(0),
      // beyond the double range
      Exponential(1000), Square(1e200), Power(10, 400),
  };
  for (const NumericResult& r : failing) EXPECT_EQ(r.error, 200);
}

TEST(Math, ValuesAndIntegerResults) {
  // Integers are truncated from the computed real, not the ideal one: the tangent of pi/4 comes
  // out just below 1, so its integer is 0 although the real passes as 1. Sine and cosine give 0
  // once the angle reaches 2^63 in size. The absolute value of -2^31 keeps a negative integer,
  // because 2^31 has no 32-bit form; its real is right.
  struct Case {
    const char* what;
    NumericResult r;
    double real;
    int32_t integer;
    Type type;
  } cases[] = {
      {"@INT(-2.7)", IntegerPart(-2.7), -2, -2, Type::Long},
      {"@INT(3e9)", IntegerPart(3e9), 0, 0, Type::Long},
      {"@SQR(-3)", Square(-3), 9, 9, Type::Float},
      {"@SQRT(2.25)", SquareRoot(2.25), 1.5, 1, Type::Float},
      {"@LOG(1000)", DecimalLog(1000), 3, 3, Type::Float},
      {"@LN(e)", NaturalLog(std::exp(1.0)), 1, 1, Type::Float},
      {"@POWER(2, 10)", Power(2, 10), 1024, 1024, Type::Float},
      {"@EXP(0)", Exponential(0), 1, 1, Type::Float},
      {"@PI", Pi(), 3.141592653589793, 3, Type::Float},
      {"@ARCTAN(1)", ArcTangent(1), M_PI / 4, 0, Type::Float},
      {"@TAN(pi/4)", Tangent(M_PI / 4), 1, 0, Type::Float},
      {"@COT(pi/4)", Cotangent(M_PI / 4), 1, 1, Type::Float},
      {"@COS(2^63)", Cosine(9223372036854775808.0), 0, 0, Type::Float},
      {"@SIN(-2^63)", Sine(-9223372036854775808.0), 0, 0, Type::Float},
      {"@COS(0)", Cosine(0), 1, 1, Type::Float},
      {"@ABS(-2.5)", AbsoluteValue({-2, -2.5}), 2.5, 2, Type::Float},
      {"@ABS(-2^31)", AbsoluteValue({-2147483647 - 1, -2147483648.0}), 2147483648.0, -2147483647 - 1, Type::Float},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.r.error, 0) << c.what;
    EXPECT_NEAR(c.r.real, c.real, 1e-12) << c.what;
    EXPECT_EQ(c.r.integer, c.integer) << c.what;
    EXPECT_EQ(c.r.type, c.type) << c.what;
  }
  EXPECT_EQ(Tangent(1e19).error, 200);  // the cosine of such angles counts as 0
}

// Every float function of the table reads the same as an operand: the float register its
// result settles (an integer result gives its integer), and no finite number where the
// result raises an error or is no finite number itself.
TEST(Math, OperandValuesAgreeWithTheResults) {
  FunctionTable table;
  RegisterAllFunctions(table);
  // Chosen for the edges: both zeros for the sign, 710 just past the largest exponent @EXP can
  // take, 1e200 whose square overflows, 3e9 outside 32 bits, and 2^63 where the angle functions
  // change.
  const double arguments[] = {0, -0.0, 1, -1, 0.5, -2.7, 2.25, M_PI / 2, M_PI, 1e-300, 710, 1e200,
                              3e9, -3e9, 9223372036854775808.0, -1e300};
  int functions = 0;
  for (int code = 0; code < 256; ++code) {
    const FloatOperation operation = table.floatOperation(static_cast<uint8_t>(code));
    if (operation == nullptr) continue;
    ++functions;
    const FloatValue value = table.floatValue(static_cast<uint8_t>(code));
    // A code with a float operation must also have the operand form, or the call below would go
    // through a null pointer.
    ASSERT_NE(value, nullptr) << code;
    for (const double x : arguments) {
      const NumericResult r = operation(x);
      const double settled = r.type == Type::Integer || r.type == Type::Long ? r.integer : r.real;
      const double v = value(x);
      // The operand form returns a bare double with no room for an error number, so a failure can
      // show only as infinity or NaN.
      if (r.error != 0 || !std::isfinite(settled)) {
        EXPECT_FALSE(std::isfinite(v)) << code << " " << x;
      } else {
        // 0.0 and -0.0 compare equal, so the sign needs its own check. An integer result of 0
        // settles as +0.0, even for the argument -0.0.
        EXPECT_EQ(std::signbit(v), std::signbit(settled)) << code << " " << x;
        EXPECT_EQ(v, settled) << code << " " << x;
      }
    }
  }
  // Without this the test would pass on a table that holds no float function at all.
  EXPECT_GT(functions, 0);
}

TEST(Math, RoundGoesThroughSixByteRealsAndTruncatesTowardZero) {
  // 0.125 to two places is 12.5 + 0.5 = 13, hence 0.13. The last row scales by 10^400, which no
  // real here can hold, and the value comes back unchanged.
  struct Case {
    double x, n, expected;
  } cases[] = {
      {2.5, 0, 3},       {-2.5, 0, -2},     {-2.6, 0, -2},      {-2.4, 0, -1},   {2.4, 0, 2},
      {1234.5678, 2, 1234.57}, {-1234.5678, 2, -1234.56}, {1234, -2, 1200}, {0.125, 2, 0.13},
      {1e-50, 2, 0},     {5, -50, 0},       {1.5, 400, 1.5},
  };
  for (const Case& c : cases) {
    NumericResult r = RoundTo(c.x, c.n);
    // The tolerance is relative, so where 0 is expected it is 0 too and the result must match
    // exactly.
    EXPECT_NEAR(r.real, c.expected, std::fabs(c.expected) * 1e-11) << c.x << " to " << c.n;
    EXPECT_EQ(r.integer, static_cast<int32_t>(r.real)) << c.x;
    EXPECT_EQ(r.type, Type::Float);
  }
}

TEST(Math, RandomSequenceFromSeedZeroIsFixed) {
  RandomGenerator g;
  const int32_t expected[] = {0, 3, 86, 20, 27, 67};
  for (int32_t e : expected) EXPECT_EQ(NextRandom(g, 100), e);
  // A fresh generator starts from seed zero again, so its first draw is 0 even with a limit of
  // 1000000. The seed checked below belongs to exactly these three draws.
  RandomGenerator h;
  EXPECT_EQ(NextRandom(h, 1000000), 0);
  EXPECT_EQ(NextRandom(h, 2147483647), 67387906);
  EXPECT_EQ(NextRandom(h, 6), 5);
  EXPECT_EQ(h.seed, 3698175007u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(NextRandom(h, 1), 0);
  const uint32_t before = h.seed;
  EXPECT_EQ(NextRandom(h, 0), 0);
  EXPECT_EQ(NextRandom(h, -5), 0);
  EXPECT_NE(h.seed, before);  // still advances
  // The given milliseconds become the seed unchanged; 43200000 is noon.
  Randomize(h, 43200000);
  EXPECT_EQ(h.seed, 43200000u);
}

TEST(Math, RandomizeSeedsFromTheUtcClock) {
  Runtime rt;
  // The clock is read on both sides of the run, so the seed must lie between the two readings. If
  // midnight falls between them, the second is smaller and only the upper limit of a day can be
  // checked.
  const uint32_t before = sys::UtcMillisecondsSinceMidnight();
  EXPECT_EQ(test::RunLines(rt, {test::Line("\xBC")}).exitCode, 0);
  const uint32_t after = sys::UtcMillisecondsSinceMidnight();
  if (after >= before) {  // not across midnight
    EXPECT_GE(rt.random.seed, before);
    EXPECT_LE(rt.random.seed, after);
  }
  EXPECT_LT(rt.random.seed, 86400000u);
}

TEST(Math, ColourValuesLimitComponentsFromAbove) {
  EXPECT_EQ(ColourValue(255, 0, 0, true).integer, 255);
  EXPECT_EQ(ColourValue(255, 0, 0, false).integer, 31);
  EXPECT_EQ(ColourValue(1, 2, 3, false).integer, 1 + 2 * 32 + 3 * 1024);
  EXPECT_EQ(ColourValue(1, 2, 300, true).integer, 1 + 2 * 256 + 255 * 65536);
  EXPECT_EQ(ColourValue(-1, 0, 0, false).integer, -1);  // no lower limit
  // The real carries the same packed number as the integer: 31 * 1024 = 31744.
  EXPECT_EQ(ColourValue(0, 0, 31, false).real, 31744);
  EXPECT_EQ(ColourValue(0, 0, 0, false).type, Type::Integer);
}

}  // namespace kv
