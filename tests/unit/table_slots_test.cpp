// The numbered tables: "#" numbers, opening, selecting, closing, and the system
// variables of the current table.
#include <gtest/gtest.h>

#include "table_program.h"

namespace kv::test {

namespace {

class TableSlotsTest : public TableProgramTest {
 protected:
  void SetUp() override {
    WriteTable("KUNDEN.DBF", Customers());
    DbfImage empty;
    empty.fields = {{"NAME", 'C', 10}};
    WriteTable("LEER.DBF", empty);
  }
};

TEST_F(TableSlotsTest, TableNumbersAndEmptySlotsEndTheProgram) {
  const std::string open = "@TABLEOPEN(#1, \"${DIR}KUNDEN\")\n";
  struct Case {
    std::string source;
    int id;
    std::string extra;
    int line;
  } cases[] = {
      {"@TABLEOPEN(1, \"${DIR}KUNDEN\")\n", 105, "", 1},
      {"@TABLEOPEN(#16, \"${DIR}KUNDEN\")\n", 609, "", 1},
      {"@TABLEOPEN(# 0, \"${DIR}KUNDEN\")\n", 609, "", 1},
      {"@TABLEOPEN(#1, \"${DIR}FEHLT\")\n", 601, ": " + dir / "FEHLT.DBF (Reset)", 1},
      {"@TABLESELECT(#2)\n", 610, "", 1},
      {open + "@TABLECLOSE(#2)\n", 610, "", 2},
      {"@FIELDGET$(\"NAME\")\n", 610, "", 1},
      {"MAKEINDEX \"NAME\" > \"${DIR}NAME\"\n", 610, "", 1},
      {open + "@TABLECLOSE(#1)\n@TABLEGO(1)\n", 610, "", 3},
      {open + "@TABLEOPEN(#2, \"${DIR}LEER\")\n@TABLECLOSE(#2)\n@RECORDAPPEND()\n", 610, "", 4},
  };
  for (const Case& c : cases) {
    RunResult run = Run(c.source);
    EXPECT_EQ(run.exitCode, 2) << c.source;
    ASSERT_EQ(run.boxes.size(), 1u) << c.source;
    EXPECT_EQ(run.boxes[0].caption, Message(c.id, c.extra)) << c.source;
    EXPECT_EQ(run.boxes[0].body, "Zeile      " + std::to_string(c.line) + "!") << c.source;
  }
}

TEST_F(TableSlotsTest, EachTableKeepsItsPositionWhileAnotherIsCurrent) {
  RunResult run = Run(
      "PRINT @TABLEOPEN(#1, \"${DIR}KUNDEN\"), &RECNO, %EOF\n"
      "PRINT @TABLEOPEN(#2, \"${DIR}LEER\"), &RECNO, %EOF\n"
      "PRINT @TABLESELECT(#1),@TABLEGO(5)\n"
      "PRINT @TABLESELECT(#2), &RECNO\n"
      "PRINT @TABLESELECT(#1), &RECNO,@FIELDGET$(\"NAME\")\n"
      "PRINT @TABLECLOSE(#1), &RECCOUNT, &RECNO\n"
      "PRINT @TABLEOPEN(#2, \"${DIR}KUNDEN\"),@TABLEGO(\"BOTTOM\")\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(Printed(), (std::vector<std::string>{
                           "10 1 0",    // opening reads the first record
                           "0 0 1",     // an empty table: no record, the end flag set
                           "10 5",      //
                           "0 0",       // switching tables moves nothing
                           "10 5 MEY",  //
                           "10 0 0",    // closed: the current number names an empty slot
                           "10 10",     // reopening a slot closes the table in it first
                       }));
}

