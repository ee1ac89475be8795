/*
 * Checks Dbf_Pack, which drops deleted records, copies the surviving memos into a new memo file
 * and renumbers their pointers. The fixture creates a table with two memo fields through
 * Dbf_Create, fills it with append and reads memos back with memoOf. Sizes and free-block numbers
 * are then checked on the closed files, and the directory is searched for leftover temporary
 * copies.
 */
#include <gtest/gtest.h>

#include "db/dbf.h"
#include "db/memo.h"
#include "dbf_fixture.h"
#include "text_list.h"

namespace kv::db {

using test::TempDir;
using test::VectorList;

class DbfPackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteText(dir / "S.TXT", "NAME;C;8;\nNOTIZ;M;;\nMEHR;M;;\n");
    engine.today = test::FixedDate;
    ASSERT_TRUE(Dbf_Create(engine, dir / "P", dir / "S.TXT"));
    t = test::OpenTable(engine, dir / "P");
  }
  // Memo_Measure looks at the pointer already in the field before Memo_Write stores the text, and
  // the pointer that returns must go into the field before the record is appended. An empty memo
  // list leaves the field blank.
  void append(const std::string& name, const std::vector<std::string>& memo, bool deleted = false) {
    Dbf_Blank(*t);
    FieldPut(*t, "NAME", name);
    if (!memo.empty()) {
      Memo_Measure(*t, FieldGet(*t, "NOTIZ").view());
      FieldPut(*t, "NOTIZ", Memo_Write(*t, VectorList(memo)).view());
    }
    // The deletion byte is set in the buffer, so the record is appended already deleted.
    if (deleted) t->record[0] = '*';
    Dbf_Append(*t);
  }
  // Makes the record current, and the tests rely on this: a FieldGet after memoOf reads from that
  // same record.
  std::vector<std::string> memoOf(int record, const char* field = "NOTIZ") {
    Dbf_Go(*t, record);
    VectorList list;
    Memo_Read(*t, FieldGet(*t, field).view(), list);
    return list.entries;
  }
  bool tempFilesLeft() {
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      if (entry.path().filename().string().rfind("DB3$", 0) == 0) return true;
    return false;
  }

  TempDir dir;
  DbEngine engine;
  std::unique_ptr<Table> t;
};

TEST_F(DbfPackTest, DeletedRecordsAndTheirMemosGo) {
  append("eins", {"Notiz eins", std::string(700, '1')});
  append("zwei", {"weg"}, true);
  append("drei", {"Notiz drei"});
  append("vier", {});
  Dbf_Pack(*t);
  EXPECT_FALSE(DbErrorPending(engine));
  EXPECT_EQ(t->recordCount, 3);
  // Reading breaks the 700 characters into lines of 80: eight full ones and a rest of 60, then an
  // empty last entry.
  EXPECT_EQ(memoOf(1), (std::vector<std::string>{"Notiz eins", std::string(80, '1'), std::string(80, '1'),
                                                 std::string(80, '1'), std::string(80, '1'), std::string(80, '1'),
                                                 std::string(80, '1'), std::string(80, '1'), std::string(80, '1'),
                                                 std::string(60, '1'), ""}));
  EXPECT_EQ(test::Text(FieldGet(*t, "NOTIZ")), "         1");
  EXPECT_EQ(memoOf(2), (std::vector<std::string>{"Notiz drei", ""}));
  // The first memo is longer than 512 bytes and takes blocks 1 and 2. With the deleted memo gone,
  // the next one starts at block 3.
  EXPECT_EQ(test::Text(FieldGet(*t, "NOTIZ")), "         3");
  EXPECT_EQ(test::Text(FieldGet(*t, "NAME")), "drei    ");
  Dbf_Go(*t, 3);
  // A blank pointer stays blank and is not turned into 0.
  EXPECT_EQ(test::Text(FieldGet(*t, "NOTIZ")), "          ");
  EXPECT_FALSE(tempFilesLeft());
  Dbf_Close(*t);
  std::vector<uint8_t> dbt = test::ReadBytes(dir / "P.DBT");
  // Block 0 and three memo blocks make four, and block 0 names 4 as the next free one.
  EXPECT_EQ(dbt.size(), 4u * 512);
  EXPECT_EQ(dbt[0], 4);
  std::vector<uint8_t> dbf = test::ReadBytes(dir / "P.DBF");
  EXPECT_EQ(dbf.size(), static_cast<size_t>(t->headerLength + 3 * t->recordLength + 1));
  EXPECT_EQ(dbf[4], 3);
  EXPECT_EQ(dbf.back(), 0x1A);
}

