#include "db/odbc_format.h"

#include <gtest/gtest.h>

#include <string>

namespace kv::db {
namespace {

TEST(OdbcFormat, DisplayWidthByTypeSizeAndName) {
  const struct {
    int type;
    uint64_t size;
    int nameLength;
    int width;
  } cases[] = {
      {2, 7, 1, 9},       {3, 10, 3, 12},     // NUMERIC, DECIMAL: size + 2
      {4, 10, 1, 11},     {5, 5, 1, 6},       // INTEGER, SMALLINT
      {6, 15, 1, 22},     {8, 15, 1, 22},     {7, 7, 1, 13},  // FLOAT, DOUBLE, REAL
      {9, 10, 1, 11},     {10, 8, 1, 8},      {11, 19, 1, 23},  // DATE, TIME, TIMESTAMP
      {-7, 1, 1, 1},      {-6, 3, 1, 4},      {-5, 19, 1, 20},  // BIT, TINYINT, BIGINT
      {-2, 16, 1, 32},    {-3, 4, 1, 8},      // BINARY, VARBINARY: size x 2
      {-1, 65535, 1, 50},                     // LONGVARCHAR
      {1, 10, 4, 11},     {12, 255, 1, 256},  {-4, 20, 1, 21},  // CHAR, VARCHAR, other: size + 1
      {4, 0, 30, 30},     {10, 8, 20, 20},    // the name is never cut
      {-7, 0, 0, 1},      {-2, 0, 0, 1},      // never narrower than one character
      // Never wider than 65,536, whatever the driver reports: no 16-bit wrap to a small buffer.
      {12, 65535, 1, 65536}, {12, 0xFFFFFFFFull, 1, 65536}, {-2, 40000, 1, 65536},
      {2, 65534, 1, 65536},  {12, 0xFFFFFFFFFFFFFFFFull, 1, 65536},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DisplayWidth(c.type, c.size, c.nameLength), c.width)
        << "type " << c.type << " size " << c.size << " name " << c.nameLength;
}

TEST(OdbcFormat, ShownCellsArePaddedOrCutAndTheLineEndsAt255) {
  KString line;
  AppendShownCell(line, "NAME", 11, "|");
  AppendShownCell(line, "N", 11, "|");
  EXPECT_EQ(line.view(), "NAME       |N          |");
  line.clear();
  AppendShownCell(line, "Meyer-Lüdenscheid", 5, "");
  AppendShownCell(line, "", 2, ";");
  EXPECT_EQ(line.view(), "Meyer  ;");

  // A width above 255 counts as 255; the line keeps its first 255 characters.
  line.clear();
  AppendShownCell(line, std::string(300, 'x'), 65536, "|");
  EXPECT_EQ(line.view(), std::string(255, 'x'));
  line.clear();
  AppendShownCell(line, "A", 250, "|");
  AppendShownCell(line, "BCDEFGHIJ", 9, "|");
  EXPECT_EQ(line.view(), "A" + std::string(249, ' ') + "|BCDE");
}

TEST(OdbcFormat, RuleLinesHaveOneDashMorePerColumn) {
  KString line;
  AppendRule(line, 11);
  AppendRule(line, 11);
  EXPECT_EQ(line.view(), std::string(24, '-'));
  line.clear();
  AppendRule(line, 1000);
  EXPECT_EQ(line.view(), std::string(255, '-'));
}

TEST(OdbcFormat, ResultFileCellsWithSeparatorAndQuote) {
  const struct {
    const char* separator;
    const char* quote;
    const char* line;
  } cases[] = {
      {"|", "", "NAME|Meyer||"},
      {";", "\"", "\"NAME\";\"Meyer\";\"\";"},
      {"", "", "NAMEMeyer"},
  };
  for (const auto& c : cases) {
    OdbcSettings s;
    s.separator = c.separator;
    s.quote = c.quote;
    std::string line;
    AppendFileCell(line, "NAME", s);
    AppendFileCell(line, "Meyer", s);
    AppendFileCell(line, "", s);
    EXPECT_EQ(line, c.line) << "separator " << c.separator << " quote " << c.quote;
  }
  // Values are written whole, however long.
  std::string line;
  AppendFileCell(line, std::string(1000, 'v'), OdbcSettings{});
  EXPECT_EQ(line, std::string(1000, 'v') + "|");
}

TEST(OdbcFormat, DriverTextAfterTheLastBracket) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"[unixODBC][SQLite]near \"SELEC\": syntax error (1)", "near \"SELEC\": syntax error (1)"},
      {"ERROR: syntax error at or near \"x\";\nError while executing the query", nullptr},
      {"[a]b]c", "c"},
      {"ends with]", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DriverErrorText(c.message), c.shown ? c.shown : c.message) << c.message;
}

}  // namespace
}  // namespace kv::db
