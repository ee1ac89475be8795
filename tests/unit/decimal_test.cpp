/*
 * Checks two readers of numeric text against tables of texts, each with the expected return value
 * and double. ParseKeyNumber is lenient: empty text is zero, a minus may follow the digits, and a
 * second point is skipped. ParseDecimalNumber refuses those forms. Both write zero to the output
 * when they refuse a text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "db/decimal.h"

namespace kv::db {

TEST(KeyNumber, TextsOfTheNumericKeyForm) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"", true, 0},
      {"     ", true, 0},
      {"   12.50", true, 12.5},
      {"5-", true, -5},
      {"1.2.3", true, 1.23},
      {"-1.5e2", true, -150},
      {"1E-2", true, 0.01},
      {"2e+3", true, 2000},
      {"e5", true, 0},
      {"-0", true, 0},
      {"20260131", true, 20260131.0},
      {"9007199254740993", true, 9007199254740994.0},  // halfway: away from zero
      {"-9007199254740993", true, -9007199254740994.0},
      {"9007199254740995", true, 9007199254740996.0},  // halfway, and nearest-even agrees
      {"9007199254740993.0000000000000000001", true, 9007199254740994.0},
      {"9007199254740992.9999999999", true, 9007199254740992.0},
      {"0.99999999999999999", true, 1.0},
      {"0.1", true, 0.1},
      {"1e400", true, std::numeric_limits<double>::infinity()},
      {"1e-400", true, 0},
      {"4.9406564584124654e-324", true, 4.9406564584124654e-324},
      {"12a", false, 0},
      {"1 ", false, 0},
      {"1,5", false, 0},
  };
  for (const Case& c : cases) {
    // No case expects -99, so a refused text such as "12a" passes only if the parser overwrites
    // the output with 0.
    double value = -99;
    EXPECT_EQ(ParseKeyNumber(c.text, &value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    // Doubles compare -0.0 and 0.0 as equal, so the sign bit needs its own check: "-0" has to give
    // positive zero.
    EXPECT_FALSE(std::signbit(value) && value == 0) << c.text;
  }
}

TEST(KeyNumber, ExactHalfwayFractionsAndSubnormals) {
  double value;
  // 1 + 2^-53 lies exactly halfway between 1 and the next double; nearest-even would give 1.
  ASSERT_TRUE(ParseKeyNumber("1.00000000000000011102230246251565404236316680908203125", &value));
  EXPECT_EQ(value, std::nextafter(1.0, 2.0));
  ASSERT_TRUE(ParseKeyNumber("1.00000000000000011102230246251565404236316680908203124", &value));
  // Only the last digit differs, 4 instead of 5, which puts the text just below the midpoint.
  EXPECT_EQ(value, 1.0);
  ASSERT_TRUE(ParseKeyNumber("2.5e-324", &value));
  // The smallest double is about 4.94e-324, with its midpoint to zero near 2.47e-324: 2.5 rounds
  // up, 2.4 down.
  EXPECT_EQ(value, std::nextafter(0.0, 1.0));
  ASSERT_TRUE(ParseKeyNumber("2.4e-324", &value));
  EXPECT_EQ(value, 0.0);
}

TEST(DecimalNumber, PlainNumbersOnly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"  42", true, 42},   {"-3.25", true, -3.25}, {"+7", true, 7}, {"1.", true, 1}, {".5", true, 0.5},
      {"1e3", true, 1000},  {"5-", false, 0},       {"1.2.3", false, 0}, {"", false, 0}, {"1e", false, 0},
      {"**", false, 0},     {"12a", false, 0},
  };
  for (const Case& c : cases) {
    double value = -99;
    EXPECT_EQ(ParseDecimalNumber(c.text, &value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

}  // namespace kv::db
