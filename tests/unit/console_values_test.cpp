/*
 * Calls entries of the runtime's function and system variable tables directly, with no program
 * around them. Arguments go in through interp.args and answers come back in rt.result, which the
 * next call overwrites; Call therefore returns a copy, while Read hands out just the integer.
 */
#include <gtest/gtest.h>

#include "core/tokens.h"
#include "ui/model/value_handlers.h"

namespace kv {

namespace {

// Calls a function with its argument text (ending at ")").
Results Call(Runtime& rt, Fn code, const char* args) {
  rt.interp.args = KString(args);
  rt.functions[static_cast<uint8_t>(code)](rt);
  return rt.result;
}

int32_t Read(Runtime& rt, Sys code) {
  rt.systemVariables[static_cast<uint8_t>(code)](rt);
  return rt.result.integer;
}

}  // namespace

TEST(TabFunction, MovesTheCursorOnItsRowOrTheNext) {
  struct Case {
    int column, row, n, toColumn, toRow;  // one-based
  } cases[] = {
      {3, 1, 10, 10, 1}, {12, 1, 10, 10, 2}, {10, 5, 10, 10, 5},
      {5, 32, 1, 1, 32},  // the next row of the last row is the last row
      {5, 4, 500, 80, 4}, {5, 4, -3, 1, 5},
  };
  // A target left of the cursor moves to the next row: from column 12, TAB 10 goes down, but from
  // column 10 it stays. The target is clamped to 1 to 80 first, so -3 means column 1, which lies
  // left of 5 and so leads to row 5.
  for (const Case& c : cases) {
    Runtime rt;
    rt.console.setCursor(c.column, c.row);
    Results r = Call(rt, Fn::kTAB_S, (std::to_string(c.n) + ")").c_str());
    EXPECT_EQ(r.type, Type::String);
    EXPECT_TRUE(r.text().empty());
    EXPECT_EQ(Read(rt, Sys::kCURSORCOL), c.toColumn) << c.column << " " << c.n;
    EXPECT_EQ(Read(rt, Sys::kCURSORROW), c.toRow) << c.column << " " << c.n;
  }
}

TEST(ScreenCharFunction, ReadsTheStoredCellOrZeroOutsideTheGrid) {
  Runtime rt;
  rt.console.open();
  // Column comes first here but second in the function's arguments, so this cell is read back as
  // "2, 4".
  rt.console.setCursor(4, 2);
  struct NoView final : ConsoleView {
    void showSpan(int, int, int) override {}
    void scrollUp() override {}
    void beep() override {}
  } view;
  rt.console.write("\xC4", 1, view);
  struct Case {
    const char* args;
    int32_t code;
  } cases[] = {
      {"2, 4)", 0xC4}, {"1, 1)", ' '}, {"0, 1)", 0}, {"1, 81)", 0}, {"33, 1)", 0}, {"-2147483647, 5)", 0},
  };
  for (const Case& c : cases) {
    Results r = Call(rt, Fn::kSCREENCHAR, c.args);
    EXPECT_EQ(r.integer, c.code) << c.args;
    EXPECT_EQ(r.type, Type::Integer);
  }
}

TEST(InputSystemVariables, ReadTheLastInput) {
  Runtime rt;
  rt.lastInput.integer = 5;
  rt.lastInput.longInteger = -6;
  rt.lastInput.text = KString("abc");
  EXPECT_EQ(Read(rt, Sys::kINPUT_I), 5);
  EXPECT_EQ(Read(rt, Sys::kINPUT_L), -6);
  // The integer returned is of no use for a text variable; the text is taken from rt.result.
  Read(rt, Sys::kINPUT_S);
  EXPECT_EQ(rt.result.text().str(), "abc");
}

}  // namespace kv
