// A table written by an independent dBase implementation (python3-dbf, through
// tests/interop/dbf_tool.py), read and updated through the table functions.
#include <gtest/gtest.h>

#include <cstdlib>

#include "table_program.h"

namespace kv::test {

namespace {

// An external Python script acts as the judge on both sides of the round trip. The fixture has it
// make FREMD.DBF in the test's directory, one program reads and changes that table, and the script
// then compares the file with a JSON description of what it should hold.
const std::string kTool = std::string("/usr/bin/python3 ") + KV_SOURCE_DIR + "/tests/interop/dbf_tool.py ";

class TableInteropTest : public TableProgramTest {
 protected:
  void SetUp() override {
    // The check comes before the script is first used, so a machine without the module skips the
    // test instead of failing it. A skip or a failed assertion in SetUp also keeps the test body
    // from running.
    if (std::system("/usr/bin/python3 -c 'import dbf' 2>/dev/null") != 0) GTEST_SKIP() << "python3-dbf is missing";
    ASSERT_EQ(std::system((kTool + "make " + dir.path().string()).c_str()), 0);
  }
};

TEST_F(TableInteropTest, TheirTableIsReadAndUpdatedThroughTheFunctions) {
  RunResult run = Run(
      "@TABLEOPEN(#1, \"${DIR}FREMD\")\n"
      "PRINT @FIELDGET$(\"NAME\"),@MEMOREAD(\"NOTIZ\"), %LISTLAST,@LISTENTRY$(1)\n"
      "@TABLEGO(2)\n"
      "PRINT %DELETED,@FIELDGET$(\"BETRAG\"), &HASMEMO,@RECORDRECALL()\n"
      "@TABLEGO(3)\n"
      "PRINT @MEMOREAD(\"NOTIZ\"), %LISTLAST\n"
      "CLEARLIST\n"
      "ADDSTRING \"kurz\"\n"
      "@MEMOWRITE(\"NOTIZ\")\n"
      "@FIELDPUT(\"OK\", \"T\")\n"
      "@RECORDWRITE(0)\n"
      "@TABLECLOSE(#1)\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.boxes.empty());
  // %LISTLAST is the index of the last list entry, counted from 0: 1500 / 80 gives 19 lines, so
  // 18. The 2 that ends the second row is the number of the recalled record, which is why the JSON
  // below expects it undeleted.
  EXPECT_EQ(Printed(), (std::vector<std::string>{
                           "M\xFCller               24 1 Zeile zwei",
                           "1   -20.25 1 2",
                           "480 18",  // 1500 characters in lines of 80
                       }));
  // Their table (dbf_tool.py make): name C(20); betrag N(8,2); datum D; ok L; notiz M.
  WriteText(dir / "E.JSON",
            "{\"fields\": [[\"NAME\", \"C\", 20, 0], [\"BETRAG\", \"N\", 8, 2], [\"DATUM\", \"D\", 8, 0],"
            " [\"OK\", \"L\", 1, 0], [\"NOTIZ\", \"M\", 10, 0]], \"records\": ["
            "{\"deleted\": false, \"fields\": {\"NAME\": \"M\\u00fcller\", \"BETRAG\": 1.5, \"DATUM\": \"20260131\","
            " \"OK\": true, \"NOTIZ\": \"Zeile eins\\r\\nZeile zwei\"}},"
            " {\"deleted\": false, \"fields\": {\"NAME\": \"Meier\", \"BETRAG\": -20.25, \"DATUM\": \"\","
            " \"OK\": false, \"NOTIZ\": \"\"}},"
            " {\"deleted\": false, \"fields\": {\"NAME\": \"xxxxxxxxxxxxxxxxxxxx\", \"BETRAG\": 0.0,"
            " \"DATUM\": \"19991231\", \"OK\": true, \"NOTIZ\": \"kurz\\r\\n\"}}]}");
  // "/" binds tighter than "+", so each path is built first; the blank inside "FREMD.DBF "
  // separates the two arguments.
  EXPECT_EQ(std::system((kTool + "check " + dir / "FREMD.DBF " + dir / "E.JSON").c_str()), 0);
}

}  // namespace

}  // namespace kv::test
