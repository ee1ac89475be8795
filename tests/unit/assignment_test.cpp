// LET, the integer counters, CLEAR, STOP and port output.
#include <string>

#include "call_fixture.h"
#include "run_fixture.h"

namespace kv::test {

namespace {

class Assignment : public CallTest {
 public:
  void SetUp() override {
    CallTest::SetUp();
    ASSERT_TRUE(Run(Cmd::kDECLARE, "A$, N%, L&, F!, X%[2], S$[1,1], Z#"));
  }
  bool Let(const std::string& args, bool operators = false) { return Run(Cmd::kLET, args, operators); }
  const KString& Text(const char* operand) {
    EXPECT_TRUE(Eval(operand, ' ', kAnyType, false));
    return r().text();
  }
  int32_t Integer(const char* operand) {
    EXPECT_TRUE(Eval(operand, ' ', kAnyType, false));
    return r().integer;
  }
  double Real(const char* operand) {
    EXPECT_TRUE(Eval(operand, ' ', kAnyType, false));
    return r().real;
  }
};

}  // namespace

TEST_F(Assignment, StringTargetsTakeAListOfItems) {
  struct Case {
    std::string value;
    const char* stored;
  } cases[] = {
      {"\"a\", \"b\"", "a b"},
      {"\"a\"; \"b\"", "ab"},
      {"\"a\",", "a "},
      {"\"x=\", 7; N%", "x= 70"},  // a literal as written, a variable in its number text
      {At(Fn::kLEN) + "\"abc\"); \"!\"", "3!"},  // a function's number as @STR$ writes it
      {At(Fn::kDIV) + "1, 4)", "0.250000"},
      {At(Fn::kREPEAT_S) + "\"x\", 200), " + At(Fn::kREPEAT_S) + "\"y\", 100)", nullptr},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Let("A$ = " + c.value)) << LastBox();
    if (c.stored) EXPECT_EQ(Text("A$").str(), c.stored) << c.value;
  }
  EXPECT_EQ(Text("A$").view(), std::string(200, 'x') + " " + std::string(54, 'y'));  // cut at 255
  ASSERT_TRUE(Let("A$=1+2", true));
  EXPECT_EQ(Text("A$").str(), "3.00000000000000000000");  // an operator result's literal
  ASSERT_TRUE(Let("s$[1,1] = \"e\", \"f\""));
  EXPECT_EQ(Text("S$[1,1]").str(), "e f");
  EXPECT_EQ(Boxes(), 0) << LastBox();
}

TEST_F(Assignment, NumericTargetsTakeTheResultOfTheirKind) {
  struct Case {
    std::string args;
    const char* target;
    int32_t integer;
    double real;
  } cases[] = {
      {"N% = 2.9", "N%", 2, 2},
      {"N% = -2.9", "N%", -2, -2},
      {"N% = 3000000000", "N%", 0, 0},
      {"L& = $FFFFFFFF", "L&", -1, -1},
      {"F! = 7", "F!", 7, 7},  // an integer into a float variable
      {"F! = 1E300", "F!", 0, 1e300},
      {"N% = " + At(Fn::kADD) + "2.5, 2.5)", "N%", 4, 4},
      {"F! = " + At(Fn::kADD) + "2.5, 2.5)", "F!", 5, 5},
      {"x%[2] = 9", "X%[2]", 9, 9},
      {"N% = X%[2]", "N%", 9, 9},
      // A string value: the number its text stands for, the digits read also from a
      // text that is not completely a number.
      {"N% = \"42\"", "N%", 42, 42},
      {"N% = \"12abc\"", "N%", 12, 12},
      {"F! = \"2.5\"", "F!", 2, 2.5},
      {"  n%  =  5 ", "N%", 5, 5},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Let(c.args)) << c.args << ": " << LastBox();
    EXPECT_EQ(Integer(c.target), c.integer) << c.args;
    EXPECT_EQ(Real(c.target), c.real) << c.args;
  }
  EXPECT_EQ(Boxes(), 0) << LastBox();
}

