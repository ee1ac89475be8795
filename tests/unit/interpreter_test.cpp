#include <gtest/gtest.h>

#include "run_fixture.h"

namespace kv {

using test::Bytes;
using test::Line;
using test::RunLines;

namespace {

const Bytes kEnd = Line("\x02");
const Bytes kNop = Line("\xFE");
const Bytes kWarn = Line("\x40" "X%");  // expression statement of an undeclared name: warning 215

}  // namespace

TEST(InterpreterLoop, EndsAtEndOrAfterTheLastLine) {
  auto r = RunLines({kNop, Line("\x27 comment"), Line("\x83xxxx0)1"), kNop});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.boxes.empty());

  Runtime rt;
  r = RunLines(rt, {kNop, kEnd, kWarn});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.boxes.empty());  // nothing after END runs
  EXPECT_EQ(rt.interp.lineNo, 2);
}

TEST(InterpreterLoop, MessagesAreProcessedAfterEvery21stLine) {
  EXPECT_EQ(RunLines(std::vector<Bytes>(42, kNop)).pumps, 2);
  EXPECT_EQ(RunLines(std::vector<Bytes>(41, kNop)).pumps, 1);
  std::vector<Bytes> quiet(100, kNop);
  quiet.insert(quiet.begin(), Line("\xEF-2"));
  EXPECT_EQ(RunLines(quiet).pumps, 0);
  std::vector<Bytes> back = quiet;
  back.insert(back.begin() + 1, Line("\xEF" "1"));  // ERRORMODE 1 switches it back on
  EXPECT_GT(RunLines(back).pumps, 0);
  // The count stands still while processing is off and goes on from there: 10 lines, the
  // quiet ones, then the switching line and 10 more make the 21 of the first pass.
  for (int after : {9, 10}) {
    std::vector<Bytes> paused(10, kNop);
    paused.push_back(Line("\xEF-2"));
    paused.insert(paused.end(), 50, kNop);
    paused.push_back(Line("\xEF" "1"));
    paused.insert(paused.end(), static_cast<size_t>(after), kNop);
    EXPECT_EQ(RunLines(paused).pumps, after - 9) << after;
  }
}

TEST(InterpreterLoop, MenuValue255BecomesTwoFiftyFour) {
  Runtime rt;
  rt.events.menuValue = 255;
  // The reset does not touch the event state; the loop rewrites 255 before each line.
  RunLines(rt, {kNop});
  EXPECT_EQ(rt.events.menuValue, 254);
}

TEST(InterpreterLoop, MenuValue255FromAPassBecomesTwoFiftyFourOnlyWhenALineFollows) {
  // The pass after the 21st line records the built-in menu item (value 255).
  struct Case {
    size_t lines;
    bool quiet;  // ERRORMODE -2 first: no pass, the value stays as it was
    int16_t menuValue;
  } cases[] = {{21, false, 255}, {22, false, 254}, {40, false, 254}, {40, true, 0}};
  for (const Case& c : cases) {
    Runtime rt;
    std::vector<Bytes> lines(c.lines, kNop);
    if (c.quiet) lines.insert(lines.begin(), Line("\xEF-2"));
    test::ResetHost();
    test::Host().menuChoices = {kBuiltInMenuItem};
    test::RunWithHost(rt, lines);
    EXPECT_EQ(rt.events.menuValue, c.menuValue) << c.lines;
  }
}

TEST(SingleLineIf, RunsTheStatementAfterTheColonOnlyWhenTheConditionSaysSo) {
  struct Case {
    // The literals are split after \x81 and \x82 because a hex escape would swallow the digit that
    // follows.
    Bytes line;
    bool runs;
  } cases[] = {
      {Line("\x81" "0:\x40X%"), false},
      {Line("\x81" "1:\x40X%"), true},
      {Line("\x82" "0:\x40X%"), true},
      {Line("\x82" "7:\x40X%"), false},
  };
  for (const Case& c : cases) {
    auto r = RunLines({c.line, kEnd});
    EXPECT_EQ(r.boxes.size(), c.runs ? 1u : 0u);
    EXPECT_EQ(r.exitCode, 0);
  }
}

}  // namespace kv
