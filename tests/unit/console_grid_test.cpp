#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ui/model/console.h"

namespace kv {

namespace {

struct Span {
  int row, left, right;
  std::string text;
};

class RecordingView final : public ConsoleView {
 public:
  explicit RecordingView(const TextConsole& c) : console(c) {}
  // Copies the cells during the call, so a span keeps what was shown then even if later bytes
  // overwrite the row. The right edge is exclusive: left 0 and right 80 give 80 characters.
  void showSpan(int row, int left, int right) override {
    spans.push_back({row, left, right, std::string(console.rowCells(row) + left, right - left)});
  }
  void scrollUp() override { ++scrolls; }
  void beep() override { ++beeps; }

  const TextConsole& console;
  std::vector<Span> spans;
  int scrolls = 0, beeps = 0;
};

struct Grid {
  TextConsole console;
  RecordingView view{console};
  Grid() { console.open(); }
  void write(const std::string& s) { console.write(s.data(), static_cast<int>(s.size()), view); }
  std::string row(int y) const {
    std::string r;
    for (int x = 0; x < console.columns(); ++x) r += static_cast<char>(console.cell(x, y));
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
  }
};

}  // namespace

TEST(ConsoleGrid, WritesAtTheCursorAndShowsTheChangedSpanAfterEachByte) {
  Grid g;
  g.write("ab");
  EXPECT_EQ(g.row(0), "ab");
  EXPECT_EQ(g.console.cursorX, 2);
  ASSERT_EQ(g.view.spans.size(), 2u);
  // The second span starts at column 0 again and covers both bytes, not only the new one.
  EXPECT_EQ(g.view.spans[1].text, "ab");
  g.write("\r");  // a carriage return alone does nothing
  EXPECT_EQ(g.console.cursorX, 2);
  g.write("\b\b\b");  // backspaces erase back to column 0 and no further
  EXPECT_EQ(g.row(0), "");
  EXPECT_EQ(g.console.cursorX, 0);
  g.write("\a");
  EXPECT_EQ(g.view.beeps, 1);
  EXPECT_EQ(g.console.cell(0, 0), ' ');
}

TEST(ConsoleGrid, TheEightiethCharacterIsShownOnItsRowAndWrapsWithoutScrolling) {
  Grid g;
  g.write(std::string(79, '-') + "X");
  EXPECT_EQ(g.console.cursorX, 0);
  EXPECT_EQ(g.console.cursorY, 1);
  EXPECT_EQ(g.view.scrolls, 0);
  EXPECT_EQ(g.console.cell(79, 0), 'X');
  bool shown = false;
  for (const Span& s : g.view.spans) shown |= s.row == 0 && s.right == 80 && s.text.back() == 'X';
  EXPECT_TRUE(shown);
  g.write("Y");
  EXPECT_EQ(g.row(1), "Y");
}

TEST(ConsoleGrid, ALineFeedOnTheLastRowScrollsTheRing) {
  Grid g;
  // Rows 0 to 31 each get their number with only 31 line feeds, so the grid is full but nothing
  // has scrolled yet.
  for (int i = 0; i < 32; ++i) g.write(std::to_string(i) + (i < 31 ? "\n" : ""));
  EXPECT_EQ(g.row(0), "0");
  EXPECT_EQ(g.view.scrolls, 0);
  g.write("\n");
  EXPECT_EQ(g.view.scrolls, 1);
  EXPECT_EQ(g.row(0), "1");   // the top row is gone
  EXPECT_EQ(g.row(30), "31");
  EXPECT_EQ(g.row(31), "");   // the new bottom row is blank
  EXPECT_EQ(g.console.cursorY, 31);
  EXPECT_EQ(g.console.firstLine, 1);
  // The span after the line feed repaints the whole bottom row.
  EXPECT_EQ(g.view.spans.back().row, 31);
  EXPECT_EQ(g.view.spans.back().right, 80);
  // From offset 1, 40 more scrolls would reach 41, past the 32 rows, so the offset has to wrap.
  for (int i = 0; i < 40; ++i) g.write("x\n");  // the ring offset wraps around
  EXPECT_GE(g.console.firstLine, 0);
  EXPECT_LT(g.console.firstLine, 32);
  EXPECT_EQ(g.row(30), "x");
}

TEST(ConsoleGrid, WritingTheLastCellOfTheLastRowScrollsLikeALineFeed) {
  Grid g;
  g.console.setCursor(1, 32);
  g.write(std::string(80, 'z'));
  EXPECT_EQ(g.view.scrolls, 1);
  EXPECT_EQ(g.row(30), std::string(80, 'z'));
  EXPECT_EQ(g.row(31), "");
  EXPECT_EQ(g.console.cursorX, 0);
  EXPECT_EQ(g.console.cursorY, 31);
  g.write("\n");  // a line feed there scrolls once more and stays in the grid
  EXPECT_EQ(g.view.scrolls, 2);
  EXPECT_EQ(g.row(29), std::string(80, 'z'));
}

TEST(ConsoleGrid, SetCursorClampsIntoTheGrid) {
  struct Case {
    int32_t column, row, x, y;
  } cases[] = {
      {0, 0, 0, 0}, {1, 1, 0, 0}, {80, 32, 79, 31}, {1000, 1000, 79, 31}, {INT_MIN, INT_MAX, 0, 31}, {-5, 3, 0, 2},
  };
  for (const Case& c : cases) {
    TextConsole console;
    // INT_MIN must be clamped without first subtracting 1 from it, which would overflow.
    console.setCursor(c.column, c.row);
    EXPECT_EQ(console.cursorX, c.x) << c.column;
    EXPECT_EQ(console.cursorY, c.y) << c.row;
  }
}

TEST(ConsoleGrid, TheGridComesFromTheWindowSizeAndNeverLeavesTheStore) {
  struct Case {
    int32_t w, h, columns, rows;
  } cases[] = {
      {640, 480, 80, 32},   {800, 600, 100, 40}, {7, 14, 0, 0},
      {-640, -1, 0, 0},     {INT_MAX, INT_MAX, TextConsole::kMaxColumns, TextConsole::kMaxRows},
  };
  for (const Case& c : cases) {
    TextConsole console;
    console.setGridFromSize(c.w, c.h);
    EXPECT_EQ(console.columns(), c.columns);
    EXPECT_EQ(console.rows(), c.rows);
  }
  // The largest grid, then a smaller one with the cursor and ring offset left behind.
  Grid g;
  g.console.setGridFromSize(INT_MAX, INT_MAX);
  g.console.setCursor(INT_MAX, INT_MAX);
  g.write("ab\n");  // "a" fills the last cell and scrolls, the line feed scrolls again
  EXPECT_EQ(g.console.cell(TextConsole::kMaxColumns - 1, TextConsole::kMaxRows - 3), 'a');
  EXPECT_EQ(g.console.cell(0, TextConsole::kMaxRows - 2), 'b');
  g.console.setGridFromSize(80, 45);
  g.write("cd\nef");
  EXPECT_EQ(g.console.cursorY, 2);
  g.console.setGridFromSize(7, 14);  // an empty grid takes nothing
  g.write("gh\n");
  EXPECT_EQ(g.console.cell(0, 0), 0);
}

TEST(ConsoleGrid, TheStoreGrowsWithTheGridAndNeverShrinksWhileOpen) {
  struct Case {
    int32_t w, h;
    size_t store;  // cells held after the grid change
  } cases[] = {
      {800, 600, 100 * 40},  // larger
      {320, 150, 100 * 40},  // smaller: the store stays
      {800, 600, 100 * 40},  // back to the largest so far
      {1600, 1200, 200 * 80},
      {7, 14, 200 * 80},  // an empty grid
      {INT_MAX, INT_MAX, size_t{TextConsole::kMaxColumns} * TextConsole::kMaxRows},
      {640, 480, size_t{TextConsole::kMaxColumns} * TextConsole::kMaxRows},
  };
  Grid g;
  EXPECT_EQ(g.console.storeSize(), 80u * 32u);
  for (const Case& c : cases) {
    g.console.setGridFromSize(c.w, c.h);
    EXPECT_EQ(g.console.storeSize(), c.store) << c.w << "x" << c.h;
    if (g.console.gridEmpty()) continue;
    // The last cell of the grid: writing it scrolls, so it ends one row higher.
    const int32_t columns = g.console.columns(), rows = g.console.rows();
    g.console.setCursor(columns, rows);
    g.write("#");
    EXPECT_EQ(g.console.cell(columns - 1, rows - 2), '#') << c.w << "x" << c.h;
    EXPECT_EQ(g.console.cell(columns - 1, rows - 1), ' ');
    EXPECT_EQ(g.console.cell(columns, rows - 1), 0);
  }
  g.console.close();
  g.console.setGridFromSize(1600, 1200);  // closed: nothing is held until it opens
  EXPECT_EQ(g.console.storeSize(), 0u);
  g.console.open();
  EXPECT_EQ(g.console.storeSize(), 200u * 80u);
}

// Cells keep their place in the store when the grid changes: the rows of the new grid cut
// the store anew, and what a smaller grid did not reach comes back with a larger one.
TEST(ConsoleGrid, AGridThatShrinksAndGrowsAgainFindsTheCellsItLeft) {
  Grid g;
  g.console.setGridFromSize(800, 600);  // 100 x 40
  g.console.setCursor(100, 5);
  g.write("x");  // store cell 4 * 100 + 99
  g.console.setGridFromSize(320, 150);  // 40 x 10
  EXPECT_EQ(g.console.cell(39, 9), ' ');
  g.console.setCursor(40, 10);
  g.write("z");  // store cell 9 * 40 + 39 = 399, then the ring scrolls by one row
  EXPECT_EQ(g.console.firstLine, 1);
  EXPECT_EQ(g.console.cell(39, 8), 'z');
  g.console.setGridFromSize(800, 600);  // grid row y is store row y + 1 now
  EXPECT_EQ(g.console.cell(99, 2), 'z');  // 399 = 3 * 100 + 99
  EXPECT_EQ(g.console.cell(99, 3), 'x');  // 499, beyond the smaller grid
  g.console.clear();  // the cells a smaller grid left behind are blanked too
  EXPECT_EQ(g.console.cell(99, 2), ' ');
  EXPECT_EQ(g.console.cell(99, 3), ' ');
}

TEST(ConsoleGrid, ClearBlanksTheGridAndHomesTheCursor) {
  Grid g;
  g.write("abc\ndef");
  g.console.clear();
  EXPECT_EQ(g.row(0), "");
  EXPECT_EQ(g.row(1), "");
  EXPECT_EQ(g.console.cursorX, 0);
  EXPECT_EQ(g.console.cursorY, 0);
  // Outside the grid cell() gives 0, which differs from the ' ' of an empty cell. Row 32 is the
  // first one past the end.
  EXPECT_EQ(g.console.cell(-1, 0), 0);
  EXPECT_EQ(g.console.cell(0, 32), 0);
}

}  // namespace kv
