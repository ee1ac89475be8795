// @HEX$, @OCT$, @BIN$ and @VAL: numbers as texts of other bases and texts back to numbers.
#include "call_fixture.h"

namespace kv::test {

using RadixFunctions = CallTest;

namespace {

CallCase Text(Fn f, const std::string& argument, const char* expected) {
  return {At(f) + argument + ")", Type::String, 0, 0, expected};
}
CallCase Value(const std::string& literal, Type type, int32_t integer, double real, const char* text) {
  return {At(Fn::kVAL) + "\"" + literal + "\")", type, integer, real, text};
}

}  // namespace

TEST_F(RadixFunctions, NumbersAsTexts) {
  Expect({
      Text(Fn::kHEX_S, "255", "FF"),
      Text(Fn::kHEX_S, "0", "0"),
      Text(Fn::kHEX_S, "-1", "-1"),
      Text(Fn::kHEX_S, "$80000000", "-80000000"),
      Text(Fn::kHEX_S, "$7FFFFFFF", "7FFFFFFF"),
      Text(Fn::kHEX_S, "3.9", "3"),
      Text(Fn::kOCT_S, "8", "10"),
      Text(Fn::kOCT_S, "-9", "-11"),
      Text(Fn::kBIN_S, "5", "101"),
      Text(Fn::kBIN_S, "0", "0"),
  });
}

TEST_F(RadixFunctions, TextsAsNumbers) {
  Expect({
      Value("$1F", Type::Long, 31, 31, "31"),
      Value("  $ -ff ", Type::Long, -255, -255, "-255"),
      Value("$FFFFFFFF", Type::Long, -1, -1, "-1"),
      Value("$1F-2", Type::Long, 31, 31, "31"),  // a "-" after a digit ends the number
      Value("&17", Type::Long, 15, 15, "15"),
      Value("%1012", Type::Long, 5, 5, "5"),
      Value("$", Type::Long, 0, 0, "0"),
      Value("12abc", Type::Long, 12, 12, "12abc"),
      Value(" 3.5 ", Type::Float, 3, 3.5, "3.5"),
      Value("-12.5e1x", Type::Float, -12, -125, "-12.5e1x"),
      // Without "." the type is 3, whose float result the dispatcher takes from the integer.
      Value("1e3", Type::Long, 1, 1, "1e3"),
      Value("2e", Type::Long, 2, 2, "2e"),  // an exponent without digits is no part of it
      Value("99999999999", Type::Long, 999999999, 999999999, "99999999999"),
      Value("abc", Type::Long, 0, 0, "abc"),
      Value("", Type::Long, 0, 0, ""),
      Value(" \\t ", Type::Long, 0, 0, ""),
  });
}

TEST_F(RadixFunctions, ValueWantsAText) { ExpectErrors({{At(Fn::kVAL) + "12)", 216, "12"}}); }

}  // namespace kv::test
