// The evaluator on argument texts: operators, literals, escapes, delimiters and modes.
#include <cmath>

#include "core/interpreter.h"
#include "eval_fixture.h"
#include "lang/functions.h"

namespace kv::test {

namespace {

// Counts runs of CountCall. It is a global shared by the tests of this program, so SetUp must
// clear it or an exact count would depend on which tests ran before.
int sideEffects = 0;

// Stand-ins for built-in functions with one argument read up to ")".
void LengthOf(Runtime& rt) {  // like @LEN
  // Evaluate takes the argument up to ")" and leaves its value in rt.result, the same place where
  // the function then stores its own result.
  Evaluate(rt, ')', kAnyType);
  rt.result.integer = rt.result.text().size();
  // The text must follow the new integer, since an enclosing call measures that text: for "abcd"
  // the inner call yields 4, and the outer one finds the single character "4" and yields 1.
  rt.result.setIntegerText(rt.format, rt.result.integer);
  rt.result.type = Type::Integer;
}
void PlusOne(Runtime& rt) {
  Evaluate(rt, ')', kNumeric);
  // Only the integer is raised here. The tests still read the sum through real, which the
  // dispatcher fills in.
  rt.result.integer += 1;
  rt.result.type = Type::Long;
}
void CountCall(Runtime& rt) {  // no arguments: "@" code ")"
  ++sideEffects;
  rt.result.integer = sideEffects;
  rt.result.type = Type::Long;
}

// The key is the byte that follows "@" in an argument text, so "@\x96" runs LengthOf.
const FunctionEntry kTestFunctions[] = {
    {0x96, LengthOf}, {0x40, PlusOne}, {0x5B, PlusOne}, {0xFE, CountCall},
};

class Evaluator : public EvalTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the next line already uses rt.
    EvalTest::SetUp();
    rt->functions.add(kTestFunctions);
    sideEffects = 0;
  }
};

struct NumberCase {
  const char* text;
  double value;
  Type type;
};

// The ASSERT_TRUE in the loop leaves only this helper on failure: the remaining cases and the box
// check are skipped, but the calling test goes on.
void ExpectNumbers(Evaluator& t, const NumberCase* cases, size_t n, bool operators) {
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(cases[i].text);
    ASSERT_TRUE(t.Eval(cases[i].text, ' ', kAnyType, operators));
    // The comparison is exact, without a tolerance, so an expected value must be the very double
    // that is computed. The sum of 0.1 and 0.2 is therefore written as a sum, since 0.3 is a
    // different double.
    EXPECT_EQ(t.r().real, cases[i].value);
    EXPECT_EQ(t.r().type, cases[i].type);
  }
  // A warning shows a box although Eval returns true, as "12x" does, so success alone would not
  // prove that a case ran quietly.
  EXPECT_EQ(t.Boxes(), 0) << t.LastBox();
}

}  // namespace

TEST_F(Evaluator, OperatorPrecedenceAndAssociativity) {
  // Equal operators group from the left: 8-2-1 is (8-2)-1 = 5 and 2^3^2 is (2^3)^2 = 64. Integer
  // division cuts toward zero, -7\2 = -3, and MOD takes the sign of the left operand. 1/3/1E20
  // gives 0 because about 3.3E-21 vanishes in a result text of twenty decimals.
  const NumberCase cases[] = {
      {"8-2-1", 5, Type::Float},          {"2^3^2", 64, Type::Float},
      {"2*3+4", 10, Type::Float},         {"2+3*4", 14, Type::Float},
      {"(1+2)*3", 9, Type::Float},        {"12/4/3", 1, Type::Float},
      {"7\\2", 3, Type::Float},           {"-7\\2", -3, Type::Float},
      {"-7\x15M2", -1, Type::Float},      {"7\x15m(-2)", 1, Type::Float},
      {"3*-5", -15, Type::Float},         {"2^-1", 0.5, Type::Float},
      {"1+2=3", 1, Type::Float},          {"2=2<>0", 1, Type::Float},  // (2=2)<>0
      {"(1<2)\x15" "A(2>1)", 1, Type::Float},
      {"1<2\x15" "A2>1", 0, Type::Float},  // AND binds tighter: (1<(2 AND 2))>1 {"0\x15O0", 0, Type::Float},
      {"1<=1", 1, Type::Float},           {"2>=3", 0, Type::Float},
      {"1 + 2", 3, Type::Float},          {"-5", -5, Type::Long},
      {"3", 3, Type::Long},               {"2.5", 2.5, Type::Float},
      {"1/3/1E20", 0, Type::Float},       {"0.1+0.2", 0.1 + 0.2, Type::Float},
  };
  ExpectNumbers(*this, cases, std::size(cases), true);
}

