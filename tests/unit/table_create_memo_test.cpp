// CREATETABLE, and memos through the list buffer: @MEMOREAD and @MEMOWRITE.
#include <gtest/gtest.h>

#include <filesystem>

#include "table_program.h"

namespace kv::test {

namespace {

using TableCreateTest = TableProgramTest;

TEST_F(TableCreateTest, CreateTableMakesAnEmptyTableWithoutOpeningIt) {
  WriteText(dir / "KUNDEN.TXT", "name;C;20;\r\nBETRAG ; n ; 8 ; 2\r\nNOTIZ;M;;\r\n");
  // The second description line has blanks around its parts and a small type letter; the table
  // must show BETRAG and N. The first PRINT gives 0 0 because creating a table does not open it.
  // The record length 39 is 1 byte for the deletion mark plus 20, 8 and 10 for the memo field.
  RunResult run = Run(
      "CREATETABLE \"${DIR}KUNDEN.TXT\" > \"${DIR}KUNDEN\"\n"
      "PRINT &RECCOUNT, %FIELDCOUNT\n"
      "PRINT @TABLEOPEN(#1, \"${DIR}KUNDEN\"), %FIELDCOUNT, &HASMEMO, %RECLEN, %EOF\n"
      "@FIELDGETN$(2)\n"
      "PRINT $FIELDNAME, $FIELDTYPE, %FIELDLEN, %FIELDDEC\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(Printed(), (std::vector<std::string>{"0 0", "0 3 1 39 1", "BETRAG N 8 2"}));
  EXPECT_TRUE(std::filesystem::exists(dir / "KUNDEN.DBT"));
}

TEST_F(TableCreateTest, CreateTableFailuresAreWarnings) {
  struct Case {
    const char* description;  // nullptr: no description file
    int id;
    std::string extra;
  } cases[] = {
      {nullptr, 601, ": " + dir / "FEHLT.TXT"},
      {"PREIS;N;0;0\r\n", 603, ": 0"},
      {"PREIS;N;5;6\r\n", 604, ": 6"},
      {"A;C;5;\r\nA;N;3;0\r\n", 602, ": A"},
  };
  // Each case shows exactly one message, with the offending name or value at its end, and the
  // program still reaches its PRINT and exits with 0.
  for (const Case& c : cases) {
    const std::string name = c.description ? "BESCHR.TXT" : "FEHLT.TXT";
    if (c.description) WriteText(dir / name, c.description);
    RunResult run = Run("CREATETABLE \"${DIR}" + name + "\" > \"${DIR}NEU\"\nPRINT \"weiter\"\n");
    EXPECT_EQ(run.exitCode, 0) << c.extra;
    EXPECT_EQ(Captions(run), std::vector<std::string>{Message(c.id, c.extra)});
    EXPECT_EQ(Printed(), std::vector<std::string>{"weiter"});
  }
}

class MemoFunctionsTest : public TableProgramTest {
 protected:
  // The table is written anew before each test, so a memo stored by one cannot show up in another.
  void SetUp() override { WriteTable("KUNDEN.DBF", Customers()); }
  // Both programs start on record 2; the record number counts from 1, so the checks find it at
  // index 1.
  const std::string open = "@TABLEOPEN(#1, \"${DIR}KUNDEN\")\n@TABLEGO(2)\n";
};

TEST_F(MemoFunctionsTest, OnlyMemoFieldsTouchTheListBuffer) {
  // For a field of another type @MEMOREAD returns -1 and @MEMOWRITE 0. The entry added before must
  // survive, since a read that cleared the list first would lose it.
  RunResult run = Run(open +
                      "ADDSTRING \"vorher\"\n"
                      "PRINT @MEMOREAD(\"NAME\"),@MEMOWRITE(\"NR\"), %LISTLAST,@LISTENTRY$(0)\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(Printed(), std::vector<std::string>{"-1 0 0 vorher"});
  EXPECT_EQ(RecordsOf("KUNDEN.DBF")[1], Customers().records[1]);
}

TEST_F(MemoFunctionsTest, AMemoIsWrittenStoredAndReadBack) {
  // @MEMOWRITE puts the block number into the field, right-aligned in ten places, and @RECORDWRITE
  // then stores the record. Going to record 1 and back makes the last read start from the stored
  // record. Two lines of 10 characters, each with CR LF, make 24 bytes, which puts the end mark at
  // byte 25. %LISTLAST is the index of the last entry, so 2 means three entries and -1 an empty
  // list.
  RunResult run = Run(open +
                      "ADDSTRING \"Zeile eins\"\n"
                      "ADDSTRING \"Zeile zwei\"\n"
                      "PRINT @MEMOWRITE(\"NOTIZ\"),@RECORDWRITE(0), \"[\" ; @FIELDGET$(\"NOTIZ\") ; \"]\"\n"
                      "@TABLEGO(1)\n"
                      "PRINT @MEMOREAD(\"NOTIZ\"), %LISTLAST\n"
                      "@TABLEGO(2)\n"
                      "PRINT @MEMOREAD(\"NOTIZ\"), %LISTLAST\n"
                      "PRINT @LISTENTRY$(0);\"|\" ; @LISTENTRY$(1) ; \"|\" ; @LISTENTRY$(2) ; \"|\"\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(Printed(), (std::vector<std::string>{
                           "1 2 [         1]",
                           "0 -1",  // no memo: nothing was read, the list is empty
                           "26 2",  // one block, the end mark at byte 25 of it
                           // Every written line ends with CR LF: an empty last line follows.
                           "Zeile eins|Zeile zwei||",
                       }));
}

}  // namespace

}  // namespace kv::test
