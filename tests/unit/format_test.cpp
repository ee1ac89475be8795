#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "lang/format.h"
#include "lang/number_text.h"

namespace kv {

namespace {

const sys::NumberSeparators kGerman{',', '.'};
const sys::NumberSeparators kEnglish{'.', ','};

struct FormatCase {
  const char* picture;
  double value;
  const char* expected;
};

}  // namespace

// Expected texts under German separators; most agree with Free Pascal's FormatFloat
// (tests/oracles/format_float.pas), the marked ones follow our rules where it differs.
TEST(FormatNumber, PictureSyntaxUnderGermanSeparators) {
  const FormatCase cases[] = {
      // rounding: a half away from zero, on the exact binary value
      {"0", 2.5, "3"},
      {"0", -2.5, "-3"},
      {"0", 0.5, "1"},
      {"0.00", 0.125, "0,13"},
      {"0.00", 0.375, "0,38"},
      {"0.00", 2.675, "2,67"},  // stored as 2.67499999...
      {"0.00", 1.005, "1,00"},
      {"0.000", 0.0005, "0,001"},
      {"0,0", 1234.5, "1.235"},
      // 0 and # positions
      {"#.##", 0.5, ",5"},
      {"0.##", 1, "1"},
      {"0.#0", 1.5, "1,50"},
      {"#.0#", 1.25, "1,25"},
      {"#.0#", 1, "1,0"},
      {"#0.00", 0.5, "0,50"},
      {"#", 0, ""},
      {"0.", 1, "1"},
      {"0000", -12, "-0012"},
      {".00", 12.5, "12,50"},
      {"0.0.0", 1.25, "1,25"},
      {"0.##", -0.001, "-0"},   // Free Pascal: -0,00
      {"#.###", 0.0001, ""},     // Free Pascal: ,000
      // thousand separators
      {"#,##0", 1234567, "1.234.567"},
      {"#,##0", -1234567, "-1.234.567"},
      {"#0,00", 12345, "12.345"},
      {"0,000", 5, "0.005"},
      {"#,##0.00", 0.5, "0,50"},
      {"#,###", 0, ""},
      {"#,##0", 1e18, "1.000.000.000.000.000.000"},  // Free Pascal: 1E18
      // literals
      {"00-00", 1234, "12-34"},
      {"##-##", 12, "-12"},
      {"x0x0x", 5, "x0x5x"},
      {"\"$\"#,##0.00", -5, "-$5,00"},
      {"'a;b'0", 5, "a;b5"},
      {"0 kg", 3, "3 kg"},
      {"0.## kg", 1, "1 kg"},
      {"0\".\"0", 1234, "123.4"},
      {"0 ,000", 1234567, "1.234. 567"},
      {"abc", 5, "abc"},
      {"x.00", 12.5, "x12,50"},
      // scientific notation
      {"0.00E+00", 1234.5, "1,23E+03"},
      {"00.00E+00", 1234.5, "12,35E+02"},
      {"0.00E-00", 1234.5, "1,23E03"},
      {"0.00E-00", 0.0012345, "1,23E-03"},
      {"0.00e+0000", 1234.5, "1,23e+0003"},
      {"#.##E+0", 1234.5, "1,23E+3"},
      {"0E+0", 0, "0E+0"},
      {"#E+0", 0.5, "5E-1"},
      {"0E+0", 95, "1E+2"},
      {"0.00E+00", 9.999, "1,00E+01"},
      {"0.00E+00", -0.000123, "-1,23E-04"},
      {"##0.0E+0", 12345, "123,5E+2"},
      {"0.0#E+00", 1.5, "1,5E+00"},
      {"#,##0.##E+00", 12345678, "1.234,57E+04"},
      {".00E+00", 1234, ",12E+04"},
      {"0E+00000", 5, "5E+0000"},
      {"0.0E+00 \"x\"", -123, "-1,2E+02 x"},
      {"0.0E+", 5, "5,0E+"},  // no 0 after the sign: plain text
      // sections
      {"#,##0.00;(#,##0.00)", -1234.5, "(1.234,50)"},
      {"0;\"neg\"0", -5, "neg5"},
      {"0;-0;\"null\"", 0, "null"},
      {"0.0;-0.0;\"zero\"", 0.01, "0,0"},
      {"0.0;-0.0;\"zero\"", -0.01, "-0,0"},
      {"0.0;;\"z\"", -3, "-3,0"},        // empty section: the first one; Free Pascal: -3
      {"0.00;-0.00;", 0, "0,00"},       // Free Pascal: 0
      {"0.0E+0;\"n\"0.0E+0", -12345, "n1,2E+4"},
      {"a;b;c;d", 0, "c"},
      // the general text
      {"", 1234.5, "1234,5"},
      {"", 0, "0"},
      {"", 1.0 / 3, "0,333333333333333"},
      {"", -0.0001, "-0,0001"},
      {"", 1e-5, "0,00001"},
      {"", 1.234e-5, "0,00001234"},
      {"", 9.99999e-6, "9,99999E-6"},
      {"", 1.5e-10, "1,5E-10"},
      {"", 1e20, "1E20"},
      {"", 999999999999999.9, "1E15"},
      {"", 123456789012345.6, "123456789012346"},
      {"", 123456789012345678.0, "1,23456789012346E17"},
      {"", 1.7976931348623157e308, "1,79769313486232E308"},
      {";;", 5, "5"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatNumber(c.picture, c.value, kGerman).str(), c.expected) << c.picture << " with " << c.value;
  }
}

TEST(FormatNumber, SeparatorsComeFromTheRegionalSettings) {
  EXPECT_EQ(FormatNumber("#,##0.00", 1234567.891, kEnglish).str(), "1,234,567.89");
  EXPECT_EQ(FormatNumber("", 0.5, kEnglish).str(), "0.5");
  EXPECT_EQ(FormatNumber("#,##0.00", 1234567.891, {'.', 0}).str(), "1234567.89");  // no thousand separator
}

TEST(FormatNumber, LongResultsAreCutAndInfinityIsNamed) {
  EXPECT_EQ(FormatNumber("0.0", 1e300, kGerman).size(), 255);
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(FormatNumber("0.00", -inf, kGerman).str(), "-INF");
  EXPECT_EQ(FormatNumber("0.00", std::numeric_limits<double>::quiet_NaN(), kGerman).str(), "NAN");
}

// The one text form of numbers: variables, PRINT, @STR$ and operator results.
TEST(NumberText, IntegersAndFixedPointInTheNumberWidth) {
  struct Case {
    Type type;
    int32_t integer;
    double real;
    int32_t width, decimals;
    const char* expected;
  } cases[] = {
      {Type::Integer, 42, 0, 0, 6, "42"},
      {Type::String, 12, 99.5, 0, 6, "12"},  // tags below 4: the integer result
      {Type::Integer, 42, 0, 5, 6, "   42"},
      {Type::Integer, -2147483647 - 1, 0, 3, 6, "-2147483648"},
      {Type::Float, 0, 2.0 / 3, 0, 6, "0.666667"},
      {Type::Float, 0, 3.5, 10, 6, "  3.500000"},
      {Type::Float, 0, 3.5, 0, -2, "4"},  // negative decimals: none
      // Exact halves round away from zero; values just below a half do not.
      {Type::Float, 0, 2.5, 0, 0, "3"},
      {Type::Float, 0, -2.5, 0, 0, "-3"},
      {Type::Float, 0, 0.125, 0, 2, "0.13"},
      {Type::Float, 0, 1234.5, 0, 0, "1235"},
      {Type::Float, 0, 9.995, 0, 2, "9.99"},  // 9.99499999...
      {Type::Float, 0, 99.5, 0, 0, "100"},
      {Type::Float, 0, -0.0, 0, 2, "0.00"},
      {Type::Float, 0, -0.0001, 0, 2, "-0.00"},
      {Type::Float, 0, 1e20, 0, 2, "100000000000000000000.00"},
      {Type::Float, 0, std::numeric_limits<double>::infinity(), 0, 2, "INF"},
  };
  for (const Case& c : cases) {
    KString out;
    FormatValueText({c.decimals, c.width, 0}, c.type, c.integer, c.real, out);
    EXPECT_EQ(out.str(), c.expected) << c.real << " width " << c.width << " decimals " << c.decimals;
  }
  KString out;
  FormatFloat({6, 0, 0}, 1e300, out);
  EXPECT_EQ(out.size(), 255);
  FormatInteger({6, 300, 0}, 42, out);  // a width beyond 255 still shows the number
  EXPECT_EQ(out.size(), 255);
  EXPECT_EQ(out.view().substr(253), "42");
}

// Every digit count and both signs, at the edges where a digit is added.
TEST(NumberText, IntegersHaveTheirDecimalDigits) {
  std::vector<int64_t> values = {0, 2147483647, -2147483647 - 1};
  for (int64_t p = 10; p <= 1000000000; p *= 10)
    for (int64_t v : {p - 1, p, p + 1}) values.insert(values.end(), {v, -v});
  for (int64_t v : values) {
    KString out;
    FormatInteger({6, 0, 0}, static_cast<int32_t>(v), out);
    EXPECT_EQ(out.str(), std::to_string(v));
  }
}

TEST(NumberText, OperatorResultsAreTwentyDecimalLiterals) {
  KString out;
  EXPECT_EQ(FormatOperationResult(0.1, out), 0.1);
  EXPECT_EQ(out.str(), "0.10000000000000000555");
  EXPECT_EQ(FormatOperationResult(-3, out), -3);
  EXPECT_EQ(out.str(), "-3.00000000000000000000");
  // 2^-70 has more than 20 decimals: the literal and the value it stands for are rounded.
  const double tiny = 0x1p-70;
  const double back = FormatOperationResult(tiny, out);
  EXPECT_EQ(out.str(), "0.00000000000000000000");
  EXPECT_EQ(back, 0);
  EXPECT_EQ(FormatOperationResult(1e40, out), 1e40);
  EXPECT_EQ(out.str(), "1.00000000000000E+40");
}

// The value an operator result stands for, computed without its text, against the text
// read back: every branch, its boundaries and the halves, bit for bit (the sign of zero too).
TEST(NumberText, OperationResultValueIsTheTextReadBack) {
  const double cases[] = {
      0.0, -0.0, 1.0, -2.5, 0.1, 1e-4, std::nextafter(1e-4, 0.0), -1e-4, std::nextafter(-1e-4, 0.0),
      9.5e-5, 9.99999999e-5, 9.0072e-5,                  // K beyond 2^53: read from the text
      1.5e-20, 2.5e-20, 5e-21, std::nextafter(5e-21, 0.0), std::nextafter(5e-21, 1.0), 4.9e-21, -5e-21,
      0x1p-21, -0x1p-21, 3 * 0x1p-21, 0x1p-70, -0x1p-70, 1e-300, 4.9e-324, -4.9e-324, 1.23456789e-10,
      1e36, std::nextafter(1e36, 0.0), -1e36, 1.23456789012345678e40, 9.999999999999995e36, 1.7976931348623157e308,
      -1.7976931348623157e308, 2147483647.0, 2147483648.0, -2147483649.0,
  };
  auto bits = [](double d) {
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
  };
  KString out;
  for (double v : cases) EXPECT_EQ(bits(OperationResultValue(v)), bits(FormatOperationResult(v, out))) << v;
  // A sweep through the tiny range and the exponent form, each decade and sign.
  uint64_t seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    const double mantissa = 1.0 + static_cast<double>(seed >> 11) / 9007199254740992.0;
    const int exponent = static_cast<int>((seed >> 3) % 40);
    double v = mantissa * (i % 2 ? std::pow(10.0, -5 - exponent % 20) : std::pow(10.0, 36 + exponent));
    if (i % 4 >= 2) v = -v;
    ASSERT_EQ(bits(OperationResultValue(v)), bits(FormatOperationResult(v, out))) << v;
  }
  FormatOperationText(-7, out);
  EXPECT_EQ(out.str(), "-7.00000000000000000000");
  FormatOperationText(-0.0, out);
  EXPECT_EQ(out.str(), "0.00000000000000000000");
}

}  // namespace kv