TEST_F(Evaluator, OperatorResultsAreTwentyDecimalLiterals) {
  ASSERT_TRUE(Eval("1+2"));
  EXPECT_EQ(r().text().view(), "3.00000000000000000000");
  EXPECT_EQ(r().integer, 3);
  ASSERT_TRUE(Eval("1/3"));
  // The digits after the sixteenth 3 are those of the nearest double to 1/3, not a rounding of the
  // exact fraction.
  EXPECT_EQ(r().text().view(), "0.33333333333333331483");
  ASSERT_TRUE(Eval("1E30*1E10"));
  EXPECT_EQ(r().text().view(), "1.00000000000000E+40");
  ASSERT_TRUE(Eval("2^31"));
  // 2147483648 is one more than a signed 32-bit integer holds, so real keeps the value while
  // integer becomes 0.
  EXPECT_EQ(r().real, 2147483648.0);
  EXPECT_EQ(r().integer, 0);  // beyond the integer range
  ASSERT_TRUE(Eval("2^3"));
  EXPECT_EQ(r().integer, 8);
}

TEST_F(Evaluator, WithoutTheOperatorMarkOperatorsAreCharacters) {
  const NumberCase cases[] = {
      {"1E-5", 0.00001, Type::Long}, {"1E-25", 1e-25, Type::Long}, {"-5", -5, Type::Long}};
  ExpectNumbers(*this, cases, std::size(cases), false);
  // "1+2" is now one literal that is not a number. That is only a warning, so Eval still returns
  // true.
  ASSERT_TRUE(Eval("1+2", ' ', kAnyType, false));
  EXPECT_EQ(LastBox(), Message(214, "1+2"));
  // Under the mark, 1E-5 splits at its minus sign: "1E" is no number, and a text
  // minus a number is a type error.
  ResetHost();
  EXPECT_FALSE(Eval("1E-5"));
  // Two boxes appear, the warning for "1E" first and the type error last, hence front() here and
  // LastBox() below.
  EXPECT_EQ(Host().boxes.front().caption, Message(214, "1E"));
  EXPECT_EQ(LastBox(), Message(216, "5"));
}

TEST_F(Evaluator, OnlyOneRedundantPairOfParenthesesIsRemoved) {
  ASSERT_TRUE(Eval("(7)"));
  EXPECT_EQ(r().real, 7);
  // Taking off the outer pair leaves "(1)", which is read as a literal and not as another
  // bracketed expression. It is no number, so warning 214 appears, yet the evaluation succeeds.
  ASSERT_TRUE(Eval("((1))"));
  EXPECT_EQ(LastBox(), Message(214, "(1)"));
}

TEST_F(Evaluator, ArithmeticErrors) {
  // A divisor of 0.5 counts as zero for "\" and gives 201 like 1/0. Powers of 0 and a root of -1
  // give 200, as does a product too large for a double. A missing operand gives 212.
  struct Case {
    const char* text;
    int message;
  } cases[] = {
      {"1/0", 201}, {"5\\0.5", 201}, {"5\x15M0", 201}, {"0^2", 200}, {"-1^0.5", 200},
      {"1E300*1E300", 200}, {"\"a\"+1", 216}, {"1+\"a\"", 216}, {"1+", 212},
      {"7 \x15M -2", 212},  // a blank before "-" makes it the operator: (7 MOD) - 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ResetHost();
    EXPECT_FALSE(Eval(c.text));
    // Only the start is compared because some messages, such as 216, go on with the text of the
    // operand.
    EXPECT_EQ(LastBox().substr(0, Message(c.message).size()), Message(c.message));
  }
  // The string/number mix names the right operand's text.
  ResetHost();
  Eval("1+\"a\"");
  EXPECT_EQ(LastBox(), Message(216, "a"));
}

TEST_F(Evaluator, ErrorModeMinusOneContinuesWithZero) {
  // In this mode the error goes to lastError without a box and the failed division counts as 0, so
  // 1/0+5 becomes 0+5 = 5.
  rt->errors.mode = -1;
  ASSERT_TRUE(Eval("1/0+5"));
  EXPECT_EQ(r().real, 5);
  EXPECT_EQ(rt->errors.lastError, 201);
  EXPECT_EQ(Boxes(), 0);
}

