#include <gtest/gtest.h>

#include <string>

#include "run_fixture.h"

namespace kv {

// The console statements are refused while a job owns the output pair: each is a fatal
// error that names it, and the run ends before anything reaches the console.
TEST(WhilePrinting, ConsoleStatementsAreFatalErrorsNamingThemselves) {
  struct Case {
    const char* line;
    const char* name;
  } cases[] = {
      {"\xA2\"x\"", "PRINT"}, {"\xCD" "A$", "INPUT"}, {"\x90", "CLS"}, {"\xDA" "1,2", "COLOR"},
      {"\xDB" "1", "FONT"},   {"\xE2" "1,1-3,5;1", "TBOX"},
  };
  for (const Case& c : cases) {
    Runtime rt;
    rt.output.printing = true;
    auto r = test::RunLines(rt, {test::Line(c.line)});
    EXPECT_EQ(r.exitCode, 2) << c.name;
    ASSERT_EQ(r.boxes.size(), 1u) << c.name;
    EXPECT_EQ(r.boxes[0].caption, std::string("W\xE4hrend der Druckausgabe verboten: ") + c.name);
    EXPECT_EQ(rt.console.cursorX + rt.console.cursorY, 0) << c.name;
  }
}

}  // namespace kv
