// Fields and records of the current table: reading and writing fields, storing,
// deleting, recalling, appending and packing records, and how their errors are reported.
#include <gtest/gtest.h>

#include "table_program.h"

namespace kv::test {

namespace {

// Small programs change a fresh copy of the customer table, and the tests compare three views of
// the outcome: the rows printed, the captions of the message boxes, and the records in the file.
// The file is read back through a second engine, so a change that stayed in the program's record
// buffer would not show there. SetUp rewrites the table for each test, and the expected record
// numbers and values rest on that.
class TableRecordsTest : public TableProgramTest {
 protected:
  void SetUp() override { WriteTable("KUNDEN.DBF", Customers()); }
  const std::string open = "@TABLEOPEN(#1, \"${DIR}KUNDEN\")\n";
};

TEST_F(TableRecordsTest, FieldsAreReadRawAndWrittenIntoTheBuffer) {
  // Both writes only fill the record buffer; @RECORDWRITE(0) stores it in the current record and
  // yields that record's number, 2. The literals are split after \xBC and \xFC because the "d"
  // that follows is a hex digit and would be read as part of the escape.
  RunResult run = Run(open +
                      "@TABLEGO(2)\n"
                      "PRINT \"[\" ; @FIELDGET$(\"name\") ; \"]\"\n"
                      "PRINT \"[\" ; @FIELDGETN$(2) ; \"]\"\n"
                      "PRINT @FIELDPUT(\"NAME\", \"Meier-L\xC3\xBC" "denscheidt-Westfalen\"),@FIELDPUTN(2, \"7\")\n"
                      "PRINT \"[\" ; @FIELDGET$(\"NAME\") ; \"]\"\n"
                      "PRINT @FIELDPUT(\"NOTIZ\", \"123\"),@FIELDPUTN(3, \"4\")\n"
                      "PRINT @RECORDWRITE(0), &RECCOUNT\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(Printed(), (std::vector<std::string>{
                           "[MEYER               ]",
                           "[   10]",
                           "1 1",
                           "[Meier-L\xFC" "denscheidt-W]",  // cut to the width
                           "0 0",                           // memo fields only with @MEMOWRITE
                           "2 10",
                       }));
  // Index 1 is record 2. The leading blank is the deletion byte, then come 20 characters of NAME,
  // "7" with four blanks for NR, and ten blanks for the memo field, which the refused writes left
  // untouched.
  EXPECT_EQ(RecordsOf("KUNDEN.DBF")[1], " Meier-L\xFC" "denscheidt-W7              ");
}

// With the OEM font the native host stores the bytes the Windows runtime stores under
// German settings: code page 850, so "\xFC" (ue) becomes 0x81 and comes back as it was.
TEST_F(TableRecordsTest, TheOemFontStoresCodePage850) {
  // FONT 1 has to run before @FIELDPUT, since the font decides which bytes the text is stored as.
  RunResult run = Run(open +
                      "FONT 1\n"
                      "@TABLEGO(2)\n"
                      "@FIELDPUT(\"NAME\", \"M\xC3\xBCller \xC3\x84\xC3\x9F\")\n"
                      "@RECORDWRITE(2)\n"
                      "PRINT \"[\" ; @FIELDGET$(\"NAME\") ; \"]\"\n");
  EXPECT_EQ(run.exitCode, 0);
  // Ten bytes cover the deletion byte and the nine characters of the name.
  EXPECT_EQ(RecordsOf("KUNDEN.DBF")[1].substr(0, 10), " M\x81ller \x8E\xE1");
  EXPECT_EQ(Printed().back(), "[M\xFCller \xC4\xDF           ]");
}

TEST_F(TableRecordsTest, FieldErrorsAreWarningsWithAnEmptyOrZeroResult) {
  struct Case {
    const char* call;
    const char* printed;
    int id;
    const char* extra;
  } cases[] = {
      {"\"[\" ; @FIELDGET$(\"FEHLT\") ; \"]\"", "[]", 612, ": FEHLT"},
      {"\"[\" ; @FIELDGETN$(4) ; \"]\"", "[]", 613, ": 4"},
      {"\"[\" ; @FIELDGETN$(0) ; \"]\"", "[]", 613, ": 0"},
      {"@FIELDPUT(\"FEHLT\", \"x\")", "0", 614, ": FEHLT"},
      {"@FIELDPUTN(-1, \"x\")", "0", 615, ": -1"},
      {"@MEMOREAD(\"FEHLT\")", "-1", 612, ": FEHLT"},
      {"@MEMOWRITE(\"FEHLT\")", "0", 612, ": FEHLT"},
  };
  // The cases share one table file. That works because the failing calls change nothing, so record
  // 1 still holds "   50" in each run.
  for (const Case& c : cases) {
    // The second call succeeds: an error reported once is not reported again.
    RunResult run = Run(open + "PRINT " + c.call + "\nPRINT @FIELDGET$(\"NR\")\n");
    EXPECT_EQ(run.exitCode, 0) << c.call;
    EXPECT_EQ(Captions(run), std::vector<std::string>{Message(c.id, c.extra)}) << c.call;
    // Reads of a field give an empty text and writes give 0, but a failed @MEMOREAD gives -1.
    EXPECT_EQ(Printed(), (std::vector<std::string>{c.printed, "   50"})) << c.call;
  }
}

