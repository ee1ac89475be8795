// Moving and searching in the current table: @TABLEGO, @TABLESEEK, @TABLELOCATE.
#include <gtest/gtest.h>

#include "table_program.h"

namespace kv::test {

namespace {

class TableMovesTest : public TableProgramTest {
 protected:
  void SetUp() override { WriteTable("KUNDEN.DBF", Customers()); }

  struct Case {
    const char* prelude;  // lines after the table is opened
    const char* call;     // printed with the record number and the end flag
    const char* printed;
    std::vector<std::string> boxes = {};
  };

  void Check(const Case& c) {
    RunResult run = Run(std::string("@TABLEOPEN(#1, \"${DIR}KUNDEN\")\n") + c.prelude + "PRINT " + c.call +
                        ", &RECNO, %EOF\n");
    EXPECT_EQ(run.exitCode, 0) << c.prelude << c.call;
    EXPECT_EQ(Captions(run), c.boxes) << c.prelude << c.call;
    EXPECT_EQ(Printed(), std::vector<std::string>{c.printed}) << c.prelude << c.call;
  }
};

constexpr char kByName[] = "MAKEINDEX \"NAME\" > \"${DIR}NAME\"\n";

TEST_F(TableMovesTest, TableGoInPhysicalOrder) {
  const std::string notFound = ": Datensatz 11 nicht in der Tabelle gefunden.";
  const Case cases[] = {
      {"@TABLEGO(2)\n", "@TABLEGO(\"NEXT\", 3)", "5 5 0"},
      {"@TABLEGO(10)\n", "@TABLEGO(\">\")", "10 10 1"},  // the last record stays in the buffer
      {"@TABLEGO(1)\n", "@TABLEGO(\"PREV\")", "1 1 0"},
      {"@TABLEGO(5)\n", "@TABLEGO(\"<\", 3)", "2 2 0"},
      {"@TABLEGO(5)\n", "@TABLEGO(\"TOP\", 3)", "1 1 0"},  // first and last ignore the count
      {"", "@TABLEGO(\">|\", 3)", "10 10 0"},
      {"", "@TABLEGO(\"INDEX\", 3)", "3 3 0"},
      {"@TABLEGO(5)\n", "@TABLEGO(\"*\", 0)", "1 1 0"},
      {"@TABLEGO(4)\n", "@TABLEGO(0)", "4 4 0"},
      {"@TABLEGO(4)\n", "@TABLEGO(11)", "4 4 0", {Message(608, notFound)}},
      {"@TABLEGO(4)\n", "@TABLEGO(-5)", "4 4 0", {Message(608, ": Datensatz -5 nicht in der Tabelle gefunden.")}},
      {"@TABLEGO(4)\n", "@TABLEGO(-1)", "5 5 0"},
      {"@TABLEGO(4)\n", "@TABLEGO(-4)", "10 10 0"},
      {"@TABLEGO(4)\n", "@TABLEGO(\"next\", 2)", "6 6 0"},
      {"@TABLEGO(4)\n", "@TABLEGO(\"next\")", "5 5 0"},  // keywords in any case, also alone
      {"@TABLEGO(4)\n", "@TABLEGO(\"7\")", "7 7 0"},     // a text names a record by its number
      {"@TABLEGO(4)\n", "@TABLEGO(\"XYZ\")", "4 4 0"},   // ... or none
      {"", "@TABLEGO(\">\", 2000000000)", "10 10 1"},
      {"@TABLEGO(9)\n", "@TABLEGO(\"<\", 2000000000)", "1 1 0"},
      // A call in the first argument: the count is still the second argument.
      {"@TABLEGO(2)\n", "@TABLEGO(@FIELDGETN$(2), 3)", "3 3 0"},
      {"@TABLEGO(2)\n", "@TABLEGO(@TABLEGO(\">\", 1), 8)", "8 8 0"},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(TableMovesTest, TableGoInKeyOrder) {
  const Case cases[] = {
      {kByName, "@TABLEGO(0)", "10 10 0"},  // MAKEINDEX reads the first record in key order
      {kByName, "@TABLEGO(\"INDEX\", 3)", "9 9 0"},
      {kByName, "@TABLEGO(\">\", 2)", "9 9 0"},
      {"MAKEINDEX \"NAME\" > \"${DIR}NAME\"\n@TABLEGO(\">|\")\n", "@TABLEGO(\">\")", "7 7 1"},
      {"MAKEINDEX \"NAME\" > \"${DIR}NAME\"\n@TABLEGO(3)\n", "@TABLEGO(\"<\", 50)", "10 10 0"},
      {"MAKEINDEX \"NAME\" > \"${DIR}NAME\"\n@TABLEGO(5)\n", "@TABLEGO(\">\")", "2 2 0"},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(TableMovesTest, TableSeekSearchesTheMasterIndex) {
  const Case cases[] = {
      {kByName, "@TABLESEEK(\"MEY\", 0)", "5 5 0"},
      {kByName, "@TABLESEEK(\"MEYE\", 0)", "2 2 0"},
      {kByName, "@TABLESEEK(\"MEYE\", 1)", "0 10 0"},  // not found: the record stays
      {kByName, "@TABLESEEK(\"MEY\", 1)", "5 5 0"},
      {kByName, "@TABLESEEK(\"ZZZ\", 0)", "0 10 0"},
      {"", "@TABLESEEK(\"MEY\", 0)", "0 1 0"},  // no index
      {"MAKEINDEX \"NR\" > \"${DIR}NR\"\n", "@TABLESEEK(\"70\", 1)", "5 5 0"},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(TableMovesTest, TheExactFlagOfASeekStays) {
  Run("@TABLEOPEN(#1, \"${DIR}KUNDEN\")\n@TABLESEEK(\"MEY\", 0)\n");
  EXPECT_FALSE(rt->tables.engine.ExactKey);
  Run("@TABLEOPEN(#1, \"${DIR}KUNDEN\")\n@TABLESEEK(\"MEY\", 2)\n");
  EXPECT_TRUE(rt->tables.engine.ExactKey);
}

TEST_F(TableMovesTest, TableLocateWalksFromTheCurrentRecord) {
  const Case cases[] = {
      {"", "@TABLELOCATE(\"NAME\", \"mey\")", "2 2 0"},
      {"@TABLEGO(3)\n", "@TABLELOCATE(\"NAME\", \"mey\", 0)", "4 4 0"},  // Obermeyer, in any case
      {"@TABLEGO(3)\n", "@TABLELOCATE(\"NAME\", \"mey\", 1)", "5 5 0"},
      {"", "@TABLELOCATE(\"name\", \"mey\", 2)", "5 5 0"},
      {"@TABLEGO(10)\n", "@TABLELOCATE(\"NAME\", \" adam \", 2)", "10 10 0"},
      {"", "@TABLELOCATE(\"NAME\", \"\", 0)", "0 10 1"},  // an empty text never matches
      {"", "@TABLELOCATE(\"NAME\", \"\", 1)", "0 10 1"},
      {"", "@TABLELOCATE(\"NAME\", \"MEY\", 3)", "0 10 1"},  // nor does another mode
      {"@TABLEGO(10)\n@TABLEGO(\">\")\n", "@TABLELOCATE(\"NAME\", \"ADAM\", 2)", "0 10 1"},
      {"", "@TABLELOCATE(\"FEHLT\", \"X\")", "0 10 1"},  // errors are not reported
      {kByName, "@TABLELOCATE(\"NAME\", \"MEY\", 1)", "5 5 0"},  // in key order
      // A call in the search text: the mode is still the third argument.
      {"@TABLEGO(2)\n", "@TABLELOCATE(\"NAME\", @FIELDGETN$(1), 1)", "2 2 0"},
  };
  for (const Case& c : cases) Check(c);
}

}  // namespace

}  // namespace kv::test