TEST_F(Assignment, TheFirstEqualsSignSplitsTargetAndValue) {
  // An "=" inside the value belongs to it (with the mark it is a comparison)...
  ASSERT_TRUE(Let("N% = 1=1", true));
  EXPECT_EQ(Integer("N%"), 1);
  // ... but the first "=" of the text splits, even inside an element's brackets.
  EXPECT_FALSE(Let("X%[N%=1] = 5"));
  EXPECT_EQ(LastBox(), Message(215, "X%[N%"));
}

// An area takes the value as its block address; its accesses are checked, so a wrong
// address gives error 207 instead of a write into foreign memory.
TEST_F(Assignment, AreaTargetsTakeABlockAddress) {
  ASSERT_TRUE(Run(Cmd::kDECLARE, "Y#"));
  ASSERT_TRUE(Run(Cmd::kDIMAREA, "Z#, 7"));
  ASSERT_TRUE(Run(Cmd::kDIMAREA, "Y#, 3"));
  ASSERT_TRUE(Let("Y# = Z#"));  // Y# now reaches Z#'s block, with its own highest offset 3
  ASSERT_TRUE(Run(Cmd::kSETBYTE, "Y#, 3 = 42"));
  EXPECT_EQ(Integer((At(Fn::kAREABYTE) + "Z#, 3)").c_str()), 42);
  EXPECT_FALSE(Run(Cmd::kSETBYTE, "Y#, 4 = 1"));
  EXPECT_EQ(LastBox(), Message(207));
  ASSERT_TRUE(Let("Y# = 0"));
  EXPECT_FALSE(Run(Cmd::kSETBYTE, "Y#, 0 = 1"));
  EXPECT_EQ(LastBox(), Message(243));
  ASSERT_TRUE(Let("Y# = 16"));  // no memory the program may touch
  EXPECT_FALSE(Run(Cmd::kCLEAR, "Y#"));
  EXPECT_EQ(LastBox(), Message(207));
  ASSERT_TRUE(Let("Y# = \"0\""));  // a text gives the number it stands for
  EXPECT_FALSE(Run(Cmd::kCLEAR, "Y#"));
  EXPECT_EQ(LastBox(), Message(243));
}

TEST_F(Assignment, Errors) {
  struct Case {
    std::string args;
    int error;
    std::string extra;
  } cases[] = {
      {"Q% = 1", 215, "Q%"},
      {"q%[1] = 1", 215, "Q%[1]"},
      {"X%[3] = 1", 233, ""},
      {"N% 5", 215, ""},  // no "=": the target is empty
      {"N% = ", 212, ""},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Let(c.args)) << c.args;
    EXPECT_EQ(LastBox(), Message(c.error, c.extra)) << c.args;
  }
}

TEST_F(Assignment, CountersWrapAroundAndTakeOnlyIntegerScalars) {
  ASSERT_TRUE(Let("N% = 2147483647"));
  ASSERT_TRUE(Run(Cmd::kINC, " n% "));
  EXPECT_EQ(Integer("N%"), -2147483647 - 1);
  ASSERT_TRUE(Run(Cmd::kDEC, "N%"));
  EXPECT_EQ(Integer("N%"), 2147483647);
  ASSERT_TRUE(Run(Cmd::kINCBY, "N%, 3"));
  EXPECT_EQ(Integer("N%"), -2147483647 + 1);
  ASSERT_TRUE(Run(Cmd::kDECBY, "N%, " + At(Fn::kADD) + "1.9, 1.9)"));  // the integer result: 2
  EXPECT_EQ(Integer("N%"), -2147483647 - 1);
  ASSERT_TRUE(Run(Cmd::kINCBY, "N%, 1+1", true));
  EXPECT_EQ(Integer("N%"), -2147483647 + 1);
  struct Case {
    Cmd command;
    const char* args;
    int error;
    const char* extra;
  } cases[] = {
      {Cmd::kINC, "L&", 103, ""},
      {Cmd::kDEC, "X%[1]", 103, ""},
      {Cmd::kINC, "Q%", 215, "Q%"},
      {Cmd::kINCBY, "L&, 1", 103, ""},
      {Cmd::kDECBY, "q%, 1", 215, "Q%"},
      {Cmd::kINCBY, "N%", 212, ""},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Run(c.command, c.args)) << c.args;
    EXPECT_EQ(LastBox(), Message(c.error, c.extra)) << c.args;
  }
}

