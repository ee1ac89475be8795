/*
 * Checks text to integer, text to float and float to integer against tables or single expected
 * values. Failed text conversions still return a value, so both the value and the complete flag
 * are compared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lang/conversions.h"

namespace kv {

TEST(Conversions, IntegerConversionAndItsFailureValues) {
  // A partial number loses its sign: "-7x" gives 7, not -7. "$" starts hexadecimal digits, whose
  // 32 bits are taken as signed, so "$FFFFFFFF" is -1 and complete.
  struct Case {
    const char* text;
    int32_t value;
    bool complete;
  } cases[] = {
      {"42", 42, true},           {"  42", 42, true},        {"42 ", 42, false},
      {"+5", 5, true},            {"-7", -7, true},          {"12abc", 12, false},
      {"-7x", 7, false},          {"abc", 0, false},         {"", 0, false},
      {"-", 0, false},            {"$ff", 255, true},        {"$FFFFFFFF", -1, true},
      {"-$10", 0, false},         {"$", 0, false},           {"$FFFFFFFFF", -1, false},
      {"2147483647", 2147483647, true},
      {"-2147483648", INT32_MIN, true},
      {"2147483648", INT32_MIN, false},    // accumulated, but it does not fit
      {"21474836470", 2147483647, false},  // the last digit is no longer taken
      {"\t1", 0, false},                   // only blanks are skipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    IntegerConversion got = TextToInteger(c.text);
    EXPECT_EQ(got.value, c.value);
    EXPECT_EQ(got.complete, c.complete);
  }
}

TEST(Conversions, FloatConversionAndItsFailureMantissa) {
  // An incomplete number gives only its mantissa digits, without sign, point or exponent: "3.5 kg"
  // gives 35 and "1.5E2x" gives 15.
  struct Case {
    const char* text;
    double value;
    bool complete;
  } cases[] = {
      {"1.5E2", 150, true},  {"1.5e+2", 150, true}, {" -1.25E-1", -0.125, true},
      {".5", 0.5, true},     {"7", 7, true},        {"+3", 3, true},
      {"1.5E2x", 15, false}, {"2.", 2, false},      {"3.5 kg", 35, false},
      {"-2x", 2, false},     {"", 0, false},        {"1E", 1, false},
      {"E5", 0, false},      {".", 0, false},       {"1E400", HUGE_VAL, true},
      {"1E-400", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FloatConversion got = TextToFloat(c.text);
    EXPECT_EQ(got.value, c.value);
    EXPECT_EQ(got.complete, c.complete);
  }
  EXPECT_EQ(TextToFloat("0.1").value, 0.1);  // correctly rounded
}

TEST(Conversions, TruncationToInteger) {
  EXPECT_EQ(TruncateToInteger(2.9), 2);
  EXPECT_EQ(TruncateToInteger(-2.9), -2);
  EXPECT_EQ(TruncateToInteger(2147483647.0), 2147483647);
  EXPECT_EQ(TruncateToInteger(3e9), 0);
  // Although this value fits an int32_t, it is treated as out of range and gives 0.
  EXPECT_EQ(TruncateToInteger(-2147483648.0), 0);
  EXPECT_EQ(TruncateToInteger(NAN), 0);
}

}  // namespace kv