TEST_F(TableRecordsTest, ErrorsLeftPendingAreNotReportedByTheNextFunction) {
  // An unknown field makes @TABLELOCATE fail without a message, and the @TABLEGO after it must not
  // show that old error. On the second line @TABLEGO(99) does report its own error and yields 1,
  // the record it stayed on.
  RunResult run = Run(open +
                      "PRINT @TABLELOCATE(\"FEHLT\", \"X\"),@TABLEGO(\"TOP\")\n"
                      "PRINT @TABLEGO(99),@TABLEGO(3)\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(Captions(run), std::vector<std::string>{Message(608, ": Datensatz 99 nicht in der Tabelle gefunden.")});
  EXPECT_EQ(Printed(), (std::vector<std::string>{"0 1", "1 3"}));
}

TEST_F(TableRecordsTest, WithErrorModeMinusOneAFatalErrorLetsTheLineGoOn) {
  // No table gets opened here, so each line meets an error that would otherwise end the program.
  // ERRORMODE has to come first for that reason.
  RunResult run = Run(
      "ERRORMODE -1\n"
      "PRINT \"[\" ; @FIELDGET$(\"NAME\") ; \"]\",@RECORDAPPEND()\n"
      "PRINT @TABLEOPEN(1, \"${DIR}KUNDEN\"), \"weiter\"\n"
      "PRINT @TABLEOPEN(#99, \"${DIR}KUNDEN\"), \"weiter\"\n"
      "PRINT @TABLEGO(\">\", 2), \"weiter\"\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(Printed(), (std::vector<std::string>{"[] 0", "0 weiter", "0 weiter", "0 weiter"}));
  // No box was shown, but the error is still recorded: 610 comes from the last line, which moves
  // in a table that is not open.
  EXPECT_EQ(rt->errors.lastError, 610);
}

TEST_F(TableRecordsTest, RecordsAreDeletedRecalledAppendedAndPacked) {
  // @RECORDAPPEND stores the buffer as it stands, here record 5 with a new name, as record 11. The
  // buffer is then blank, so @RECORDWRITE(99), a number past the end, adds a blank record 12.
  // Deleting 12 and 1 before the pack leaves 12 - 2 = 10 records, the old 2 to 11 in their old
  // order.
  RunResult run = Run(open +
                      "@TABLEGO(3)\n"
                      "PRINT @RECORDDELETE(), %DELETED\n"
                      "@TABLEGO(4)\n"
                      "PRINT %DELETED\n"
                      "@TABLEGO(3)\n"
                      "PRINT %DELETED,@RECORDRECALL(), %DELETED\n"
                      "@TABLEGO(5)\n"
                      "@FIELDPUT(\"NAME\", \"NEU\")\n"
                      "PRINT @RECORDAPPEND(),\"[\" ; @FIELDGET$(\"NAME\") ; \"]\"\n"
                      "PRINT @RECORDWRITE(99), &RECCOUNT\n"
                      "@TABLEGO(12)\n"
                      "@RECORDDELETE()\n"
                      "@TABLEGO(1)\n"
                      "@RECORDDELETE()\n"
                      "PRINT @TABLEPACK(), &RECCOUNT\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(Printed(), (std::vector<std::string>{
                           "3 1",
                           "0",
                           "1 3 0",
                           "11 [                    ]",  // the buffer is blank after an append
                           "12 12",
                           "10 10",
                       }));
  std::vector<std::string> records = RecordsOf("KUNDEN.DBF");
  // An assertion rather than an expectation, because the lines below index up to records[9].
  ASSERT_EQ(records.size(), 10u);
  EXPECT_EQ(records[0].substr(0, 7), " MEYER ");
  EXPECT_EQ(records[1].substr(0, 7), " KOCH  ");  // recalled
  // The old record 11. Its 70 was left in the buffer from record 5, as only NAME was overwritten
  // before the append.
  EXPECT_EQ(records[9], " NEU                    70          ");
}

TEST_F(TableRecordsTest, PackingDetachesTheIndexes) {
  // Packing can renumber records, which would leave the record numbers in an index stale. The same
  // seek therefore finds record 3 before the pack and gives 0 after it, as in a table without an
  // index; the 10 is the record count.
  RunResult run = Run(open +
                      "MAKEINDEX \"NAME\" > \"${DIR}NAME\"\n"
                      "PRINT @TABLESEEK(\"KOCH\", 0)\n"
                      "PRINT @TABLEPACK(),@TABLESEEK(\"KOCH\", 0)\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(Printed(), (std::vector<std::string>{"3", "10 0"}));
}

}  // namespace

}  // namespace kv::test