TEST_F(TableSlotsTest, SystemVariablesDescribeTheCurrentTable) {
  RunResult run = Run(
      "PRINT &RECCOUNT, \"[\" ; $TABLEDATE ; $FIELDTYPE ; \"]\", %EOF\n"
      "@TABLEOPEN(#1, \"${DIR}KUNDEN\")\n"
      "PRINT &RECCOUNT, %HEADERLEN, %RECLEN, &RECNO, %FIELDCOUNT, $TABLEDATE\n"
      "@FIELDGET$(\"nr\")\n"
      "PRINT $FIELDTYPE, %FIELDDEC, %FIELDLEN, %FIELDNO, $FIELDNAME\n"
      "@FIELDGETN$(9)\n"
      "PRINT \"[\" ; $FIELDTYPE ; \"]\", %FIELDLEN, %FIELDNO, \"[\" ; $FIELDNAME ; \"]\"\n"
      "PRINT %DELETED, %EOF, &HASMEMO, &TABLEVERSION\n"
      "@TABLEOPEN(#2, \"${DIR}LEER\")\n"
      "PRINT %EOF, &HASMEMO, &TABLEVERSION, %FIELDCOUNT, %RECLEN\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(Captions(run), std::vector<std::string>{Message(613, ": 9")});
  EXPECT_EQ(Printed(), (std::vector<std::string>{
                           "0 [] 0",  // no table yet: numbers 0, texts empty
                           "10 129 36 1 3 31.01.26",
                           "N 0 5 2 NR",
                           "[ ] 0 0 []",  // after a failed lookup
                           "0 0 1 3",
                           "1 0 3 1 11",
                       }));
}

TEST_F(TableSlotsTest, ClosingWritesTheHeaderOfAModifiedTable) {
  RunResult run = Run(
      "@TABLEOPEN(#1, \"${DIR}LEER\")\n"
      "@FIELDPUT(\"NAME\", \"NEU\")\n"
      "@RECORDAPPEND()\n"
      "PRINT @TABLECLOSE(#1)\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(Printed(), std::vector<std::string>{"1"});
  std::vector<uint8_t> bytes = ReadBytes(dir / "LEER.DBF");
  EXPECT_EQ(bytes[4], 1);  // record count
  EXPECT_EQ(RecordsOf("LEER.DBF"), std::vector<std::string>{" NEU       "});
}

// A function acts on the table that is current once its arguments are read: a call
// among them may select, close or reopen tables.
TEST_F(TableSlotsTest, CallsInTheArgumentsMayChangeTheCurrentTable) {
  const std::string open = "@TABLEOPEN(#1, \"${DIR}KUNDEN\")\n@TABLEOPEN(#2, \"${DIR}LEER\")\n";
  RunResult run = Run(open + "PRINT @TABLEGO(@TABLESELECT(#1)), &RECNO\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(Printed(), std::vector<std::string>{"10 10"});

  run = Run(open + "@TABLESELECT(#1)\nPRINT @TABLESEEK(@STR$(@TABLECLOSE(#1)), 0)\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(Captions(run), std::vector<std::string>{Message(610)});

  run = Run(open + "@TABLESELECT(#1)\nPRINT @FIELDGET$(@STR$(@TABLEOPEN(#1, \"${DIR}LEER\"))),$FIELDTYPE\n");
  EXPECT_EQ(Captions(run), std::vector<std::string>{Message(612, ": 0")});
}

// With error mode -1 the program goes on after the failed open: the slot holds a table
// without structure, which every function handles without effect.
TEST_F(TableSlotsTest, ATableThatFailedToOpenIsHarmless) {
  RunResult run = Run(
      "ERRORMODE -1\n"
      "PRINT @TABLEOPEN(#1, \"${DIR}FEHLT\"), &RECCOUNT, %FIELDCOUNT, &TABLEVERSION, %EOF\n"
      "PRINT @TABLEGO(\"NEXT\", 3),@TABLEGO(1),@FIELDPUT(\"NAME\", \"x\"),@FIELDPUTN(1, \"x\")\n"
      "PRINT @RECORDWRITE(0),@RECORDDELETE(),@RECORDRECALL(),@RECORDAPPEND(),@TABLEPACK()\n"
      "PRINT @TABLESEEK(\"x\", 0),@TABLELOCATE(\"NAME\", \"x\"),@MEMOREAD(\"N\"),@MEMOWRITE(\"N\")\n"
      "MAKEINDEX \"NAME\" > \"${DIR}X\"\n"
      "PRINT @TABLEINDEXES(\"${DIR}X\"),@TABLECLOSE(#1)\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(Printed(), (std::vector<std::string>{"0 0 0 0 0", "0 0 0 0", "0 0 0 0 0", "0 0 -1 0", "0 0"}));
}

}  // namespace

}  // namespace kv::test
