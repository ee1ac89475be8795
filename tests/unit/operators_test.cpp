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
                             {5, -2147483648.0}, {-6, 3}};
  for (const auto& c : cases) {
    ArithmeticFault fault = ArithmeticFault::None;
    const double got = ApplyOperator(Operator::Mod, c[0], c[1], &fault);
    const double want = std::fmod(std::trunc(c[0]), std::trunc(c[1]));
    EXPECT_EQ(fault, ArithmeticFault::None);
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << c[0] << " MOD " << c[1] << ": " << got << " " << want;
  }
}

}  // namespace

}  // namespace kv
