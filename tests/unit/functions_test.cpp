// User-defined functions, parameter slots and system variables.
#include <string>

#include "eval_fixture.h"

namespace kv::test {

namespace {

constexpr char kNoBuiltIn = 0x60;  // a code without a built-in function

class Functions : public EvalTest {
 public:
  // A definition line: token 0x83, four bytes the runtime skips, "count)body".
  int Define(std::string_view text, bool operators = true) {
    return AddLine(std::string("\x83....") + std::string(text), operators);
  }
  static std::string Call(int line) {
    return std::string{'@', kNoBuiltIn, static_cast<char>(line & 0xFF), static_cast<char>(line >> 8)};
  }
};

}  // namespace

TEST_F(Functions, ArgumentsGoToSlotsAndTheBodyGivesTheValue) {
  int add = Define("2)@%1)+@%2)");
  ASSERT_TRUE(Eval(Call(add) + "3,4)"));
  EXPECT_EQ(r().real, 7);
  EXPECT_EQ(rt->parameters.slots[1].integer, 3);
  EXPECT_EQ(rt->parameters.slots[2].integer, 4);
  // As an operand, and with calls in its arguments that fill the slots themselves.
  ASSERT_TRUE(Eval(Call(add) + "1," + Call(add) + "10,20))*2"));
  EXPECT_EQ(r().real, 62);
  EXPECT_EQ(rt->parameters.slots[1].integer, 1);  // the inner call did not disturb slot 1
  EXPECT_EQ(rt->parameters.slots[2].integer, 30);
  EXPECT_EQ(Boxes(), 0) << LastBox();
}

TEST_F(Functions, CountZeroAndTheClosingParenthesis) {
  int answer = Define("0)42");
  ASSERT_TRUE(Eval(Call(answer) + ")"));
  EXPECT_EQ(r().real, 42);
  ASSERT_TRUE(Eval(Call(answer) + "),5", ','));
  EXPECT_EQ(rt->interp.args.view(), "5");
  EXPECT_EQ(Boxes(), 0) << LastBox();
}

TEST_F(Functions, IndexBytesThatLookLikeBracketsOrQuotes) {
  // Pad the program so that definition lines fall on 0x22 (a quote) and 0x29 (")").
  while (rt->program.count() < 0x21) AddLine("\xFE");
  int quote = Define("0)1");
  while (rt->program.count() < 0x28) AddLine("\xFE");
  int paren = Define("1)@%1)*10");
  ASSERT_EQ(quote, 0x22);
  ASSERT_EQ(paren, 0x29);
  ASSERT_TRUE(Eval(Call(quote) + ")+" + Call(paren) + "2)"));
  EXPECT_EQ(r().real, 21);
  ASSERT_TRUE(Eval(Call(paren) + "5),9", ','));
  EXPECT_EQ(r().real, 50);
  EXPECT_EQ(rt->interp.args.view(), "9");
  EXPECT_EQ(Boxes(), 0) << LastBox();
}

TEST_F(Functions, OperatorsInTheBodyNeedAMarkOnEitherLine) {
  int marked = Define("0)1+1", true);
  int plain = Define("0)1+1", false);
  ASSERT_TRUE(Eval(Call(marked) + ")", ' ', kAnyType, false));
  EXPECT_EQ(r().real, 2);
  ASSERT_TRUE(Eval(Call(plain) + ")", ' ', kAnyType, true));
  EXPECT_EQ(r().real, 2);
  ASSERT_TRUE(Eval(Call(plain) + ")", ' ', kAnyType, false));
  EXPECT_EQ(LastBox(), Message(214, "1+1"));
  EXPECT_FALSE(rt->interp.operatorMark);  // the calling line's mark is back
}

TEST_F(Functions, Errors) {
  int bad = Define("16)1");
  int self = Define("0)" + Call(rt->program.count() + 1) + ")");
  struct Case {
    std::string text;
    std::string box;
  } cases[] = {
      {Call(1) + ")", Message(101)},       // line 1 is no definition line
      {Call(500) + ")", Message(101)},     // no such line
      {std::string("@"), Message(101)},
      {Call(bad) + ")", Message(211)},
      {Call(self) + ")", Message(114)},    // endless recursion ends with an error
      {"@%16)", Message(211)},
      {"@%-1)", Message(211)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ResetHost();
    EXPECT_FALSE(Eval(c.text));
    EXPECT_EQ(LastBox(), c.box);
  }
  EXPECT_EQ(rt->evaluator.depth, 0);
}

TEST_F(Functions, ParameterAccess) {
  ParameterSlot& s = rt->parameters.slots[15];
  s.integer = 7;
  s.real = 7.5;
  s.text.assign("seven");
  struct Case {
    const char* text;
    Type type;
  } cases[] = {{"@$15)", Type::String}, {"@%15)", Type::Integer}, {"@&15)", Type::Long}, {"@!15)", Type::Float}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(Eval(c.text));
    EXPECT_EQ(r().type, c.type);
    EXPECT_EQ(r().integer, 7);
    EXPECT_EQ(r().real, 7.5);  // the slot's own float, also for "@%"
    EXPECT_EQ(r().text().view(), "seven");
  }
}

TEST_F(Functions, DllBodiesAreHandedOn) {
  int dll = Define("1)!\"USER32\",\"MessageBeep\"");
  static int seenCount = -1;
  static std::string seenBody;
  rt->functions.external = [](Runtime& rt, int count) {
    seenCount = count;
    seenBody = rt.interp.args.str();
    rt.result.integer = 5;
    rt.result.type = Type::Integer;
  };
  ASSERT_TRUE(Eval(Call(dll) + "0)+1"));
  EXPECT_EQ(seenCount, 1);
  EXPECT_EQ(seenBody, "!\"USER32\",\"MessageBeep\"");
  EXPECT_EQ(r().real, 6);
}

TEST_F(Functions, SystemVariables) {
  rt->errors.state = 2;
  rt->errors.lastError = 216;
  rt->arguments = {"prog.kvc", "x"};
  rt->program.endPosition = 1234;
  struct Case {
    std::string text;
    Type type;
    double value;
    const char* asText;
  } cases[] = {
      {"%\x94", Type::Integer, 2, "2"},     {"%\x94", Type::Integer, 0, "0"},  // read and clear
      {"&\xBB", Type::Long, 216, "216"},    {"&\xBB", Type::Long, 0, "0"},
      {"%\xD2", Type::Integer, 1, "1"},     {"%\xD3", Type::Integer, 1234, "1234"},
      {"%\xB0", Type::Integer, 2, "2"},     {"$\xC4", Type::String, 0, "6.5-NT"},
      {"%\xC4", Type::Integer, 0, "0"},     {"%\xC9", Type::Integer, 1, "1"},
      {"%\xCA", Type::Integer, 0, "0"},     {"!\xBF", Type::Float, 1, "1.000000"},
      {"%\x8E", Type::Integer, 0, "0"},     // a variable whose state is not in this build
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(Eval(c.text));
    EXPECT_EQ(r().type, c.type);
    EXPECT_EQ(r().real, c.value);
    EXPECT_EQ(r().text().view(), c.asText);
  }
  ASSERT_TRUE(Eval("&\xC0"));
  EXPECT_NE(r().integer, 0);  // the clock runs
  ASSERT_TRUE(Run(Cmd::kNUMBERWIDTH, "4"));
  ASSERT_TRUE(Eval("%\xC9"));
  EXPECT_EQ(r().text().view(), "   1");
  ResetHost();
  EXPECT_FALSE(Eval("%\xD4"));
  EXPECT_EQ(LastBox(), Message(100, "%\xD4"));
}

}  // namespace kv::test