TEST_F(DbfPackTest, PackingAwayEveryRecord) {
  append("a", {"x"}, true);
  append("b", {"y"}, true);
  Dbf_Pack(*t);
  EXPECT_EQ(t->recordCount, 0);
  Dbf_Close(*t);
  std::vector<uint8_t> dbf = test::ReadBytes(dir / "P.DBF");
  ASSERT_EQ(dbf.size(), static_cast<size_t>(t->headerLength + 1));
  EXPECT_EQ(dbf.back(), 0x1A);
  // A packed memo file without memos is exactly one block, without the end mark that a newly
  // created one carries.
  std::vector<uint8_t> block0(512, 0);
  block0[0] = 1;
  EXPECT_EQ(test::ReadBytes(dir / "P.DBT"), block0);
}

TEST_F(DbfPackTest, TheCopyTakesAFreeNameInTheTablesDirectory) {
  // The first temporary name is taken, so the pack must choose another and leave these 14 bytes
  // alone.
  test::WriteText(dir / "DB3$0001.D$$", "someone else's");
  append("a", {"x"});
  Dbf_Pack(*t);
  EXPECT_FALSE(DbErrorPending(engine));
  EXPECT_EQ(memoOf(1), (std::vector<std::string>{"x", ""}));
  EXPECT_EQ(test::ReadBytes(dir / "DB3$0001.D$$").size(), 14u);
  EXPECT_FALSE(std::filesystem::exists(dir / "DB3$0002.D$$"));
  // A relative path, so this looks in the working directory instead of the table's.
  EXPECT_FALSE(std::filesystem::exists("DB3$$$.D$$"));
}

TEST_F(DbfPackTest, AMemoPointerBeyondTheFileBecomesNoMemo) {
  append("a", {"x"});
  append("b", {"y"});
  Dbf_Go(*t, 1);
  // Block 999 lies far beyond the few blocks in use, so there is no text to copy and the pointer
  // becomes 0.
  FieldPut(*t, "MEHR", "       999");
  Dbf_Write(*t, 1);
  Dbf_Pack(*t);
  Dbf_Go(*t, 1);
  EXPECT_EQ(test::Text(FieldGet(*t, "MEHR")), "         0");
  EXPECT_EQ(memoOf(2), (std::vector<std::string>{"y", ""}));  // and b keeps its own memo
}

TEST_F(DbfPackTest, PackingDetachesIndexesAndStopsAtTheFilesEnd) {
  append("b", {});
  append("a", {});
  Dbf_MakeIndex(*t, dir / "IDX", "NAME");
  ASSERT_TRUE(t->indexesActive);
  append("c", {});
  Dbf_UseIndexes(*t, dir / "IDX");
  ASSERT_TRUE(t->indexesActive) << engine.pendingNumber << engine.pendingText.str();
  // Leaves two whole records while the open table still counts three. The pack must stop at the
  // file's end and correct the count.
  std::filesystem::resize_file(dir / "P.DBF", t->headerLength + 2 * t->recordLength);  // cut while open
  Dbf_Pack(*t);
  // Packing can renumber records, and index entries refer to records by number, so the indexes are
  // detached.
  EXPECT_FALSE(t->indexesActive);
  EXPECT_EQ(t->indexes[0], nullptr);
  EXPECT_EQ(t->recordCount, 2);
}

}  // namespace kv::db
