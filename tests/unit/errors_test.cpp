/*
 * Raises fatal errors and warnings under different error modes and checks whether the run ends,
 * which boxes appear and what the error state keeps. A run ends by throwing RunEnd, which Raise
 * catches and turns into an exit code. The last two tests go through whole program runs, for the
 * mode statement and for failures of the loader.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "run_fixture.h"

namespace kv {

using test::Host;
using test::Line;
using test::RunLines;

namespace {

// Runs `body` as the statement of line 12 in a fresh runtime with the given error mode.
struct ErrorRun {
  // Only one of these two leaves its starting value: exitCode when the body threw RunEnd, returned
  // when it came back normally.
  int exitCode = -1;
  bool returned = false;
  Runtime rt;
};

template <typename Body>
void Raise(ErrorRun& run, int mode, Body body) {
  test::ResetHost();
  run.rt.errors.mode = mode;
  run.rt.interp.lineNo = 12;
  try {
    body(run.rt);
    run.returned = true;
  } catch (const RunEnd& end) {
    run.exitCode = end.exitCode;
  }
}

}  // namespace

TEST(FatalError, ShowsTheTextAsCaptionAndTheLineAsBodyThenEnds) {
  ErrorRun run;
  Raise(run, 1, [](Runtime& rt) { FatalError(rt, 113, "START:"); });
  EXPECT_EQ(run.exitCode, 2);
  ASSERT_EQ(Host().boxes.size(), 1u);
  EXPECT_EQ(Host().boxes[0].caption, "Label nicht gefunden: START:");
  EXPECT_EQ(Host().boxes[0].body, "Zeile     12!");
  EXPECT_EQ(Host().boxes[0].icon, BoxIcon::Error);
  EXPECT_EQ(run.rt.errors.state, 2);
}

TEST(FatalError, ModeMinusOneContinuesSilently) {
  ErrorRun run;
  Raise(run, -1, [](Runtime& rt) { FatalError(rt, 201); });
  EXPECT_TRUE(run.returned);
  EXPECT_TRUE(Host().boxes.empty());
  // The error is still recorded although nothing was shown, so state and lastError are the only
  // traces of it.
  EXPECT_EQ(run.rt.errors.state, 2);
  EXPECT_EQ(run.rt.errors.lastError, 201);
}

TEST(FatalError, EveryOtherModeShowsAndEnds) {
  // Modes 0 and others that keep a warning quiet do not soften a fatal error; only -1 does.
  for (int mode : {0, 1, 2, 5, -7}) {
    ErrorRun run;
    Raise(run, mode, [](Runtime& rt) { FatalError(rt, 127, "x"); });
    EXPECT_EQ(run.exitCode, 2) << mode;
    ASSERT_EQ(Host().boxes.size(), 1u);
    EXPECT_EQ(Host().boxes[0].caption, "UNERWARTETER FEHLER!x");
  }
}

TEST(Warning, DependsOnTheErrorMode) {
  struct Case {
    int mode;
    size_t boxes;
    bool continues;
  } cases[] = {{-1, 0, true}, {0, 0, true}, {1, 1, true}, {3, 0, true}, {2, 1, false}};
  // Mode 2 turns a warning into a fatal error: error icon, state 2 and the end of the run. Modes 0
  // and 3 record it without a box, and mode 1 asks with OK and Cancel.
  for (const Case& c : cases) {
    ErrorRun run;
    Raise(run, c.mode, [](Runtime& rt) { Warning(rt, 214, "abc"); });
    EXPECT_EQ(run.returned, c.continues) << c.mode;
    ASSERT_EQ(Host().boxes.size(), c.boxes) << c.mode;
    if (c.boxes) EXPECT_EQ(Host().boxes[0].caption, "Keine Zahl: abc");
    if (c.mode == 2) EXPECT_EQ(Host().boxes[0].icon, BoxIcon::Error);
    if (c.mode == 1) EXPECT_EQ(Host().boxes[0].buttons, BoxButtons::OkCancel);
    EXPECT_EQ(run.rt.errors.state, c.continues ? 1 : 2) << c.mode;
    if (c.continues) EXPECT_EQ(run.rt.errors.lastError, 214) << c.mode;
  }
}

TEST(Warning, CancelEndsWithProgrammAbgebrochen) {
  auto r = [] {
    test::ResetHost();
    Host().answers = {BoxAnswer::Cancel};
    // The mode is left alone, so this depends on a new Runtime starting in a mode that asks. The
    // queued Cancel answers the warning's box, and the abort notice follows as the second box.
    Runtime rt;
    rt.interp.lineNo = 3;
    try {
      Warning(rt, 214, "abc");
    } catch (const RunEnd& end) {
      return end.exitCode;
    }
    return -1;
  }();
  EXPECT_EQ(r, 2);
  ASSERT_EQ(Host().boxes.size(), 2u);
  EXPECT_EQ(Host().boxes[1].caption, "Programm abgebrochen!");
  EXPECT_EQ(Host().boxes[1].body, "Zeile      3!");
}

TEST(ErrorMode, MinusTwoKeepsTheModeAndOtherValuesSetIt) {
  Runtime rt;
  // The value -2 switches noPump on and leaves mode 0 standing. In the second run a later 2 sets
  // the mode and switches noPump off again.
  test::RunLines(rt, {Line("\xEF" "0"), Line("\xEF-2")});
  EXPECT_EQ(rt.errors.mode, 0);
  EXPECT_TRUE(rt.interp.noPump());
  test::RunLines(rt, {Line("\xEF-2"), Line("\xEF" "2")});
  EXPECT_EQ(rt.errors.mode, 2);
  EXPECT_FALSE(rt.interp.noPump());
}

TEST(LoaderFailures, ShowTheirBoxWithoutOwnerAndEndWithTheirCode) {
  Runtime rt;
  test::ResetHost();
  rt.arguments = {"/nonexistent/dir/prog.kvc"};
  EXPECT_EQ(RunProgram(rt), 2);
  ASSERT_EQ(Host().boxes.size(), 1u);
  EXPECT_EQ(Host().boxes[0].caption, "K E L V O S \xB2");
  EXPECT_EQ(Host().boxes[0].body, "Datei nicht gefunden: /nonexistent/dir/prog.kvc");
  EXPECT_FALSE(Host().boxes[0].ownedByMainWindow);

  test::Bytes header = test::PlainHeader();
  // One wrong header byte is enough for rejection, with exit code 1 where a missing file gives 2.
  header[3] = 'X';
  auto r = test::RunLines(rt, {Line("\x02")}, header);
  EXPECT_EQ(r.exitCode, 1);
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].body, "Keine KELVOS\xB2 Datei!");
}

}  // namespace kv