TEST_F(Assignment, ClearResetsScalarsArraysAndAreas) {
  ASSERT_TRUE(Let("N% = 5"));
  ASSERT_TRUE(Let("F! = 2.5"));
  ASSERT_TRUE(Let("A$ = \"abc\""));
  ASSERT_TRUE(Let("X%[0] = 1"));
  ASSERT_TRUE(Let("X%[2] = 3"));
  ASSERT_TRUE(Run(Cmd::kDIMAREA, "Z#, 2"));
  for (int offset = 0; offset <= 2; ++offset) ASSERT_TRUE(Run(Cmd::kSETBYTE, "Z#, " + std::to_string(offset) + " = 170"));
  ASSERT_TRUE(Run(Cmd::kCLEAR, "n%, F!, A$, X%[], Z#"));
  EXPECT_EQ(Integer("N%"), 0);
  EXPECT_EQ(Real("F!"), 0);
  EXPECT_EQ(Text("A$").str(), "");
  EXPECT_EQ(Integer("X%[0]") + Integer("X%[2]"), 0);
  for (const char* offset : {"0)", "2)"}) EXPECT_EQ(Integer((At(Fn::kAREABYTE) + "Z#, " + offset).c_str()), 0);
  // Only a missing last name is reported.
  ASSERT_TRUE(Let("N% = 5"));
  ASSERT_TRUE(Run(Cmd::kCLEAR, "Q%, N%"));
  EXPECT_EQ(Integer("N%"), 0);
  EXPECT_EQ(Boxes(), 0) << LastBox();
  EXPECT_FALSE(Run(Cmd::kCLEAR, "N%, q%"));
  EXPECT_EQ(LastBox(), Message(215, "Q%"));
  ASSERT_TRUE(Run(Cmd::kFREEAREA, "Z#"));
  EXPECT_FALSE(Run(Cmd::kCLEAR, "Z#"));
  EXPECT_EQ(LastBox(), Message(243));
  EXPECT_FALSE(Run(Cmd::kCLEAR, "N"));
  EXPECT_EQ(LastBox(), Message(122, "N"));
}

TEST(StopStatement, EndsTheRunAfterItsLine) {
  Runtime rt;
  // DECLARE N%; STOP; LET N% = 1 never runs.
  auto result = RunLines(rt, {Line("\xCCN%"), Line("\xBF"), Line("\xCEN%=1")});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.boxes.empty());
  EXPECT_EQ(rt.interp.lineNo, 2);
  EXPECT_EQ(rt.variables.integers.value(1), 0);
}

// Port output is refused by Windows NT; the statement evaluates its operands and goes on.
TEST_F(Assignment, PortOutputEvaluatesItsOperandsAndWritesNothing) {
  ASSERT_TRUE(Run(Cmd::kOUTPORT, "$378, 255"));
  ASSERT_TRUE(Run(Cmd::kOUTPORTW, "$378, " + At(Fn::kRND) + "9)"));
  EXPECT_NE(rt->random.seed, 0u);
  EXPECT_EQ(Boxes(), 0) << LastBox();
  EXPECT_FALSE(Run(Cmd::kOUTPORT, "$378"));
  EXPECT_EQ(LastBox(), Message(212));
}

}  // namespace kv::test
