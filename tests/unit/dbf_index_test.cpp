/*
 * Exercises NDX indexes on a six-record customer table: building them, moving and seeking in key
 * order, keeping them current on writes, and attaching them from a list of names. The tests work
 * on the master index in slot 0, which decides the order Dbf_Go follows. After changes, check
 * flushes that index and has NdxChecker read the file independently of the engine.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "db/dbf.h"
#include "dbf_fixture.h"
#include "ndx_checker.h"

namespace kv::db {

using test::DbfImage;
using test::NdxChecker;
using test::Record;
using test::TempDir;

namespace {

// Tests address these rows by record number, counted from 1 in this order, so a new row belongs at
// the end. Mey, Meyer and Meyers are prefixes of one another to tell exact from prefix seeks.
DbfImage Customers() {
  DbfImage image;
  image.fields = {{"NAME", 'C', 20}, {"ORT", 'C', 15}, {"NR", 'N', 5}, {"PLZ", 'N', 5}, {"SEIT", 'D', 8}};
  const char* rows[][5] = {{"Meyer", "Bonn", "    3", "53111", "20200101"},
                           {"Adam", "Koeln", "    1", "50667", "20260131"},
                           {"Meier", "Bonn", "    5", "53113", "19991231"},
                           {"Meyers", "Ulm", "    2", "89073", "20100615"},
                           {"Zander", "Koeln", "    4", "50668", "20000229"},
                           {"Mey", "Berlin", "    6", "10115", "20260130"}};
  for (auto& r : rows) image.records.push_back(Record(image, {r[0], r[1], r[2], r[3], r[4]}));
  return image;
}

// An all-blank field gives an empty string: find_last_not_of returns npos, and npos + 1 wraps to
// 0.
std::string Name(Table& t) {
  std::string s = FieldGet(t, "NAME").str();
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

}  // namespace

class DbfIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteBytes(dir / "K.DBF", Customers().bytes());
    t = test::OpenTable(engine, dir / "K");
  }
  // Walks the whole table, so it leaves the table at its end with the last record in the buffer.
  std::vector<std::string> namesInOrder() {
    std::vector<std::string> names;
    for (bool read = Dbf_Go(*t, kFirst); read; read = Dbf_Go(*t, kNext)) names.push_back(Name(*t));
    return names;
  }
  test::NdxReport check(const std::string& name, int records) {
    // The checker reads the file from disk, so changes still held by the index must be written out
    // first.
    Ndx_Flush(*t->indexes[0]);
    test::NdxReport r = NdxChecker::Check(dir / (name + ".NDX"));
    EXPECT_EQ(r.error, "");
    std::vector<int32_t> seen;
    for (auto& e : r.entries) seen.push_back(e.record);
    std::sort(seen.begin(), seen.end());
    std::vector<int32_t> all(static_cast<size_t>(records));
    for (int i = 0; i < records; ++i) all[static_cast<size_t>(i)] = i + 1;
    // Sorted, the entries must be exactly 1 to records, which catches a lost entry as well as a
    // doubled one.
    EXPECT_EQ(seen, all);
    return r;
  }

  TempDir dir;
  DbEngine engine;
  std::unique_ptr<Table> t;
};

// Joined fields give character keys as long as their widths together: NAME+ORT is 20 + 15 = 35,
// and NR+PLZ is 10 although both are numeric. A single numeric or date field gives an 8-byte key
// of type 1.
TEST_F(DbfIndexTest, KeyTypesAndLengthsFollowTheExpression) {
  struct Case {
    const char* expression;
    int keyLength, keyType;
  } cases[] = {{"NAME+ORT", 35, 0}, {"NR+PLZ", 10, 0}, {"SEIT", 8, 1}, {" nr ", 8, 1}, {"ORT", 15, 0}};
  for (const Case& c : cases) {
    Dbf_MakeIndex(*t, dir / "X", c.expression);
    EXPECT_FALSE(DbErrorPending(engine)) << c.expression << engine.pendingText.str();
    test::NdxReport r = check("X", 6);
    EXPECT_EQ(r.keyLength, c.keyLength) << c.expression;
    EXPECT_EQ(r.keyType, c.keyType) << c.expression;
  }
  // Seven times NAME would need a key of 140 bytes. A failed build also leaves no index active,
  // though the loop above had attached one.
  for (const char* bad : {"NAME+\"x\"", "STADT", "NAME+NAME+NAME+NAME+NAME+NAME+NAME"}) {
    DbClearError(engine);
    Dbf_MakeIndex(*t, dir / "Y", bad);
    EXPECT_EQ(engine.pendingId, 611) << bad;
    EXPECT_EQ(engine.pendingText.str(), std::string(": ") + bad);
    EXPECT_FALSE(t->indexesActive);
  }
  DbClearError(engine);
  // A blank expression is no error: it makes no file and leaves the table without an index.
  Dbf_MakeIndex(*t, dir / "Z", "  ");
  EXPECT_FALSE(DbErrorPending(engine));
  EXPECT_FALSE(t->indexesActive);
  EXPECT_FALSE(std::filesystem::exists(dir / "Z.NDX"));
}

TEST_F(DbfIndexTest, MovingInKeyOrder) {
  Dbf_MakeIndex(*t, dir / "N", "NAME");
  EXPECT_EQ(Name(*t), "Adam");  // at the first record in key order
  EXPECT_EQ(t->currentRecord, 2);
  EXPECT_EQ(namesInOrder(), (std::vector<std::string>{"Adam", "Meier", "Mey", "Meyer", "Meyers", "Zander"}));
  EXPECT_TRUE(t->atEnd);
  EXPECT_EQ(Name(*t), "Zander");  // the last stays in the buffer
  Dbf_Go(*t, kFirst);
  EXPECT_TRUE(Dbf_Go(*t, kPrevious));
  EXPECT_EQ(Name(*t), "Adam");
  ASSERT_TRUE(Dbf_Go(*t, 1));  // by number: the index follows
  EXPECT_EQ(Name(*t), "Meyer");
  ASSERT_TRUE(Dbf_Go(*t, kNext));
  EXPECT_EQ(Name(*t), "Meyers");
  Dbf_Go(*t, kFirst);
  // Dbf_Position steps through the index without reading, so the buffer still holds Adam two steps
  // later. The next Dbf_Go continues from Mey, not from Adam.
  Dbf_Position(*t, kNext);
  Dbf_Position(*t, kNext);
  EXPECT_EQ(t->currentRecord, 6);  // Mey, unread
  EXPECT_EQ(Name(*t), "Adam");
  Dbf_Go(*t, kNext);
  EXPECT_EQ(Name(*t), "Meyer");
}

TEST_F(DbfIndexTest, SeekingExactAndByPrefix) {
  EXPECT_FALSE(Dbf_Seek(*t, "Mey"));  // no index
  Dbf_MakeIndex(*t, dir / "N", "NAME");
  engine.ExactKey = false;
  ASSERT_TRUE(Dbf_Seek(*t, "Mey"));
  EXPECT_EQ(Name(*t), "Mey");
  engine.ExactKey = true;
  ASSERT_TRUE(Dbf_Seek(*t, "Meyer"));
  EXPECT_EQ(t->currentRecord, 1);
  // Meye is a prefix of Meyer, which is not enough while ExactKey is set.
  EXPECT_FALSE(Dbf_Seek(*t, "Meye"));
  EXPECT_FALSE(t->found);
  EXPECT_EQ(t->currentRecord, 1);  // unchanged
  Dbf_MakeIndex(*t, dir / "D", "SEIT");
  // A date key is sought by its field text, year first, although it is stored as an 8-byte number.
  ASSERT_TRUE(Dbf_Seek(*t, "20260131"));
  EXPECT_EQ(Name(*t), "Adam");
  ASSERT_TRUE(Dbf_Seek(*t, "19991231"));
  EXPECT_EQ(Name(*t), "Meier");
}

TEST_F(DbfIndexTest, WritesKeepTheMasterIndexCurrent) {
  Dbf_MakeIndex(*t, dir / "N", "NAME");
  ASSERT_TRUE(Dbf_Go(*t, 5));
  FieldPut(*t, "NAME", "Baum");
  Dbf_Write(*t, 5);
  Dbf_Blank(*t);
  FieldPut(*t, "NAME", "Mey");
  Dbf_Append(*t);
  EXPECT_EQ(t->currentRecord, 7);
  // The buffer read from record 2 goes to record 4, so Meyers becomes Zz while Adam keeps its
  // entry. The deleted record stays in the index, hence still seven names.
  ASSERT_TRUE(Dbf_Go(*t, 2));  // another record written by number, not the current one
  FieldPut(*t, "NAME", "Zz");
  Dbf_Write(*t, 4);
  Dbf_Delete(*t);
  EXPECT_EQ(namesInOrder(), (std::vector<std::string>{"Adam", "Baum", "Meier", "Mey", "Mey", "Meyer", "Zz"}));
  check("N", 7);
  Dbf_Close(*t);
  // Attached again from the file, the index finds what was written.
  t = test::OpenTable(engine, dir / "K");
  Dbf_UseIndexes(*t, dir / "N");
  engine.ExactKey = true;
  ASSERT_TRUE(Dbf_Seek(*t, "Zz"));
  EXPECT_EQ(t->currentRecord, 4);
  // Equal keys are found in record order here: 6 first, then 7.
  ASSERT_TRUE(Dbf_Seek(*t, "Mey"));
  EXPECT_EQ(t->currentRecord, 6);
  ASSERT_TRUE(Dbf_Go(*t, kNext));
  EXPECT_EQ(t->currentRecord, 7);
}

TEST_F(DbfIndexTest, AttachingIndexLists) {
  Dbf_MakeIndex(*t, dir / "A", "NAME");
  Dbf_MakeIndex(*t, dir / "B", "ORT");
  Dbf_Close(*t);
  t = test::OpenTable(engine, dir / "K");
  DbClearError(engine);
  // The / binds tighter than +, so this is one string of three paths, separated by a comma or by
  // blanks. The missing file is reported and skipped, and the later index moves up into slot 1.
  Dbf_UseIndexes(*t, dir / "B, " + dir / "FEHLT  " + dir / "A");
  EXPECT_EQ(engine.pendingId, 601);
  EXPECT_EQ(engine.pendingText.str(), ": " + (dir / "FEHLT.NDX"));
  ASSERT_TRUE(t->indexesActive);
  ASSERT_NE(t->indexes[1], nullptr);
  EXPECT_EQ(t->indexes[2], nullptr);
  EXPECT_EQ(t->indexes[0]->keyExpression.str(), "ORT");  // the first listed is the master
  ASSERT_TRUE(Dbf_Go(*t, kFirst));
  EXPECT_EQ(Name(*t), "Mey");  // Berlin
  Dbf_UseIndexes(*t, "");
  EXPECT_FALSE(t->indexesActive);
}

TEST_F(DbfIndexTest, ANumericKeyThatIsNoNumberIsEnteredAsZero) {
  Dbf_MakeIndex(*t, dir / "P", "PLZ");
  ASSERT_TRUE(Dbf_Go(*t, 3));
  FieldPut(*t, "PLZ", "5x");
  DbClearError(engine);
  Dbf_Write(*t, 3);
  EXPECT_EQ(engine.pendingId, 608);
  EXPECT_EQ(engine.pendingText.str(), ": 5x   ");
  // As zero, the key sorts before the smallest real value, 10115, so record 3 comes first and the
  // index still covers all six records.
  ASSERT_TRUE(Dbf_Go(*t, kFirst));
  EXPECT_EQ(t->currentRecord, 3);
  check("P", 6);
}

}  // namespace kv::db
