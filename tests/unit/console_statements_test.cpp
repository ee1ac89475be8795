/*
 * Feeds statements written as raw token bytes through RunLines or RunTyping and compares two
 * records of the outcome. Row reads the text held in the console store, while Host() holds what
 * the window side was asked to do, such as scrolls, clears, box cells and caret changes. The two
 * can differ on purpose: a text box is drawn on the host and leaves the store alone. The
 * LineReader tests call ConsoleReadLine directly, so they reset the host and queue the keys
 * themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "run_fixture.h"
#include "ui/model/console_io.h"
#include "lang/print_items.h"

namespace kv {

using test::Bytes;
using test::Host;
using test::Line;
using test::RunLines;
using test::RunTyping;

namespace {

// Trailing blanks are cut, so a printed blank at the end of a row cannot be seen here: "a"
// followed by a written blank still reads as "a". Tests that care about it check the cursor
// instead.
std::string Row(const Runtime& rt, int y) {
  std::string r;
  for (int x = 0; x < rt.console.columns(); ++x) r += static_cast<char>(rt.console.cell(x, y));
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

Bytes Print(std::string_view args) { return Line(std::string("\xA2") + std::string(args)); }

}  // namespace

TEST(PrintStatement, SeparatorsPlaceTheItems) {
  struct Case {
    const char* args;
    const char* row0;
    int cursorRow, cursorColumn;  // one-based, after the statement
  } cases[] = {
      {"", "", 2, 1},                      // no items: an empty line
      {"\"a\"; \"b\"", "ab", 2, 1},        // ";" writes nothing between the items
      {"\"a\", \"b\"", "a b", 2, 1},       // "," writes one blank
      {"\"a\";", "a", 1, 2},               // a trailing ";" keeps the cursor on the line
      {"\"a\",", "a", 2, 1},               // a trailing "," writes its blank and the line break
      {"3, 2.5", "3 2.500000", 2, 1},      // numbers in their text forms
      {"\"\xE4\xB2\"", "\xE4\xB2", 2, 1},  // Windows-1252 bytes are stored as they are
  };
  for (const Case& c : cases) {
    Runtime rt;
    auto r = RunLines(rt, {Print(c.args)});
    EXPECT_EQ(r.exitCode, 0) << c.args;
    EXPECT_EQ(Row(rt, 0), c.row0) << c.args;
    EXPECT_EQ(rt.console.cursorY + 1, c.cursorRow) << c.args;
    EXPECT_EQ(rt.console.cursorX + 1, c.cursorColumn) << c.args;
    // The count is 1 for the case without items too, so even an empty print statement opens the
    // window.
    EXPECT_EQ(Host().windowsCreated, 1);
  }
}

TEST(PrintStatement, FormatsItemsByTheirType) {
  auto item = [](Type type, int32_t integer, double real, const char* text) {
    Results r;
    r.type = type;
    r.integer = integer;
    r.real = real;
    r.setText(KString(text));
    return r;
  };
  struct Case {
    Results item;
    // In order: decimals, width for numbers, width for strings. Numbers are padded on the left, so
    // 3.5 with {2, 8, 0} becomes "3.50" behind four blanks. Strings are padded on the right and
    // ignore the number width: "ab" with {6, 9, 4} grows to 4 characters, not 9. Negative decimals
    // count as none, which turns 1.25 into "1".
    PrintFormat format;
    const char* text;
  } cases[] = {
      {item(Type::Long, 42, 42, "42"), {6, 0, 0}, "42"},
      {item(Type::Integer, -7, -7, ""), {6, 5, 0}, "   -7"},
      {item(Type::Long, 123456, 0, ""), {6, 3, 0}, "123456"},  // a narrower width is ignored
      {item(Type::Float, 0, 2.0 / 3, ""), {6, 0, 0}, "0.666667"},
      {item(Type::Float, 0, 3.5, ""), {2, 8, 0}, "    3.50"},
      {item(Type::Float, 0, 1.25, ""), {-3, 0, 0}, "1"},
      {item(Type::String, 0, 0, "ab"), {6, 9, 4}, "ab  "},
      {item(Type::String, 0, 0, "abcdef"), {6, 0, 4}, "abcdef"},
      {item(Type::None, 0, 0, "x"), {6, 0, 0}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatPrintItem(c.item, c.format).str(), c.text);
  // Widths far beyond the string length are cut at 255 characters, never overflowing.
  EXPECT_EQ(FormatPrintItem(item(Type::Float, 0, 1e300, ""), {100000, 100000, 0}).size(), 255);
  EXPECT_EQ(FormatPrintItem(item(Type::String, 0, 0, "a"), {6, 0, 100000}).size(), 255);
}

TEST(PrintStatement, NumberSettingsComeFromTheirStatements) {
  Runtime rt;
  // The literals are split after the token byte because a hex escape takes in every hex digit that
  // follows, so "\xA32" would be a single escape. The settings are 2 decimals, number width 6 and
  // string width 3. The row is then "  1.50", "x" with two blanks, and 7 behind five blanks, which
  // leaves seven blanks between x and 7.
  RunLines(rt, {Line("\xA3" "2"), Line("\xA5" "6"), Line("\xA4" "3"), Print("1.5; \"x\"; 7")});
  EXPECT_EQ(Row(rt, 0), "  1.50x       7");
}

TEST(ConsoleStatements, LocateColorAndFont) {
  Runtime rt;
  RunLines(rt, {Line("\xBE" "1000, 1000"), Print("\"z\";")});
  // LOCATE clamps to the bottom-right cell; writing that cell scrolls like a line feed.
  EXPECT_EQ(rt.console.cell(79, 30), 'z');
  // The trailing ";" in the print matters: a line break after the wrap would scroll a second time
  // and move the z up another row.
  EXPECT_EQ(Host().scrolls, 1);

  struct FontCase {
    const char* index;
    int fontIndex;
  } fonts[] = {{"0", 0}, {"1", 1}, {"3", 3}, {"5", 2}, {"-1", 3}};
  // A new Runtime for each index keeps one case from passing on the font left by the case before
  // it. Indexes outside the list are accepted too: 5 selects font 2 and -1 selects font 3.
  for (const FontCase& f : fonts) {
    Runtime font;
    RunLines(font, {Line(std::string("\xDB") + f.index)});
    EXPECT_EQ(font.console.fontIndex, f.fontIndex) << f.index;
  }

  Runtime colour;
  RunLines(colour, {Line("\xDA" "17, 18")});
  // Colours wrap at 16, so 17 becomes 1 and 18 becomes 2. The first goes into the low four bits
  // and the second into the high four: 2 * 16 + 1 = 0x21.
  EXPECT_EQ(colour.console.attribute, 0x21);  // palette entries 1 and 2
  EXPECT_EQ(Host().colourChanges, 1);
}

TEST(ConsoleStatements, ClsBlanksTheGridAndFillsTheSurfaces) {
  Runtime rt;
  RunLines(rt, {Print("\"abc\""), Line("\x90"), Line("\x90" "31")});
  EXPECT_EQ(Row(rt, 0), "");
  EXPECT_EQ(rt.console.cursorX + rt.console.cursorY, 0);
  ASSERT_EQ(Host().clears.size(), 2u);
  EXPECT_FALSE(Host().clears[0].withColour);
  EXPECT_TRUE(Host().clears[1].withColour);
  EXPECT_EQ(Host().clears[1].colour, 31);
}

TEST(TextBox, DrawsCornersEdgesAndInsideAndLeavesTheCursorInside) {
  Runtime rt;
  // The corners are given as row, column, so this box covers 3 rows of 5 columns.
  auto r = RunLines(rt, {Print("\"keep\""), Line("\xE2" "1, 1 - 3, 5 ; 1")});
  EXPECT_EQ(r.exitCode, 0);
  // Prefilled with '?' so that a cell the box skips shows up in the comparison, even one inside
  // that should be blank.
  std::string drawn[3] = {std::string(5, '?'), std::string(5, '?'), std::string(5, '?')};
  for (const test::BoxCell& c : Host().boxCells) drawn[c.y][c.x] = static_cast<char>(c.character);
  EXPECT_EQ(drawn[0], "\xC9\xCD\xCD\xCD\xBB");
  EXPECT_EQ(drawn[1], "\xBA   \xBA");
  EXPECT_EQ(drawn[2], "\xC8\xCD\xCD\xCD\xBC");
  EXPECT_EQ(Row(rt, 0), "keep");  // the store keeps what was printed
  EXPECT_EQ(rt.console.cursorY + 1, 2);
  EXPECT_EQ(rt.console.cursorX + 1, 2);
}

TEST(TextBox, AsTheFirstOutputItOpensTheWindow) {
  auto r = RunLines({Line("\xE2" "1, 1 - 3, 5 ; 1")});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(Host().windowsCreated, 1);
  // 3 rows times 5 columns: the inside cells are drawn as blanks along with the border.
  EXPECT_EQ(Host().boxCells.size(), 15u);
}

TEST(TextBox, StylesAndTheEdgesOfTheGrid) {
  struct Case {
    const char* args;
    uint8_t topLeft;  // 0: refused with 222
    int lastX;
  } cases[] = {
      {"1, 1 - 2, 2 ; 0", 0xDA, 1},   {"1, 1 - 2, 2 ; 2", 0xD5, 1},    {"1, 1 - 2, 2 ; 3", ' ', 1},
      {"1, 1 - 2, 2 ; 7", 0xDA, 1},   {"30, 70 - 32, 80 ; 1", 0xC9, 79},  // the last row and column
      {"0, 1 - 2, 2 ; 0", 0, 0},      {"1, 0 - 2, 2 ; 0", 0, 0},       {"3, 1 - 2, 2 ; 0", 0, 0},
      {"1, 3 - 2, 2 ; 0", 0, 0},      {"1, 1 - 33, 2 ; 0", 0, 0},      {"1, 1 - 2, 81 ; 0", 0, 0},
  };
  // A box is refused when a corner lies outside the 32 rows and 80 columns, or when the second
  // corner comes before the first, as in "3, 1 - 2, 2". An unlisted style such as 7 is not refused
  // but draws the same corner as style 0.
  for (const Case& c : cases) {
    Runtime rt;
    auto r = RunLines(rt, {Print(""), Line(std::string("\xE2") + c.args)});
    if (c.topLeft == 0) {
      EXPECT_EQ(r.exitCode, 2) << c.args;
      ASSERT_EQ(r.boxes.size(), 1u) << c.args;
      EXPECT_EQ(r.boxes[0].caption, "Box nicht innerhalb des Fensters!");
      // The corners are checked before anything is drawn, so a refused box leaves no partial
      // border.
      EXPECT_TRUE(Host().boxCells.empty());
      continue;
    }
    ASSERT_FALSE(Host().boxCells.empty()) << c.args;
    // This relies on the top-left corner being the first cell drawn.
    EXPECT_EQ(Host().boxCells[0].character, c.topLeft) << c.args;
    int lastX = 0;
    for (const test::BoxCell& cell : Host().boxCells) lastX = std::max(lastX, cell.x);
    EXPECT_EQ(lastX, c.lastX) << c.args;
  }
}

TEST(LineReader, ReadsATypedLineWithEchoAndEditing) {
  struct Case {
    std::deque<uint32_t> keys;
    std::string echoed;
  } cases[] = {
      {{'a', 'b', 'c', 13}, "abc"},
      {{'a', 'b', 8, 'c', 13}, "ac"},
      {{8, 'x', 13}, "x"},            // a backspace with nothing typed does nothing
      {{'a', 4, 5, 1, 255, 13}, "a\xFF"},  // 255 is kept, the other synthetic codes are not
      {{'a', 26, 'b', 13}, "ab"},     // Ctrl+Z needs a wait first
  };
  for (const Case& c : cases) {
    Runtime rt;
    test::ResetHost();
    Host().keys = c.keys;
    // The reader starts without a window, yet the echo must still arrive in the console store,
    // where Row looks for it.
    rt.window.created = false;
    char buffer[128];
    int n = ConsoleReadLine(rt, buffer, 128);
    // The returned length counts the CR and LF that replace the Enter key, so "abc" gives 5.
    EXPECT_EQ(std::string(buffer, n), c.echoed + "\r\n");
    EXPECT_EQ(Row(rt, 0), c.echoed);
  }
}

TEST(LineReader, KeepsAtMost126CharactersAndEndsAtCtrlZAfterAWait) {
  Runtime rt;
  test::ResetHost();
  std::deque<uint32_t> keys(130, 'k');
  keys.push_back(13);
  Host().keys = keys;
  char buffer[128];
  // Of the 130 keys only 126 are kept; with CR and LF they fill all 128 bytes, leaving no room for
  // a terminator. Dropped keys are not echoed either: the rows below hold 80 + 46 = 126
  // characters.
  EXPECT_EQ(ConsoleReadLine(rt, buffer, 128), 128);
  EXPECT_EQ(std::string(buffer, 126), std::string(126, 'k'));
  EXPECT_EQ(Row(rt, 0), std::string(80, 'k'));
  EXPECT_EQ(Row(rt, 1), std::string(46, 'k'));

  EndOfWait(rt);
  // The kNoKey entries make the reader wait, and after that Ctrl+Z ends the line. It is stored as
  // the last character without CR and LF, hence a length of 2.
  Host().keys = {'q', test::kNoKey, test::kNoKey, 26};
  EXPECT_EQ(ConsoleReadLine(rt, buffer, 128), 2);
  EXPECT_EQ(std::string(buffer, 2), "q\x1A");
  // The caret shows while the reader waits and goes when a key came.
  EXPECT_FALSE(Host().carets.empty());
  EXPECT_FALSE(Host().carets.back());
}

TEST(InputStatement, AnUndeclaredVariableStopsWith215) {
  auto r = RunLines({Line("\xCD" " name$ ")});
  EXPECT_EQ(r.exitCode, 2);
  ASSERT_EQ(r.boxes.size(), 1u);
  // The name was typed as " name$ ": the blanks around it are dropped and the letters raised to
  // upper case before it is reported.
  EXPECT_EQ(r.boxes[0].caption, "Variable nicht declariert: NAME$");
}

TEST(InputStatement, InErrorModeMinusOneItStillReadsTheLineOfAnUndeclaredVariable) {
  Runtime rt;
  // The statement 0xEF "-1" silences the error. If the input statement then skipped its line, "z"
  // would land on row 0 instead of row 1.
  auto r = RunTyping(rt, {Line("\xEF" "-1"), Line("\xCD" "name$"), Print("\"z\"")}, {'a', 'b', 13});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.boxes.empty());
  EXPECT_EQ(Row(rt, 0), "ab");  // the echo, then the line break
  EXPECT_EQ(Row(rt, 1), "z");
}

TEST(InputStatement, AsTheFirstStatementItOpensTheWindowToTypeInto) {
  Runtime rt;
  // The kNoKey entry forces one wait before Enter, which is what makes the caret appear at all.
  auto r = RunTyping(rt, {Line("\xEF" "-1"), Line("\xCD" "name$")}, {test::kNoKey, 13});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(Host().windowsCreated, 1);
  // The caret shows only on a window that exists while the reader waits.
  EXPECT_EQ(Host().carets, (std::vector<bool>{true, false}));
}

TEST(UserStop, CtrlCWhileReadingStopsTheRunAndKeepsTheWindow) {
  Runtime rt;
  auto r = RunTyping(rt, {Print("\"x\""), Print("\"y\"")}, {3});
  EXPECT_EQ(r.exitCode, kExitStoppedByUser);
  EXPECT_EQ(Host().stoppedHolds, 1);
  EXPECT_EQ(Host().endOfRuns, 0);  // the end-of-run steps are skipped
  EXPECT_EQ(Row(rt, 1), "");       // no statement ran after the stop

  Runtime ignored;
  // With breaks disabled the same key is an ordinary character: it ends up in lastChar and the run
  // finishes with exit code 0.
  ignored.window.breakEnabled = false;
  r = RunTyping(ignored, {Print("\"x\"")}, {3});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(ignored.events.lastChar, 3);
}

}  // namespace kv