TEST_F(Evaluator, StringOperators) {
  ASSERT_TRUE(Eval("\"ab\"+\"cd\""));
  EXPECT_EQ(r().type, Type::String);
  EXPECT_EQ(r().text().view(), "abcd");
  // Texts compare byte by byte: "b" beats "abc" at the first byte whatever the lengths, and a text
  // that is the beginning of another is the smaller one. The result is a number, not a text.
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"\"ab\"<\"abc\"", 1}, {"\"b\">\"abc\"", 1}, {"\"ab\"=\"ab\"", 1},
      {"\"\xE4\">\"z\"", 1},  // unsigned bytes
      {"\"6\"*\"7\"", 42},    // arithmetic on two texts takes their numbers
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(Eval(c.text));
    EXPECT_EQ(r().real, c.value);
    EXPECT_EQ(r().type, Type::Float);
  }
}

TEST_F(Evaluator, LiteralForms) {
  struct Case {
    const char* text;
    double value;
    // The type follows the spelling and not the value: 12.50 has a decimal point and is Float,
    // while 1e5 and even 3000000000 are Long.
    Type type;
    // The text of a decimal literal keeps its spelling, so 12.50 keeps its last zero and 1e5 only
    // gets a capital E. Prefixed literals are rewritten in decimal: &17 is 1*8+7 and becomes "15".
    const char* asText;
  } cases[] = {
      {"$FF", 255, Type::Long, "255"},      {"$ff", 255, Type::Long, "255"},
      {"$FFFFFFFF", -1, Type::Long, "-1"},  {"&17", 15, Type::Long, "15"},
      {"& 17", 15, Type::Long, "15"},       {"&-17", -15, Type::Long, "-15"},
      {"%101", 5, Type::Long, "5"},         {"12", 12, Type::Long, "12"},
      {"12.50", 12.5, Type::Float, "12.50"}, {"1e5", 100000, Type::Long, "1E5"},
      {" 7 ", 7, Type::Long, "7"},          {"3000000000", 3e9, Type::Long, "3000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(Eval(c.text, ' ', kAnyType, false));
    EXPECT_EQ(r().real, c.value);
    EXPECT_EQ(r().type, c.type);
    EXPECT_EQ(r().text().view(), c.asText);
  }
  // r() still holds the result of the last case, so 3000000000 has to stay the final row of the
  // table.
  EXPECT_EQ(r().integer, 0);  // 3000000000 exceeds the integer range
  EXPECT_EQ(Boxes(), 0) << LastBox();

  // A digit outside the base, a blank between digits or a prefix without digits is fatal, unlike
  // the mere warning for "12x". A minus is refused after "$" although "&-17" is accepted.
  for (const char* bad : {"&18", "%102", "%1 0", "$G", "$", "!X", "$-1"}) {
    SCOPED_TRACE(bad);
    ResetHost();
    EXPECT_FALSE(Eval(bad, ' ', kAnyType, false));
    EXPECT_EQ(LastBox(), Message(100, bad));
  }
  ResetHost();
  ASSERT_TRUE(Eval("12x"));
  EXPECT_EQ(LastBox(), Message(214, "12X"));
  EXPECT_EQ(r().type, Type::String);
}

TEST_F(Evaluator, EscapeOrder) {
  // C++ halves the backslashes first, so "\\n" here is the two characters \n for the evaluator.
  // Both string modes turn a doubled backslash into one, and the "n" after it is then left alone.
  // An unknown escape such as \q stays as written, and a backslash does not protect the closing
  // quote.
  struct Case {
    const char* text;
    int mode;
    // The view carries its length because \z yields a zero byte, at which a plain C string would
    // end after "a".
    std::string_view result;
  } cases[] = {
      {"\"a\\nb\"", kAnyType, "a\rb"},   {"\"a\\nb\"", kRawString, "a\\nb"},
      {"\"x\\\\n\"", kAnyType, "x\\n"},   {"\"x\\\\n\"", kRawString, "x\\n"},
      {"\"\\a\\t\\.\"", kString, "\x08\t\\"}, {"\"\\.n\"", kAnyType, "\\n"},
      {"\"a\\zb\"", kAnyType, std::string_view("a\0b", 3)},
      {"\"\\q\\\"", kAnyType, "\\q\\"},  {"\"\"", kAnyType, ""},
      {"\"", kAnyType, ""},
      // A joined string is read as a literal once more: the kept "\n" becomes CR.
      {"\"a\\\\n\"+\"\"", kAnyType, "a\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(Eval(c.text, ' ', c.mode));
    EXPECT_EQ(r().text().view(), c.result);
    EXPECT_EQ(r().type, Type::String);
  }
}

TEST_F(Evaluator, ModeErrors) {
  struct Case {
    const char* text;
    int mode;
    bool ok;
  } cases[] = {
      {"\"a\"", kAnyType, true}, {"\"a\"", kString, true}, {"\"a\"", kRawString, true},
      {"\"a\"", kNumeric, false}, {"\"a\"", 5, false},     {"1", kString, false},
      {"1", kRawString, false},  {"1", kNumeric, true},   {"1", kAnyType, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " mode " << c.mode);
    ResetHost();
    EXPECT_EQ(Eval(c.text, ' ', c.mode), c.ok);
    // The message names the value that did not fit, without its quotes. Mode 5 refuses a text just
    // as kNumeric does.
    if (!c.ok) EXPECT_EQ(LastBox(), Message(216, c.mode == kNumeric || c.mode == 5 ? "a" : "1"));
  }
  ResetHost();
  // An empty argument is an error with an ordinary delimiter, whereas 'p' accepts it as the end of
  // a list.
  EXPECT_FALSE(Eval("", ','));
  EXPECT_EQ(LastBox(), Message(212));
}

TEST_F(Evaluator, DelimitersAndTheFoundDelimiter) {
  ASSERT_TRUE(Eval("1,2", ','));
  EXPECT_EQ(r().real, 1);
  // What follows the delimiter stays in args, so the next call carries on with the next argument.
  EXPECT_EQ(rt->interp.args.view(), "2");
  EXPECT_EQ(r().delimiter.view(), ",");
  ASSERT_TRUE(Eval("(1,2),3", ','));  // the comma inside brackets does not end it
  EXPECT_EQ(rt->interp.args.view(), "3");
  ASSERT_TRUE(Eval("\"a,b\",3", ',', kAnyType));
  EXPECT_EQ(r().text().view(), "a,b");
  ASSERT_TRUE(Eval("5)rest", ')'));
  EXPECT_EQ(rt->interp.args.view(), "rest");
  ASSERT_TRUE(Eval("1,]2", ','));  // a "]" after the delimiter goes with it
  EXPECT_EQ(rt->interp.args.view(), "2");
  // The delimiter wins over the operator of the same character: the result is 4, not the 0 of a
  // false comparison.
  ASSERT_TRUE(Eval("4=5", '='));
  EXPECT_EQ(r().real, 4);
  EXPECT_EQ(rt->interp.args.view(), "5");
  ASSERT_TRUE(Eval("1:2+3", ':'));
  EXPECT_EQ(r().real, 1);
  ASSERT_TRUE(Eval("1 2", ' '));  // a blank takes the rest of the line
  EXPECT_EQ(LastBox(), Message(214, "1 2"));
}

TEST_F(Evaluator, SkippingAnArgument) {
  rt->interp.args = "(1,2),\"a,b\",3";
  SkipArgument(*rt, ',');
  EXPECT_EQ(rt->interp.args.view(), "\"a,b\",3");
  SkipArgument(*rt, ',');
  EXPECT_EQ(rt->interp.args.view(), "3");
  EXPECT_EQ(Boxes(), 0);
  for (const char* text : {"3", ""}) {
    SCOPED_TRACE(text);
    ResetHost();
    rt->interp.args = text;
    // With no delimiter left there is no next argument to move to, so even a text that holds one,
    // like "3", raises 212 and ends the run.
    EXPECT_THROW(SkipArgument(*rt, ','), RunEnd);
    EXPECT_EQ(LastBox(), Message(212));
  }
}

TEST_F(Evaluator, ListItemsWithP) {
  struct Item {
    std::string_view text;
    const char* delimiter;
    bool last;
  };
  struct Case {
    const char* list;
    Item items[3];
    // The loop reads only this many entries of items; the others are just default values.
    int count;
  } cases[] = {
      {"\"a\",\"b\"", {{"a", ",", false}, {"b", " ", true}}, 2},
      {"\"a\";\"b\";", {{"a", ";", false}, {"b", ";", true}}, 2},
      {"\"x;y\",(1,2)", {{"x;y", ",", false}, {"", " ", true}}, 2},
      {"@\x96\"abc\");\"z\"", {{"", ";", false}, {"z", " ", true}}, 2},
      {"@\x96\"abc\");", {{"", ";", true}}, 1},
      {"", {{"", " ", true}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    rt->interp.args.assign(c.list);
    rt->interp.operatorMark = true;
    for (int i = 0; i < c.count; ++i) {
      SCOPED_TRACE(i);
      // Each call takes one item off args, so the order of the calls is the order of the list.
      // Either "," or ";" ends an item, and a blank is reported as the delimiter when the text ran
      // out instead.
      Evaluate(*rt, 'p', kAnyType);
      // An empty expected text means that the text is not checked, as for the result of a function
      // call.
      if (!c.items[i].text.empty()) EXPECT_EQ(r().text().view(), c.items[i].text);
      EXPECT_EQ(r().delimiter.view(), c.items[i].delimiter);
      // The list has ended when nothing follows the item, so a trailing ";" adds no empty item.
      EXPECT_EQ(r().endOfList, c.items[i].last);
    }
  }
}

TEST_F(Evaluator, FunctionCalls) {
  ASSERT_TRUE(Eval("@\x96\"abc\")"));
  EXPECT_EQ(r().integer, 3);
  EXPECT_EQ(r().real, 3);  // the dispatcher gives integer results as floats too
  EXPECT_EQ(r().type, Type::Integer);
  ASSERT_TRUE(Eval("@\x96\"abc\")+1"));
  EXPECT_EQ(r().real, 4);
  // A call cut out of a longer text is read back as a literal: type tag 4.
  ASSERT_TRUE(Eval("@\x96\"abc\"),1+1", ','));
  // The same call standing alone kept Type::Integer above; only the cut-out form becomes Float.
  EXPECT_EQ(r().type, Type::Float);
  EXPECT_EQ(rt->interp.args.view(), "1+1");
  ASSERT_TRUE(Eval("@\x96@\x96\"abcd\"))"));  // the inner call's ")" and the outer one's
  EXPECT_EQ(r().integer, 1);
}

TEST_F(Evaluator, CodesThatLookLikeBracketsDoNotDisturbTheScan) {
  // 0x40 is "@" and 0x5B is "[": the scanner steps over the code after "@".
  ASSERT_TRUE(Eval("@\x40" "5)+@\x5B" "1)"));
  EXPECT_EQ(r().real, 8);
  // If the code 0x5B counted as an opening bracket, the comma would seem to lie inside it and "7"
  // would not be left over.
  ASSERT_TRUE(Eval("@\x5B" "1),7", ','));
  EXPECT_EQ(r().integer, 2);
  EXPECT_EQ(rt->interp.args.view(), "7");
  ASSERT_TRUE(Eval("(@\x40" "1))*2"));
  EXPECT_EQ(r().real, 4);
  EXPECT_EQ(Boxes(), 0) << LastBox();
}

TEST_F(Evaluator, SingleLineConditionRunsItsStatementOnlyWhenTrue) {
  const std::string call = std::string("\x40") + "@\xFE)";  // expression statement calling CountCall
  AddLine("\x81" "1=1:" + call, true);
  AddLine("\x81" "1=2:" + call, true);
  AddLine("\x82" "0:" + call);
  AddLine("\x82" "1:" + call);
  AddLine("\x5A" "@\xFE),ignored");  // EVALONLY
  AddLine("\x81" "1:\x82" "0:" + call);  // IF 1: IFNOT 0: the call
  AddLine("\x81" "1:\x81" "0:" + call);
  rt->interp.lineNo = 1;
  RunMainLoop(*rt);
  // The calls come from 1=1, IFNOT 0, EVALONLY and IF 1 with IFNOT 0. The lines with 1=2, IFNOT 1
  // and IF 1 with IF 0 must add nothing.
  EXPECT_EQ(sideEffects, 4);
  EXPECT_EQ(Boxes(), 0) << LastBox();
}

}  // namespace kv::test

namespace kv {

// Blanks around a call that spans its argument are ignored: the call keeps its own type
// and an operator after a blank still applies.
TEST(EvaluatorBlanks, AroundACallThatSpansItsArgument) {
  Runtime rt;
  rt.interp.operatorMark = true;
  rt.interp.args = KString("@\x96\"abc\") < 5");
  Evaluate(rt, ' ', kAnyType);
  // The length 3 is compared with 5, so the result is the 1 of a true comparison and not the
  // length.
  EXPECT_EQ(rt.result.integer, 1);
  rt.interp.operatorMark = false;
  rt.interp.args = KString("\"a\",  @\x96\"abc\") ;");
  Evaluate(rt, 'p', kAnyType);
  // The first call took "a" with its comma. This one must step over two leading blanks, and over
  // the one before ";", for the call to keep its Integer type.
  Evaluate(rt, 'p', kAnyType);
  EXPECT_EQ(rt.result.type, Type::Integer);
  EXPECT_EQ(rt.result.integer, 3);
  EXPECT_EQ(rt.result.delimiter.view(), ";");
  EXPECT_TRUE(rt.result.endOfList);
}

}  // namespace kv
