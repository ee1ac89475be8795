#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "lang/real48.h"

namespace kv {

TEST(Real48, RoundsToFortyBitsWithHalvesAwayFromZero) {
  struct Case {
    double in, out;
  } cases[] = {
      {1 + std::ldexp(1, -41), 1},                        // below half of the last bit
      {1 + std::ldexp(1, -40), 1 + std::ldexp(1, -39)},   // exactly half: away from zero
      {-(1 + std::ldexp(1, -40)), -(1 + std::ldexp(1, -39))},
      {1 + 3 * std::ldexp(1, -41), 1 + std::ldexp(1, -39)},
      {2 - std::ldexp(1, -41), 2},                         // the carry moves into the exponent
      {0.1, 0x1.999999999ap-4},
      {1.0 / 3, 0x1.5555555556p-2},
      {12345.678, 0x1.81cd6c8b44p+13},
      {1.0000000000001, 1},
      {2147483647, 2147483647},
      {0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ToReal48(c.in), c.out) << std::hexfloat << c.in;
}

TEST(Real48, MagnitudesBelowTwoToMinus128BecomeZero) {
  EXPECT_EQ(ToReal48(std::ldexp(1, -128)), std::ldexp(1, -128));
  EXPECT_EQ(ToReal48(std::ldexp(1.5, -128)), std::ldexp(1.5, -128));
  EXPECT_EQ(ToReal48(std::ldexp(1 - std::ldexp(1, -45), -128)), 0);  // would round up, but is below
  EXPECT_EQ(ToReal48(std::ldexp(1, -129)), 0);
  EXPECT_EQ(ToReal48(-1e-50), 0);
  EXPECT_EQ(ToReal48(DBL_MIN / 4), 0);  // subnormal
}

TEST(Real48, ValuesBeyondTheExponentRangeKeepSixBytePrecision) {
  EXPECT_EQ(ToReal48(1e300 * (1 + std::ldexp(1, -45))), ToReal48(1e300));
  EXPECT_NEAR(ToReal48(1e300), 1e300, 1e300 * 1e-12);
  EXPECT_EQ(ToReal48(DBL_MAX), DBL_MAX);  // rounding up would leave the double range
  EXPECT_TRUE(std::isinf(ToReal48(-INFINITY)));
  EXPECT_TRUE(std::isnan(ToReal48(NAN)));
}

}  // namespace kv
