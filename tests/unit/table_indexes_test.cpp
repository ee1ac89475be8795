// Indexes of the current table: MAKEINDEX, @TABLEINDEXES, and numeric indexes over
// fields written with @FIELDPUT.
#include <gtest/gtest.h>

#include "ndx_checker.h"
#include "table_program.h"

namespace kv::test {

namespace {

class TableIndexesTest : public TableProgramTest {
 protected:
  void SetUp() override { WriteTable("KUNDEN.DBF", Customers()); }

  // The index file is sound and holds these records in key order.
  void ExpectIndex(const std::string& name, const std::vector<int32_t>& records) {
    NdxReport report = NdxChecker::Check(dir / name);
    EXPECT_EQ(report.error, "") << name;
    std::vector<int32_t> got;
    for (const NdxEntry& e : report.entries) got.push_back(e.record);
    EXPECT_EQ(got, records) << name;
  }

  const std::string open = "@TABLEOPEN(#1, \"${DIR}KUNDEN\")\n";
};

TEST_F(TableIndexesTest, MakeIndexCreatesAttachesAndMovesToTheFirstKey) {
  RunResult run = Run(open + "@TABLEGO(4)\nMAKEINDEX \"NAME+NR\" > \"${DIR}KUNDNAME\"\nPRINT &RECNO\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(Printed(), std::vector<std::string>{"10"});
  NdxReport report = NdxChecker::Check(dir / "KUNDNAME.NDX");
  EXPECT_EQ(report.keyLength, 25);  // a character key as long as both fields
  EXPECT_EQ(report.keyType, 0);
  EXPECT_EQ(report.expression, "NAME+NR");
  ExpectIndex("KUNDNAME.NDX", {10, 6, 9, 3, 5, 2, 8, 4, 1, 7});
}

TEST_F(TableIndexesTest, MakeIndexErrors) {
  struct Case {
    std::string line;
    int exitCode;
    std::string caption;
  } cases[] = {
      {"MAKEINDEX \"NAME\" > \"${DIR}KUND NAME\"", 2, Message(616, dir / "KUND NAME")},
      {"MAKEINDEX \"NAME\" > \"${DIR}KUND,NAME\"", 2, Message(616, dir / "KUND,NAME")},
      {"MAKEINDEX \"NAME+FEHLT\" > \"${DIR}X\"", 0, Message(611, ": NAME+FEHLT")},
  };
  for (const Case& c : cases) {
    RunResult run = Run(open + c.line + "\n");
    EXPECT_EQ(run.exitCode, c.exitCode) << c.line;
    EXPECT_EQ(Captions(run), std::vector<std::string>{c.caption}) << c.line;
  }
}

TEST_F(TableIndexesTest, TableIndexesAttachesExistingIndexes) {
  RunResult run = Run(open +
                      "MAKEINDEX \"NAME\" > \"${DIR}NAME\"\n"
                      "MAKEINDEX \"NR\" > \"${DIR}NR\"\n"
                      "@TABLEGO(4)\n"
                      // The first record of the previous order is read; the next move
                      // in the new order starts at its first key.
                      "PRINT @TABLEINDEXES(\"${DIR}NAME\"), &RECNO,@TABLEGO(\">\")\n"
                      "PRINT @TABLEINDEXES(\"${DIR}NR,${DIR}NAME\"),@TABLESEEK(\"70\", 1)\n"
                      "PRINT @TABLEINDEXES(\"${DIR}FEHLT ${DIR}NAME\"),@TABLESEEK(\"KOCH\", 1)\n"
                      "PRINT @TABLEINDEXES(\"${DIR}FEHLT\"),@TABLESEEK(\"KOCH\", 0)\n"
                      "PRINT @TABLEGO(5)\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.boxes.empty());  // @TABLEINDEXES reports nothing and leaves nothing pending
  EXPECT_EQ(Printed(), (std::vector<std::string>{"1 2 10", "1 5", "0 3", "0 0", "5"}));
}

// A number written with @FIELDPUT stands left-aligned in its field; the blanks after it
// are no part of its key.
TEST_F(TableIndexesTest, NumericIndexesTakeNumbersWrittenWithFieldPut) {
  RunResult run = Run(open +
                      "MAKEINDEX \"NR\" > \"${DIR}NR\"\n"
                      "@TABLEGO(2)\n"
                      "@FIELDPUT(\"NR\", \"5\")\n"
                      "@RECORDWRITE(0)\n"
                      "@FIELDPUT(\"NR\", \"500\")\n"
                      "@RECORDAPPEND()\n"
                      "PRINT @TABLESEEK(\"5\", 1),@TABLESEEK(\"500\", 1),@TABLEGO(\"TOP\"),@TABLEGO(\"BOTTOM\")\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(Printed(), std::vector<std::string>{"2 11 2 11"});
  ExpectIndex("NR.NDX", {2, 6, 4, 8, 1, 9, 5, 10, 3, 7, 11});
}

}  // namespace

}  // namespace kv::test
