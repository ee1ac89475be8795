/*
 * Checks that ending a run closes the tables still held in the slots and writes their headers and
 * cached index pages. Two tables are filled through the engine, placed in slots 3 and 15, and then
 * judged by the bytes on disk.
 */
#include <gtest/gtest.h>

#include "core/interpreter.h"
#include "core/runtime.h"
#include "db/dbf.h"
#include "dbf_fixture.h"
#include "test_host.h"

namespace kv {

TEST(EndOfRun, TablesStillOpenAreClosedWithTheirHeaders) {
  test::TempDir dir;
  test::ResetHost();
  Runtime rt;
  test::WriteText(dir / "S.TXT", "NAME;C;8;\n");
  for (const char* name : {"A", "B"}) ASSERT_TRUE(db::Dbf_Create(rt.tables.engine, dir / name, dir / "S.TXT"));
  for (int slot : {3, 15}) {
    auto table = std::make_unique<db::Table>(rt.tables.engine);
    db::Dbf_Open(*table, dir / (slot == 3 ? "A" : "B"));
    db::Dbf_Activate(*table);
    db::FieldPut(*table, "NAME", "neu");
    db::Dbf_Append(*table);
    // Built between the two appends, so the second key reaches the index through its cached page.
    if (slot == 3) db::Dbf_MakeIndex(*table, dir / "A", "NAME");
    db::Dbf_Append(*table);
    rt.tables.slots[static_cast<size_t>(slot)] = std::move(table);
  }
  EXPECT_EQ(test::ReadBytes(dir / "A.DBF")[4], 2);  // counted by the header after each append
  EndOfRun(rt, 0);
  EXPECT_EQ(test::ReadBytes(dir / "A.DBF")[4], 2);
  EXPECT_EQ(test::ReadBytes(dir / "B.DBF")[4], 2);
  EXPECT_EQ(test::ReadBytes(dir / "A.NDX")[512], 2);  // the index's cached pages are written too
  for (const auto& slot : rt.tables.slots) EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(test::Host().endOfRuns, 1);
}

}  // namespace kv
