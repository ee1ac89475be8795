// The date and time functions called through the evaluator. The native build answers
// with the default short-date settings "." and "dd.MM.yyyy".
#include <regex>

#include "call_fixture.h"

namespace kv::test {

using DateFunctions = CallTest;

namespace {

CallCase Text(std::string call, const char* expected) { return {std::move(call), Type::String, 0, 0, expected}; }

}  // namespace

TEST_F(DateFunctions, CompactAndShortDates) {
  Expect({
      Text(At(Fn::kDTOC_S) + "\"19980105\")", "05.01.1998"),
      Text(At(Fn::kDTOC_S) + "\"19980230\")", ""),
      Text(At(Fn::kDTOC_S) + "\"20000229\")", "29.02.2000"),
      Text(At(Fn::kDTOC_S) + "\"19000229\")", ""),
      Text(At(Fn::kDTOC_S) + "\"39990228\")", "28.02.3999"),
      Text(At(Fn::kDTOC_S) + "\"40000101\")", ""),
      Text(At(Fn::kDTOC_S) + "\"00990101\")", "01.01.1999"),  // a year below 100 is 19xx
      // The compact date also as a number in the integer and float results.
      {At(Fn::kCTOD_S) + "\" 05.01.1998 \")", Type::String, 19980105, 19980105, "19980105"},
      Text(At(Fn::kDATE_S) + "4)", ".dMy"),
      Text(At(Fn::kDATE_S) + "20)", ".dMy"),  // 20 AND 15 = 4
  });
}

TEST_F(DateFunctions, TextsOfTheWrongLengthWarnAndStillConvert) {
  ASSERT_TRUE(Eval(At(Fn::kDTOC_S) + "\"1998015\")", ' ', kAnyType, false));
  EXPECT_EQ(LastBox(), Message(202));
  EXPECT_EQ(r().text().str(), "05.01.1998");
  ASSERT_TRUE(Eval(At(Fn::kCTOD_S) + "\"5.1.1998\")", ' ', kAnyType, false));
  EXPECT_EQ(LastBox(), Message(203));
  EXPECT_EQ(r().text().str(), "98.15.");  // cut out by position, without a validity test
  EXPECT_EQ(Boxes(), 2);
  ExpectErrors({{At(Fn::kDTOC_S) + "19980105)", 216, "19980105"}});
}

TEST_F(DateFunctions, CurrentDateAndTimeForms) {
  struct Case {
    const char* args;
    const char* pattern;
  } cases[] = {
      {"0)", R"(\d\d\.\d\d\.\d{4})"},
      {"1)", R"(\d{1,2}\. (Januar|Februar |M\xE4rz |April|Mai|Juni|Juli|August|September|Oktober|November|Dezember) \d{4})"},
      {"17)", R"(\d{1,2}\. \D+ \d{4})"},  // 17 AND 15 = 1
      {"2)", R"((Sonntag|Montag|Dienstag|Mittwoch|Donnerstag|Freitag|Samstag), der \d{1,2}\. \D+ \d{4})"},
      {"3)", R"(\d{8})"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Eval(At(Fn::kDATE_S) + c.args, ' ', kAnyType, false));
    EXPECT_EQ(r().type, Type::String);
    EXPECT_TRUE(std::regex_match(r().text().str(), std::regex(c.pattern))) << c.args << " " << r().text().str();
  }
  ASSERT_TRUE(Eval(At(Fn::kTIME_S) + "0)", ' ', kAnyType, false));
  EXPECT_TRUE(std::regex_match(r().text().str(), std::regex(R"(\d\d:\d\d)"))) << r().text().str();
  ASSERT_TRUE(Eval(At(Fn::kTIME_S) + "1)", ' ', kAnyType, false));
  EXPECT_TRUE(std::regex_match(r().text().str(), std::regex(R"(\d\d\.\d{2,3})"))) << r().text().str();
}

}  // namespace kv::test
