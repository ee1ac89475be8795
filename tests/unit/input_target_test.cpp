// INPUT stores the typed line into a variable of any kind and keeps it for %INPUT,
// &INPUT, !INPUT and $INPUT.
#include <gtest/gtest.h>

#include "core/tokens.h"
#include "run_fixture.h"

namespace kv::test {

namespace {


std::deque<uint32_t> Typed(std::string_view text) {
  std::deque<uint32_t> keys(text.begin(), text.end());
  keys.push_back(13);
  return keys;
}

}  // namespace

TEST(InputTarget, StoresTheLineThroughTheConversionsOfItsKind) {
  std::deque<uint32_t> keys;
  for (std::string_view typed : {"12abc", "-7", "2.5E1", " Hallo ", "99"}) {
    std::deque<uint32_t> line = Typed(typed);
    keys.insert(keys.end(), line.begin(), line.end());
  }
  Runtime rt;
  // DECLARE N%, L&, F!, A$, X%[1]; INPUT n%; INPUT L&; INPUT F!; INPUT A$; LET X%[1] = %INPUT;
  // INPUT N%: the newest N% of two.
  auto r = RunTyping(rt,
                           {Line("\xCCN%, L&, F!, A$, X%[1]"), Line("\xCD n% "), Line("\xCDL&"), Line("\xCD" "F!"),
                            Line("\xCD" "A$"), Line("\xCEX%[1]=%\x82"), Line("\xCCN%"), Line("\xCDN%")},
                           keys);
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.boxes.empty());
  VariableStore& v = rt.variables;
  EXPECT_EQ(v.integers.value(1), 12);  // the digits read up to the first that does not fit
  EXPECT_EQ(v.longs.value(1), -7);
  EXPECT_EQ(v.floats.value(1), 25);
  EXPECT_EQ(v.strings.value(1).str(), " Hallo ");
  EXPECT_EQ(v.integerCells[1], 12);
  EXPECT_EQ(v.integers.value(2), 99);
  EXPECT_EQ(rt.lastInput.integer, 99);
  EXPECT_EQ(rt.lastInput.longInteger, -7);
  EXPECT_EQ(rt.lastInput.real, 25);
  EXPECT_EQ(rt.lastInput.text.str(), " Hallo ");
}

TEST(InputTarget, OnlyScalarsOfTheFourValueKindsQualify) {
  for (const char* target : {"Z#", "X%[1]", "N"}) {
    Runtime rt;
    auto r = RunLines(rt, {Line("\xCCZ#, X%[1]"), Line(std::string("\xCD") + target)});
    EXPECT_EQ(r.exitCode, 2) << target;
    ASSERT_EQ(r.boxes.size(), 1u) << target;
    EXPECT_EQ(r.boxes[0].caption, std::string("Variable nicht declariert: ") + target);
  }
}

}  // namespace kv::test
