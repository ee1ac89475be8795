// Area variables: dimensioning, the write commands, the read functions and reads
// through a long integer holding an address.
#include <string>

#include "eval_fixture.h"
#include "lang/area_memory.h"
#include "lang/names.h"

namespace kv::test {

namespace {

// Gives the `@` and the function's token byte only; the callers append the arguments and the
// closing parenthesis, as in `A#, 0)`.
std::string Call(Fn f) { return std::string{'@', static_cast<char>(f)}; }

// Each test starts with `A#` dimensioned to highest offset 10, that is 11 bytes, with the long
// `P&` to hold addresses and the integer `X%` as a variable of the wrong kind.
class Areas : public EvalTest {
 public:
  void SetUp() override {
    EvalTest::SetUp();
    ASSERT_TRUE(Run(Cmd::kDECLARE, "A#, P&, X%"));
    ASSERT_TRUE(Run(Cmd::kDIMAREA, "A#, 10"));
    // The bound is inclusive. The filler 0xEE makes every byte a command left alone recognizable
    // in the dumps.
    for (int i = 0; i <= 10; ++i) Area().block[i] = 0xEE;
  }
  // Looks the variable up anew on each call, so a test sees the block and bound as the last
  // statement left them.
  AreaVariable& Area() { return Cell("A#").area(); }
  VariableCell Cell(std::string_view name) {
    VariableName n;
    n.assign(name);
    return FindScalar(rt->variables, n, KindOfName(name));
  }
  // The message of the box the statement or evaluation raised, "" for none.
  std::string Outcome(bool ok) {
    // The box has to be read before `ResetHost`, which keeps it from being counted for the next
    // statement. A silent success gives "", a failure with box 207 gives that message plus "
    // (ended)".
    std::string box = Boxes() ? LastBox() : "";
    ResetHost();
    return ok ? box : box + " (ended)";
  }
  // Both ends are included, two digits a byte: offsets 0 to 10 give 22 characters.
  std::string Bytes(int from, int to) {
    std::string s;
    char hex[4];
    for (int i = from; i <= to; ++i) {
      std::snprintf(hex, sizeof hex, "%02X", Area().block[i]);
      s += hex;
    }
    return s;
  }
};

}  // namespace

// A number must fit as a whole: a word at 9 fills 9 and 10, a long at 7 fills 7 to 10, and one
// offset further raises box 207. Higher bits are dropped: 511 is $1FF, so the byte stored is FF.
TEST_F(Areas, NumbersAreStoredLowestByteFirstWithinTheBlock) {
  struct Case {
    Cmd command;
    const char* args;
    const char* bytes;  // offsets 0 to 10 afterwards, "" when the command fails
  } cases[] = {
      {Cmd::kSETBYTE, "A#, 10 = 511", "EEEEEEEEEEEEEEEEEEEEFF"},
      {Cmd::kSETBYTE, "A#, 11 = 1", ""},
      {Cmd::kSETWORD, "A#, 0 = $1234", "3412EEEEEEEEEEEEEEEEEE"},
      {Cmd::kSETWORD, "A#, 9 = -2", "EEEEEEEEEEEEEEEEEEFEFF"},
      {Cmd::kSETWORD, "A#, 10 = 1", ""},
      {Cmd::kSETLONG, "A#, 7 = -1", "EEEEEEEEEEEEEEFFFFFFFF"},
      {Cmd::kSETLONG, "A#, 8 = 1", ""},
      {Cmd::kSETLONG, "A#, -1 = 1", ""},
      {Cmd::kSETLONG, "a#, 0 = 2.9", "02000000EEEEEEEEEEEEEE"},  // the integer result
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // The expected dumps cover the whole block, so what the previous case wrote must be gone.
    for (int i = 0; i <= 10; ++i) Area().block[i] = 0xEE;
    const bool ok = Run(c.command, c.args);
    if (*c.bytes) {
      EXPECT_EQ(Outcome(ok), "");
      EXPECT_EQ(Bytes(0, 10), c.bytes);
    } else {
      EXPECT_EQ(Outcome(ok), Message(207) + " (ended)");
    }
  }
}

// Unlike numbers, texts that are too long are cut without a box. Of the 20 letters, ten land in
// offsets 0 to 9; offset 10 then gets the closing 0 from SETSTRING and stays EE after SETCHARS.
TEST_F(Areas, TextsNeverWriteTheLastByte) {
  struct Case {
    Cmd command;
    const char* args;
    const char* bytes;
  } cases[] = {
      {Cmd::kSETSTRING, "A#, 0 = \"hallo\"", "68616C6C6F00EEEEEEEEEE"},
      {Cmd::kSETCHARS, "A#, 0 = \"hallo\"", "68616C6C6FEEEEEEEEEEEE"},
      {Cmd::kSETCHARS, "A#, 0 = \"abcdefghijklmnopqrst\"", "6162636465666768696AEE"},
      {Cmd::kSETSTRING, "A#, 0 = \"abcdefghijklmnopqrst\"", "6162636465666768696A00"},
      {Cmd::kSETSTRING, "A#, 10 = \"abc\"", "EEEEEEEEEEEEEEEEEEEE00"},  // only the 0 fits
      {Cmd::kSETCHARS, "A#, 10 = \"abc\"", "EEEEEEEEEEEEEEEEEEEEEE"},
      {Cmd::kSETSTRING, "A#, 8 = 42", "EEEEEEEEEEEEEEEE343200"},       // a number's text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    for (int i = 0; i <= 10; ++i) Area().block[i] = 0xEE;
    EXPECT_EQ(Outcome(Run(c.command, c.args)), "");
    EXPECT_EQ(Bytes(0, 10), c.bytes);
  }
  // Even an empty text needs a valid offset: 10 is accepted above although nothing is written
  // there, 11 is not.
  EXPECT_EQ(Outcome(Run(Cmd::kSETCHARS, "A#, 11 = \"\"")), Message(207) + " (ended)");
}

// The long -2 lies in the block as FE FF FF FF, so the byte reads as 254 and the word as 65534,
// both unsigned, while the long keeps its sign.
TEST_F(Areas, ReadFunctionsStayWithinTheBlock) {
  ASSERT_TRUE(Run(Cmd::kSETLONG, "A#, 0 = -2"));
  ASSERT_TRUE(Run(Cmd::kSETSTRING, "A#, 4 = \"text\""));
  struct Case {
    std::string expression;
    // `Type::None` marks a case that must fail; `text` then holds the number of the expected
    // message.
    Type type;
    const char* text;  // the result, or the box when it fails
  } cases[] = {
      {Call(Fn::kAREABYTE) + "A#, 0)", Type::Long, "254"},
      {Call(Fn::kAREAWORD) + "A#, 0)", Type::Long, "65534"},
      {Call(Fn::kAREALONG) + "A#, 0)", Type::Long, "-2"},
      {Call(Fn::kAREASTRING_S) + "A#, 4)", Type::String, "text"},
      {Call(Fn::kAREACHARS_S) + "A#, 4, 3)", Type::String, "tex"},
      {Call(Fn::kAREACHARS_S) + "A#, 4, 0)", Type::String, ""},
      {Call(Fn::kAREASTRING_S) + "A#, 9)", Type::String, "\xEE\xEE"},  // up to the highest offset
      {Call(Fn::kAREABYTE) + "A#, 10)", Type::Long, "238"},
      {Call(Fn::kAREABYTE) + "A#, 11)", Type::None, "207"},
      {Call(Fn::kAREAWORD) + "A#, 10)", Type::None, "207"},
      {Call(Fn::kAREALONG) + "A#, 8)", Type::None, "207"},
      {Call(Fn::kAREASTRING_S) + "A#, -1)", Type::None, "207"},
      {Call(Fn::kAREABYTE) + "X%, 0)", Type::None, "121"},
      {Call(Fn::kAREABYTE) + "B#, 0)", Type::None, "215"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    const bool ok = Eval(c.expression);
    if (c.type == Type::None) {
      const int id = std::stoi(c.text);
      // Of the messages expected here, only 215 contains the variable's name.
      EXPECT_EQ(Outcome(ok), Message(id, id == 215 ? "B#" : "") + " (ended)");
      continue;
    }
    EXPECT_EQ(Outcome(ok), "");
    EXPECT_EQ(r().type, c.type);
    EXPECT_EQ(r().text().view(), c.text);
  }
}

// The steps build on each other: `A#` starts with a block, loses it, fails to get a new one and
// then gets one of a single byte.
TEST_F(Areas, DimensioningAndFreeing) {
  EXPECT_EQ(Outcome(Run(Cmd::kDIMAREA, "A#, 5")), Message(241) + " (ended)");
  EXPECT_EQ(Outcome(Run(Cmd::kFREEAREA, "A#")), "");
  EXPECT_EQ(Area().block, nullptr);
  EXPECT_EQ(Area().highest, 0);
  EXPECT_EQ(Outcome(Run(Cmd::kFREEAREA, "A#")), "");  // no block: nothing happens
  EXPECT_EQ(Outcome(Eval(Call(Fn::kAREABYTE) + "A#, 0)")), Message(243) + " (ended)");
  EXPECT_EQ(Outcome(Run(Cmd::kSETBYTE, "A#, 0 = 1")), Message(243) + " (ended)");
  EXPECT_EQ(Outcome(Run(Cmd::kDIMAREA, "A#, -1")), Message(240) + " (ended)");
  // The bound is 0 for a freed area and for a one-byte area alike; only the null block tells them
  // apart.
  EXPECT_EQ(Area().block, nullptr);
  EXPECT_EQ(Outcome(Run(Cmd::kDIMAREA, "A#, 0")), "");
  EXPECT_EQ(Area().highest, 0);
  EXPECT_EQ(Outcome(Run(Cmd::kSETBYTE, "A#, 0 = 7")), "");
  EXPECT_EQ(Outcome(Run(Cmd::kDIMAREA, "X%, 1")), Message(121) + " (ended)");
  EXPECT_EQ(Outcome(Run(Cmd::kFREEAREA, "Q#")), Message(215, "Q#") + " (ended)");
}

// A block the program put there itself (an address from elsewhere) is forgotten, not
// released: releasing memory the runtime did not reserve would corrupt the heap.
TEST_F(Areas, FreeingAForeignBlockReleasesNothing) {
  uint8_t foreign[4] = {1, 2, 3, 4};
  // Once the variable is redirected, this copy is the test's only way back to the reserved block.
  // The bound stays 10 although `foreign` has 4 bytes, so nothing may be written through `A#` in
  // between.
  uint8_t* own = Area().block;
  Area().block = foreign;
  EXPECT_EQ(Outcome(Run(Cmd::kFREEAREA, "A#")), "");
  EXPECT_EQ(Area().block, nullptr);
  // The runtime's own block is still reserved and can be released by its address.
  EXPECT_TRUE(rt->areaMemory.release(AddressOf(own)));
}

// The values tell area and round apart: in round 1 they are 11, 21 and 31. The second round writes
// again after all three areas have been used.
TEST_F(Areas, EachAreaReachesItsOwnBlock) {
  ASSERT_TRUE(Run(Cmd::kDECLARE, "B#, C#"));
  ASSERT_TRUE(Run(Cmd::kDIMAREA, "B#, 0"));
  ASSERT_TRUE(Run(Cmd::kDIMAREA, "C#, 1"));
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(Run(Cmd::kSETBYTE, "A#, 0 = " + std::to_string(10 + round)));
    ASSERT_TRUE(Run(Cmd::kSETBYTE, "B#, 0 = " + std::to_string(20 + round)));
    ASSERT_TRUE(Run(Cmd::kSETWORD, "C#, 0 = " + std::to_string(30 + round)));
    // Reading starts only after all three writes, so a write that landed in another area's block
    // shows up.
    for (const char* name : {"A#", "B#", "C#"}) {
      ASSERT_TRUE(Eval(Call(Fn::kAREABYTE) + name + ", 0)"));
      EXPECT_EQ(r().integer, (name[0] - 'A' + 1) * 10 + round) << name;
    }
  }
  EXPECT_EQ(Outcome(Run(Cmd::kSETWORD, "B#, 0 = 1")), Message(207) + " (ended)");
}

// 4660 is $1234, stored as 34 12 at offsets 2 and 3; "abc" and its 0 take 4 to 7. The string read
// at 9 finds no 0 before the block ends and fails, whereas the same read through `A#` stops at the
// highest offset.
TEST_F(Areas, ReadsThroughAnAddressAreChecked) {
  ASSERT_TRUE(Run(Cmd::kSETWORD, "A#, 2 = 4660"));
  ASSERT_TRUE(Run(Cmd::kSETSTRING, "A#, 4 = \"abc\""));
  const int32_t block = static_cast<int32_t>(AddressOf(Area().block));
  struct Case {
    int32_t address;
    std::string expression;
    const char* text;  // "" with the box 207
  } cases[] = {
      {block, Call(Fn::kAREAWORD) + "P&, 2)", "4660"},
      {block + 4, Call(Fn::kAREAWORD) + "P&, -2)", "4660"},  // no bounds of the area
      {block, Call(Fn::kAREASTRING_S) + "P&, 4)", "abc"},
      {block, Call(Fn::kAREACHARS_S) + "P&, 4, 2)", "ab"},
      {block, Call(Fn::kAREALONG) + "P&, 8)", ""},            // one byte beyond the block
      {block, Call(Fn::kAREASTRING_S) + "P&, 9)", ""},        // the text runs on beyond it
      {16, Call(Fn::kAREABYTE) + "P&, 0)", ""},
      {0, Call(Fn::kAREASTRING_S) + "P&, 0)", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    // The address differs from run to run, so it is put straight into the variable's cell.
    Cell("P&").integer() = c.address;
    const bool ok = Eval(c.expression);
    if (*c.text) {
      EXPECT_EQ(Outcome(ok), "");
      EXPECT_EQ(r().text().view(), c.text);
    } else {
      EXPECT_EQ(Outcome(ok), Message(207) + " (ended)");
    }
  }
}

}  // namespace kv::test
