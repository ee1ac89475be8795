/*
 * Drives Dbf_Create from small semicolon-separated descriptions and compares the resulting table
 * and memo files byte by byte with hand-computed images. The fixture's create writes the
 * description to disk, fixes the date and clears the error before the call, so pending afterwards
 * shows what that one call reported. Descriptions that fail must leave no table file behind.
 */
#include <gtest/gtest.h>

#include "core/messages.h"
#include "db/dbf.h"
#include "dbf_fixture.h"

namespace kv::db {

using test::TempDir;

class DbfCreateTest : public ::testing::Test {
 protected:
  // Each call rewrites S.TXT, so one test can try several descriptions in the same directory.
  bool create(const std::string& description, const std::string& table = "NEU") {
    test::WriteText(dir / "S.TXT", description);
    engine.today = test::FixedDate;
    DbClearError(engine);
    return Dbf_Create(engine, dir / table, dir / "S.TXT");
  }
  std::string pending() const { return std::string(MessageText(engine.pendingId)) + engine.pendingText.str(); }
  TempDir dir;
  DbEngine engine;
};

TEST_F(DbfCreateTest, DescriptionLinesBecomeFields) {
  // Blanks around the parts are trimmed, names and types are raised to upper case, and both line
  // endings are accepted. M, D and L take fixed lengths, so the 99 and 5 given for OK become 1 and
  // 0.
  ASSERT_TRUE(create(" betrag ; n ; 8 ; 2\r\nNOTIZ;M;;\nNAME;X;20;\nDATUM;d;;\nOK;L;99;5\nLANGERNAME12;C;3;"));
  std::vector<uint8_t> dbf = test::ReadBytes(dir / "NEU.DBF");
  // Header: 32 bytes of head, 6 * 32 of descriptors and one terminator give 225. Record: the
  // deletion byte plus 50 bytes of fields give 51. Both fit in one byte, so their high bytes are
  // 0.
  const int fields = 6, headerLength = 32 * fields + 33, recordLength = 1 + 8 + 10 + 20 + 8 + 1 + 3;
  ASSERT_EQ(dbf.size(), static_cast<size_t>(headerLength) + 1);
  std::vector<uint8_t> head(dbf.begin(), dbf.begin() + 12);
  EXPECT_EQ(head, (std::vector<uint8_t>{0x83, 126, 1, 31, 0, 0, 0, 0, static_cast<uint8_t>(headerLength), 0,
                                        static_cast<uint8_t>(recordLength), 0}));
  EXPECT_EQ(std::vector<uint8_t>(dbf.begin() + 12, dbf.begin() + 32), std::vector<uint8_t>(20, 0));
  struct Expected {
    const char* name;
    char type;
    int length, decimals;
  } expected[] = {{"BETRAG", 'N', 8, 2}, {"NOTIZ", 'M', 10, 0}, {"NAME", 'C', 20, 0},
                  {"DATUM", 'D', 8, 0},  {"OK", 'L', 1, 0},     {"LANGERNAME", 'C', 3, 0}};
  for (int i = 0; i < fields; ++i) {
    const uint8_t* d = dbf.data() + 32 + 32 * i;
    // The zeroed buffer makes the comparison cover the NUL padding too. LANGERNAME12 is cut to 10
    // characters, which leaves the eleventh byte as the terminator.
    uint8_t name[11] = {};
    std::memcpy(name, expected[i].name, std::strlen(expected[i].name));
    EXPECT_EQ(std::memcmp(d, name, 11), 0) << i;
    EXPECT_EQ(d[11], expected[i].type) << i;
    EXPECT_EQ(d[16], expected[i].length) << i;
    EXPECT_EQ(d[17], expected[i].decimals) << i;
    for (int z : {12, 13, 14, 15, 18, 31}) EXPECT_EQ(d[z], 0) << i;
  }
  EXPECT_EQ(dbf[headerLength - 1], 0x0D);
  EXPECT_EQ(dbf[headerLength], 0x1A);
  std::vector<uint8_t> dbt = test::ReadBytes(dir / "NEU.DBT");
  // An empty memo file is one 512-byte block whose first byte names block 1 as the next free one,
  // followed by the end mark.
  std::vector<uint8_t> fresh(513, 0);
  fresh[0] = 1;
  fresh[512] = 0x1A;
  EXPECT_EQ(dbt, fresh);
  Table t(engine);  // and the engine opens what it made
  Dbf_Open(t, dir / "NEU");
  EXPECT_FALSE(DbErrorPending(engine));
  EXPECT_TRUE(t.hasMemo);
  EXPECT_EQ(t.recordCount, 0);
}

TEST_F(DbfCreateTest, WithoutMemoAndWithAnExtension) {
  ASSERT_TRUE(create("A;C;5;\n", "KUNDEN.DAT"));
  EXPECT_EQ(test::ReadBytes(dir / "KUNDEN.DAT")[0], 0x03);
  EXPECT_FALSE(std::filesystem::exists(dir / "KUNDEN.DBT"));
  EXPECT_FALSE(std::filesystem::exists(dir / "KUNDEN.DAT.DBF"));
  // The memo file swaps the table's extension for DBT instead of appending to it.
  ASSERT_TRUE(create("M;M;;\n", "NOTIZEN.DAT"));
  EXPECT_TRUE(std::filesystem::exists(dir / "NOTIZEN.DBT"));
}

TEST_F(DbfCreateTest, BadDescriptionsFailWithoutFiles) {
  struct Case {
    const char* description;
    const char* message;
  } cases[] = {
      {"PREIS;N;0;0\n", "Ung\xFC" "ltige Feldl\xE4" "nge: 0"},
      {"PREIS;N;256;0\n", "Ung\xFC" "ltige Feldl\xE4" "nge: 256"},
      {"PREIS;C;zehn;\n", "Ung\xFC" "ltige Feldl\xE4" "nge: zehn"},
      {"PREIS;N;5;6\n", "Ung\xFC" "ltige Dezimalstellen: 6"},
      {"PREIS;N;5;\n", "Ung\xFC" "ltige Dezimalstellen!"},
      {"A;C;1;\nB;C;1;\na;N;2;0\n", "Doppelter Feldname: A"},
      {"A;C;1;\n\nB;C;1;\n", "Ung\xFC" "ltige Feldl\xE4" "nge!"},  // an empty line has no length
      {"NAME;C;20\n", "Ung\xFC" "ltige Feldl\xE4" "nge!"},          // the length ends at the third ;
  };
  // The duplicate case pairs A with a, so names are compared after the change to upper case.
  for (const Case& c : cases) {
    EXPECT_FALSE(create(c.description)) << c.description;
    EXPECT_EQ(pending(), c.message) << c.description;
    EXPECT_FALSE(std::filesystem::exists(dir / "NEU.DBF")) << c.description;
  }
  DbClearError(engine);
  // Calls Dbf_Create directly, because create would first write a description file.
  EXPECT_FALSE(Dbf_Create(engine, dir / "NEU", dir / "FEHLT.TXT"));
  EXPECT_EQ(pending(), "Datei nicht gefunden: : " + (dir / "FEHLT.TXT"));
}

TEST_F(DbfCreateTest, TheEndOfADosTextAndTheFieldLimit) {
  EXPECT_TRUE(create("A;C;1;\r\n\x1A"));
  std::string many;
  // The names F0 to F199 all differ, so the failure cannot come from a duplicate name.
  for (int i = 0; i < 200; ++i) many += "F" + std::to_string(i) + ";C;200;\n";  // 40,000 bytes a record
  EXPECT_FALSE(create(many));
  EXPECT_EQ(engine.pendingId, 603);
}

}  // namespace kv::db
