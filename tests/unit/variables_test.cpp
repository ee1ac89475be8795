// DECLARE, lookup, arrays, the DIM arrays, @ADDR, scope through saved counts.
#include <cstdint>
#include <string>

#include "call_fixture.h"
#include "lang/scope.h"
#include "lang/variables.h"

namespace kv::test {

namespace {

// Gives tests direct access to the variable tables by name, so that a value can be set without a
// command and then read back through Eval.
class Variables : public EvalTest {
 public:
  // A failed ASSERT_TRUE leaves only this helper, so the calling test goes on after it.
  void Declare(std::string_view list) { ASSERT_TRUE(Run(Cmd::kDECLARE, list)) << LastBox(); }
  VariableCell Cell(std::string_view name) {
    VariableName n;
    n.assign(name);
    return FindScalar(rt->variables, n, KindOfName(name));
  }
  const ArrayShape& Array(std::string_view name) {
    VariableName n;
    n.assign(name);
    // The array must be declared already: what find returns is used as the index without a check.
    return rt->variables.arrays.value(rt->variables.arrays.find(n));
  }
};

}  // namespace

TEST_F(Variables, DeclaredScalarsStartEmptyAndReadWithTheirKind) {
  Declare("A%, b&, C!, D$, E#");
  struct Case {
    const char* name;
    Type type;
    const char* text;
  } cases[] = {
      {"A%", Type::Integer, "0"}, {"b&", Type::Long, "0"}, {"c!", Type::Float, "0.000000"}, {"D$", Type::String, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Eval(c.name));
    EXPECT_EQ(r().type, c.type);
    EXPECT_EQ(r().text().view(), c.text);
  }
  EXPECT_EQ(Boxes(), 0) << LastBox();
  // An area variable without a block cannot be read.
  EXPECT_FALSE(Eval("E#"));
  EXPECT_EQ(LastBox(), Message(243));
}

TEST_F(Variables, NumberTextFollowsDecimalsAndNumberWidth) {
  Declare("I%, F!");
  Cell("I%").integer() = 42;
  Cell("F!").real() = 3.5;
  ASSERT_TRUE(Eval("F!"));
  EXPECT_EQ(r().text().view(), "3.500000");
  ASSERT_TRUE(Run(Cmd::kDECIMALS, "2"));
  ASSERT_TRUE(Run(Cmd::kNUMBERWIDTH, "8"));
  ASSERT_TRUE(Eval("F!"));
  EXPECT_EQ(r().text().view(), "    3.50");
  ASSERT_TRUE(Eval("I%"));
  EXPECT_EQ(r().text().view(), "      42");
  ASSERT_TRUE(Run(Cmd::kNUMBERWIDTH, "1"));  // a width smaller than needed is ignored
  ASSERT_TRUE(Eval("I%"));
  EXPECT_EQ(r().text().view(), "42");
}

// A number's text is made when it is read, in the DECIMALS and NUMBERWIDTH in force when
// the number was written: registers kept across a later change still show that text.
TEST_F(Variables, NumberTextKeepsTheFormatOfItsWriting) {
  Declare("I%, L&, F!");
  Cell("I%").integer() = 42;
  Cell("L&").integer() = -7;
  Cell("F!").real() = 3.5;
  struct Case {
    std::string text;
    const char* asText;
  } cases[] = {
      {"I%", "     42"},
      {"L&", "     -7"},
      {"F!", "  3.500"},
      {"F!*2", "7.00000000000000000000"},        // an operator result's literal
      {At(Fn::kDIV) + "1, 4)", "  0.250"},        // a function's number as @STR$ writes it
      {At(Fn::kLEN) + "\"abc\")", "      3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(Run(Cmd::kDECIMALS, "3"));
    ASSERT_TRUE(Run(Cmd::kNUMBERWIDTH, "7"));
    ASSERT_TRUE(Eval(c.text));
    const Results kept = r();
    rt->format.decimals = 1;
    rt->format.numberWidth = 0;
    EXPECT_EQ(r().text().view(), c.asText);
    ASSERT_TRUE(Run(Cmd::kDECIMALS, "0"));
    ASSERT_TRUE(Run(Cmd::kNUMBERWIDTH, "12"));
    EXPECT_EQ(kept.text().view(), c.asText);
  }
  EXPECT_EQ(Boxes(), 0) << LastBox();
}

TEST_F(Variables, StringVariablesAlsoGiveTheirNumbers) {
  Declare("S$");
  struct Case {
    const char* value;
    int32_t integer;
    double real;
  } cases[] = {{"12abc", 12, 12}, {"3.5 kg", 3, 35}, {" -4.25", 4, -4.25}, {"", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Cell("S$").text() = c.value;
    // Declared as S$ and read as s$: lookup takes no notice of case.
    ASSERT_TRUE(Eval("s$"));
    EXPECT_EQ(r().type, Type::String);
    EXPECT_EQ(r().integer, c.integer);
    EXPECT_EQ(r().real, c.real);
  }
}

TEST_F(Variables, UnaryMinusExistsOnlyInLiterals) {
  Declare("X%");
  // The minus is read as part of the name, so the box quotes "-X%" although X% is declared. Eval
  // still succeeds, as this is only a warning.
  ASSERT_TRUE(Eval("-X%"));
  EXPECT_EQ(LastBox(), Message(215, "-X%"));
}

TEST_F(Variables, TinyValuesBecomeZeroThroughAnOperator) {
  Declare("X!");
  Cell("X!").real() = 1e-25;
  ASSERT_TRUE(Eval("X!"));
  EXPECT_EQ(r().real, 1e-25);
  // Reading X! alone keeps 1e-25, but the result of an operator holds 20 decimals, too few for it.
  // The 1.5e-15 below needs only 16 and stays.
  ASSERT_TRUE(Eval("X!*1"));
  EXPECT_EQ(r().real, 0);
  Cell("X!").real() = 1.5e-15;
  ASSERT_TRUE(Eval("X!+0"));
  EXPECT_EQ(r().real, 1.5e-15);  // 20 decimals keep it, if with fewer digits
}

TEST_F(Variables, JoinedTextsOfFullLengthSurvive) {
  Declare("A$, B$");
  Cell("A$").text() = KString(std::string(200, 'a'));
  Cell("B$").text() = KString(std::string(100, 'b'));
  ASSERT_TRUE(Eval("A$+B$"));
  EXPECT_EQ(r().type, Type::String);
  EXPECT_EQ(r().text().view(), std::string(200, 'a') + std::string(55, 'b'));
}

TEST_F(Variables, TheNewestEntryOfANameWinsAndScopeDiscardsLaterOnes) {
  Declare("A%, a%");
  EXPECT_EQ(rt->variables.integers.count(), 2);
  Cell("A%").integer() = 7;  // the second entry
  EXPECT_EQ(rt->variables.integers.value(1), 0);
  ASSERT_TRUE(Eval("a%"));
  EXPECT_EQ(r().integer, 7);

  VariableCounts outer = CurrentVariableCounts(rt->variables);
  Declare("A%, L$");
  Declare("Q%[1]");
  Cell("A%").integer() = 99;
  ASSERT_TRUE(Eval("A%"));
  EXPECT_EQ(r().integer, 99);
  RestoreVariableCounts(rt->variables, outer);
  ASSERT_TRUE(Eval("A%"));
  EXPECT_EQ(r().integer, 7);
  EXPECT_FALSE(Cell("L$").found());
  ASSERT_TRUE(Eval("Q%[1]"));  // arrays stay
  ResetHost();
  ASSERT_TRUE(Eval("L$"));
  EXPECT_EQ(LastBox(), Message(215, "L$"));
}

TEST_F(Variables, TableLimits) {
  struct Case {
    char suffix;
    int message;
  } cases[] = {{'%', 217}, {'&', 218}, {'$', 219}, {'!', 220}, {'#', 239}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.suffix);
    ResetHost();
    // Each kind has a table of its own with room for 499 entries, so filling one leaves the next
    // suffix unaffected; the 500th gives that kind's own message.
    for (int i = 1; i <= 499; ++i) Declare("V" + std::to_string(i) + c.suffix);
    EXPECT_EQ(Boxes(), 0);
    EXPECT_FALSE(Run(Cmd::kDECLARE, std::string("LAST") + c.suffix));
    EXPECT_EQ(LastBox(), Message(c.message));
  }
  ResetHost();
  // Arrays count against a separate limit of 499. The bound 0 gives each a single cell, so that
  // the array table fills up and not the cell pool.
  for (int i = 1; i <= 499; ++i) Declare("R" + std::to_string(i) + "%[0]");
  EXPECT_FALSE(Run(Cmd::kDECLARE, "ONE%[0]"));
  EXPECT_EQ(LastBox(), Message(253));
}

TEST_F(Variables, NameChecks) {
  // The longest name allowed is 32 characters with its suffix. The last case below has 33 and gets
  // message 123, which quotes the name in upper case.
  const std::string name32 = std::string(31, 'N') + "%";
  Declare(name32);
  ASSERT_TRUE(Eval(name32));
  struct Case {
    std::string item;
    std::string box;
  } cases[] = {
      {"ABC", Message(122, "ABC")},
      {"A B%", Message(122, "A B%")},
      {"X#[1]", Message(122, "X#")},
      {"X%]", Message(122, "X%]")},
      {"", Message(122)},
      {"n" + name32, Message(123, "N" + name32)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ResetHost();
    EXPECT_FALSE(Run(Cmd::kDECLARE, c.item));
    EXPECT_EQ(LastBox(), c.box);
  }
  // Items are trimmed and split at commas outside brackets only.
  ResetHost();
  Declare("  m%[1, 2] ,\tk$ ");
  // Bounds are stored by dimension from 0, so bounds[1] is the 2 of "[1, 2]".
  EXPECT_EQ(Array("M%").bounds[1], 2);
  EXPECT_TRUE(Cell("K$").found());
}

TEST_F(Variables, ArrayBoundsAndLayout) {
  Declare("X$[2,3], A%[10], B%[5], M![2,3,4]");
  EXPECT_EQ(Array("X$").count, 12);
  EXPECT_EQ(Array("A%").first, 0);
  EXPECT_EQ(Array("B%").first, 11);
  EXPECT_EQ(rt->variables.integerCells.lastUsed(), 16);
  // The first index varies fastest.
  rt->variables.floatCells[Array("M!").first + 1 + 3 * 2 + 12 * 3] = 6.25;
  ASSERT_TRUE(Eval("m![1,2,3]"));
  EXPECT_EQ(r().real, 6.25);
  EXPECT_EQ(r().type, Type::Float);
  rt->variables.stringCells[11] = "last";
  ASSERT_TRUE(Eval("X$[2,3]"));
  EXPECT_EQ(r().text().view(), "last");
  ASSERT_TRUE(Eval("X$[1+1,3]"));
  EXPECT_EQ(r().text().view(), "last");
  ASSERT_TRUE(Eval("X$[2,3],1", ','));  // the element ends at the comma after "]"
  EXPECT_EQ(rt->interp.args.view(), "1");

  struct Case {
    const char* reference;
    int message;
  } cases[] = {
      {"X$[3,0]", 233}, {"X$[-1]", 233}, {"X$[0,4]", 233}, {"X$[0,0,1]", 233}, {"X$[0,0,0,0]", 254},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    ResetHost();
    EXPECT_FALSE(Eval(c.reference));
    EXPECT_EQ(LastBox(), Message(c.message));
  }
  ResetHost();
  ASSERT_TRUE(Eval("Y%[0]"));
  EXPECT_EQ(LastBox(), Message(215, "Y%[0]"));
}

TEST_F(Variables, ElementPoolLimit) {
  Declare("A%[65534]");
  Declare("B%[0]");  // the 65536th cell
  // The pool is full after 65535 + 1 cells. The box shows what is left of the list after the
  // failing item, untrimmed, hence the space before D%.
  EXPECT_FALSE(Run(Cmd::kDECLARE, "C%[0], D%"));
  EXPECT_EQ(LastBox(), Message(232, " D%"));
  ResetHost();
  EXPECT_FALSE(Run(Cmd::kDECLARE, "E![-3]"));  // a negative count would hand cells back
  EXPECT_EQ(LastBox(), Message(232));
  Declare("F![65535]");  // other kinds have pools of their own
}

TEST_F(Variables, UndeclaredNamesAreNoWarningWhileDeclaring) {
  // N% is undeclared, yet its use as a bound raises no box and the list goes on to B$. The same
  // name outside a declaration warns and yields no type.
  Declare("A%[N%], B$");
  EXPECT_EQ(Boxes(), 0) << LastBox();
  EXPECT_TRUE(Cell("B$").found());
  ASSERT_TRUE(Eval("N%"));
  EXPECT_EQ(LastBox(), Message(215, "N%"));
  EXPECT_EQ(r().type, Type::None);
}

TEST_F(Variables, DimArrays) {
  ASSERT_TRUE(Run(Cmd::kDIM_I, "5"));
  ASSERT_TRUE(Run(Cmd::kSETDIM_I, "5=42"));
  ASSERT_TRUE(Eval("@\xB7" "5)"));
  EXPECT_EQ(r().integer, 42);
  EXPECT_EQ(r().type, Type::Integer);
  ASSERT_TRUE(Run(Cmd::kDIM_S, "0"));
  ASSERT_TRUE(Run(Cmd::kSETDIM_S, "0=\"abc\""));
  ASSERT_TRUE(Eval("@\xBA" "0)"));
  EXPECT_EQ(r().text().view(), "abc");
  ASSERT_TRUE(Run(Cmd::kDIM_F, "65535"));
  ASSERT_TRUE(Run(Cmd::kSETDIM_F, "65535=2.5"));
  ASSERT_TRUE(Eval("@\xB9" "65535)"));
  EXPECT_EQ(r().real, 2.5);
  EXPECT_EQ(r().type, Type::Float);

  struct Case {
    Cmd command;
    const char* args;
    std::string box;
  } cases[] = {
      {Cmd::kDIM_I, "5", Message(116)},      {Cmd::kDIM_S, "9", Message(118)},
      {Cmd::kDIM_F, "1", Message(119)},      {Cmd::kDIM_L, "-1", Message(231)},
      {Cmd::kDIM_L, "65536", Message(231)},  {Cmd::kSETDIM_I, "6=1", Message(207)},
      {Cmd::kSETDIM_I, "-1=1", Message(207)}, {Cmd::kSETDIM_L, "0=1", Message(207)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ResetHost();
    EXPECT_FALSE(Run(c.command, c.args));
    EXPECT_EQ(LastBox(), c.box);
  }
  ResetHost();
  EXPECT_FALSE(Eval("@\xB7" "6)"));
  EXPECT_EQ(LastBox(), Message(207, "5"));
  ResetHost();
  EXPECT_FALSE(Eval("@\xB8" "0)"));  // DIM& was never dimensioned
  EXPECT_EQ(LastBox(), Message(207, "-1"));
}

TEST_F(Variables, AddressOfValueCells) {
  Declare("A%, T$, V![3]");
  // The result is a 32-bit integer, so in a 64-bit build only the lower half of the address can be
  // compared.
  auto low32 = [](const void* p) { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(p)); };
  ASSERT_TRUE(Eval("@\x32" "a%)"));
  EXPECT_EQ(r().integer, low32(Cell("A%").address));
  EXPECT_EQ(r().type, Type::Long);
  ASSERT_TRUE(Eval("@\x32 V![2])"));
  EXPECT_EQ(r().integer, low32(&rt->variables.floatCells[2]));
  ResetHost();
  // A plain read of an undeclared name only warns, but asking for its address fails.
  EXPECT_FALSE(Eval("@\x32" "Z%)"));
  EXPECT_EQ(LastBox(), Message(215, "Z%"));
  ResetHost();
  EXPECT_FALSE(Eval("@\x32" "V![4])"));
  EXPECT_EQ(LastBox(), Message(233));
}

}  // namespace kv::test
