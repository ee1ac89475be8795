// The infix operations on numbers.
#include "lang/operators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace kv {

namespace {

// MOD computes whole numbers without fmod where that is exact: the same bits as fmod of
// the truncated operands, the sign of a zero included, and fmod itself beyond 2^53.
TEST(Operators, ModIsTheRemainderOfTheTruncatedOperands) {
  const double cases[][2] = {{7, 2},     {-7, 2},   {7, -2},   {-4, 2},           {0, 3},
                             {-0.5, 3},  {5.9, 2.5}, {-5.9, -2.5}, {2147483647, -1}, {9007199254740991.0, 10},
                             {-9007199254740991.0, 7}, {9007199254740992.0, 10}, {-1e300, 7}, {1e18, 1e300},
                             // the edges of the 32-bit range: -2^31 and 2^31 go the 64-bit way
                             {-2147483648.0, -1}, {-2147483647, -1}, {2147483648.0, 7}, {-2147483647, 2147483647},
                             {5, -2147483648.0}, {-6, 3},
                             // fractions truncated inside and at the edge of the range
                             {7.9, 2.9}, {-7.9, 2.9}, {-0.0, 5}, {2147483647.5, 2}, {-2147483648.5, 3}};
  for (const auto& c : cases) {
    ArithmeticFault fault = ArithmeticFault::None;
    const double got = ApplyOperator(Operator::Mod, c[0], c[1], &fault);
    const double want = std::fmod(std::trunc(c[0]), std::trunc(c[1]));
    EXPECT_EQ(fault, ArithmeticFault::None);
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << c[0] << " MOD " << c[1] << ": " << got << " " << want;
  }
  // A divisor that truncates to 0 is a division by zero.
  for (const double divisor : {0.0, -0.0, 0.5, -0.9}) {
    ArithmeticFault fault = ArithmeticFault::None;
    EXPECT_EQ(ApplyOperator(Operator::Mod, 5, divisor, &fault), 0);
    EXPECT_EQ(fault, ArithmeticFault::DivisionByZero) << divisor;
  }
}

// The comparisons give 1 or 0 by the order of their sides; sides neither less nor greater
// than each other count as equal, so a NaN equals everything and -0 equals 0.
TEST(Operators, ComparisonsFollowTheOrderOfTheSides) {
  const double nan = std::nan("");
  const double values[] = {-1.5, -0.0, 0.0, 2, 1e300, nan};
  const struct {
    Operator op;
    bool less, equal, greater;
  } comparisons[] = {{Operator::Less, true, false, false},        {Operator::LessEqual, true, true, false},
                     {Operator::Equal, false, true, false},       {Operator::NotEqual, true, false, true},
                     {Operator::GreaterEqual, false, true, true}, {Operator::Greater, false, false, true}};
  for (const auto& c : comparisons)
    for (double l : values)
      for (double r : values) {
        const bool equal = !(l < r) && !(l > r);
        const double want = l < r ? c.less : equal ? c.equal : c.greater;
        ArithmeticFault fault = ArithmeticFault::None;
        EXPECT_EQ(ApplyOperator(c.op, l, r, &fault), want) << static_cast<int>(c.op) << " " << l << " " << r;
        EXPECT_EQ(ApplyOtherOperator(c.op, l, r, &fault), want) << static_cast<int>(c.op) << " " << l << " " << r;
        EXPECT_EQ(fault, ArithmeticFault::None);
      }
}

}  // namespace

}  // namespace kv
