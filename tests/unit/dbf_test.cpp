/*
 * Covers the table layer without indexes: opening and rejecting files, moving, writing, deleting,
 * field access and key expressions. Tables are built as byte images, written to a temporary
 * directory and opened by the engine, so reading is not checked against the engine's own writing.
 * Errors collect in the shared DbEngine, where a later one overwrites an earlier one, so tests
 * clear it before provoking the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/messages.h"
#include "db/dbf.h"
#include "dbf_fixture.h"

namespace kv::db {

using test::DbfImage;
using test::OpenTable;
using test::Record;
using test::TempDir;

namespace {

// The sizes recur as plain numbers below: a header of 32 * 4 + 33 = 161 bytes and records of 1 +
// 10 + 6 + 8 + 8 = 33. Changing a field here means recomputing them.
DbfImage People(int records) {
  DbfImage image;
  image.fields = {{"NAME", 'C', 10}, {"ORT", 'C', 6}, {"BETRAG", 'N', 8, 2}, {"GEBOREN", 'D', 8}};
  for (int i = 1; i <= records; ++i)
    image.records.push_back(Record(image, {"Name" + std::to_string(i), "Ort", "    1.50", "20260131"}));
  return image;
}

std::string Pending(const DbEngine& engine) {
  return std::string(MessageText(engine.pendingId)) + engine.pendingText.str();
}

}  // namespace

class DbfTest : public ::testing::Test {
 protected:
  // Replaces a file of the same name, so a table still open on it should be closed first.
  std::unique_ptr<Table> open(const DbfImage& image, const std::string& name = "T.DBF") {
    test::WriteBytes(dir / name, image.bytes());
    return OpenTable(engine, dir / name);
  }
  TempDir dir;
  DbEngine engine;
};

TEST_F(DbfTest, OpeningReadsTheStructure) {
  DbfImage image = People(3);
  // The explicit length of 8 keeps the NUL and the two bytes after it in the string.
  image.fields[1].name = std::string("ORT  \0xx", 8);  // name ends at the NUL, blanks trimmed
  auto t = open(image);
  EXPECT_FALSE(DbErrorPending(engine));
  EXPECT_EQ(t->recordCount, 3);
  EXPECT_EQ(t->headerLength, 32 * 4 + 33);
  EXPECT_EQ(t->recordLength, 33);
  EXPECT_EQ(t->fieldCount, 4);
  EXPECT_EQ(t->dateText.str(), "31.01.26");
  EXPECT_FALSE(t->hasMemo);
  EXPECT_EQ(t->names[1].str(), "ORT");
  // Fields start at 1 because byte 0 of a record is the deletion mark. The fourth starts at 1 + 10
  // + 6 + 8 = 25.
  EXPECT_EQ(FieldOffset(*t, 1), 1);
  EXPECT_EQ(FieldOffset(*t, 4), 25);
  EXPECT_EQ(t->state, kOpen);
  // Opening reads no record, so the number stays 0 until the first move.
  EXPECT_EQ(t->currentRecord, 0);
}

TEST_F(DbfTest, FileNamesGetTheirExtensions) {
  test::WriteBytes(dir / "KUNDEN.DBF", People(1).bytes());
  test::WriteBytes(dir / "KUNDEN.DAT", People(1).bytes());
  Table a(engine), b(engine);
  // A name without an extension gets DBF, a given one is kept. Either way the memo name ends in
  // DBT.
  Dbf_Open(a, dir / "KUNDEN");
  EXPECT_EQ(a.fileName.str(), (dir / "KUNDEN.DBF"));
  EXPECT_EQ(a.memoName.str(), (dir / "KUNDEN.DBT"));
  Dbf_Open(b, dir / "KUNDEN.DAT");
  EXPECT_EQ(b.fileName.str(), (dir / "KUNDEN.DAT"));
  EXPECT_EQ(b.memoName.str(), (dir / "KUNDEN.DBT"));
  EXPECT_FALSE(DbErrorPending(engine));
}

TEST_F(DbfTest, ForeignAndDamagedFilesAreRejectedAndLeftAlone) {
  auto versioned = [](uint8_t v) {
    DbfImage i = People(2);
    i.version = v;
    return i.bytes();
  };
  std::vector<uint8_t> fieldsBeyondRecord = People(2).bytes();
  fieldsBeyondRecord[10] = 20;  // record length smaller than the fields
  std::vector<uint8_t> shortHeaderLength = People(2).bytes();
  // A header length of 20 is shorter than the fixed 32-byte head.
  shortHeaderLength[8] = 20;
  shortHeaderLength[9] = 0;
  std::vector<uint8_t> negativeCount = People(2).bytes();
  // Byte 7 is the top byte of the little-endian record count, so 0x80 sets its sign bit.
  negativeCount[7] = 0x80;
  std::vector<uint8_t> truncated = People(2).bytes();
  truncated.resize(60);  // cut inside the descriptors
  DbfImage counted = People(3);
  counted.countOverride = 5;  // more records than the file holds
  const std::vector<uint8_t> files[] = {versioned(0x30), versioned(0x8B), fieldsBeyondRecord, shortHeaderLength,
                                        negativeCount,   truncated,       counted.bytes(), std::vector<uint8_t>(10, 3)};
  for (const std::vector<uint8_t>& bytes : files) {
    test::WriteBytes(dir / "BAD.DBF", bytes);
    DbClearError(engine);
    auto t = OpenTable(engine, dir / "BAD.DBF");
    EXPECT_EQ(Pending(engine), "dB-Fehler: 157 : Keine dBase III-Datei");
    DbClearError(engine);
    // Every operation that could write is tried on the rejected table, and the file must stay
    // identical.
    Dbf_Go(*t, kFirst);
    Dbf_Append(*t);
    Dbf_Delete(*t);
    Dbf_Pack(*t);
    Dbf_Close(*t);
    EXPECT_EQ(test::ReadBytes(dir / "BAD.DBF"), bytes);  // nothing written into a file that is no table
  }
}

TEST_F(DbfTest, AMissingFileIsReported) {
  auto t = OpenTable(engine, dir / "NONE");
  EXPECT_EQ(Pending(engine), "Datei nicht gefunden: : " + (dir / "NONE.DBF") + " (Reset)");
}

TEST_F(DbfTest, AnEmptyTable) {
  auto t = open(People(0));
  for (int32_t target : {kFirst, kLast, kNext, kPrevious, 1, 5}) {
    // Reset each time, so that every target has to set the flag itself.
    t->atEnd = false;
    EXPECT_FALSE(Dbf_Go(*t, target));
    EXPECT_TRUE(t->atEnd);
    EXPECT_EQ(t->currentRecord, 0);
  }
  // Numbers 1 and 5 report no error here, while a number out of range in a table with records
  // does.
  EXPECT_FALSE(DbErrorPending(engine));
  FieldPut(*t, "NAME", "Erster");
  Dbf_Delete(*t);  // no current record: appends a deleted copy of the buffer
  EXPECT_EQ(t->recordCount, 1);
  EXPECT_EQ(t->currentRecord, 1);
  Dbf_Close(*t);
  auto again = OpenTable(engine, dir / "T.DBF");
  ASSERT_TRUE(Dbf_Go(*again, 1));
  EXPECT_TRUE(again->deleted);
  EXPECT_EQ(test::Text(FieldGet(*again, "NAME")), "Erster    ");
}

TEST_F(DbfTest, MovingInPhysicalOrder) {
  auto t = open(People(10));
  EXPECT_TRUE(Dbf_Go(*t, kLast));
  EXPECT_EQ(t->currentRecord, 10);
  EXPECT_FALSE(Dbf_Go(*t, kNext));  // past the last: at end, buffer and number kept
  EXPECT_TRUE(t->atEnd);
  EXPECT_EQ(t->currentRecord, 10);
  EXPECT_EQ(test::Text(FieldGet(*t, "NAME")), "Name10    ");
  EXPECT_TRUE(Dbf_Go(*t, kFirst));
  EXPECT_TRUE(Dbf_Go(*t, kPrevious));  // before the first: record 1 again
  EXPECT_EQ(t->currentRecord, 1);
  EXPECT_FALSE(t->atEnd);
  Dbf_Position(*t, kNext);
  Dbf_Position(*t, kNext);  // only the number moves
  EXPECT_EQ(t->currentRecord, 3);
  EXPECT_EQ(test::Text(FieldGet(*t, "NAME")), "Name1     ");
  EXPECT_TRUE(Dbf_Go(*t, kNext));
  EXPECT_EQ(test::Text(FieldGet(*t, "NAME")), "Name4     ");
  // Both numbers lie just outside 1 to 10. A failed move leaves the current record where it was.
  for (int32_t bad : {0, 11}) {
    DbClearError(engine);
    EXPECT_FALSE(Dbf_Go(*t, bad));
    EXPECT_EQ(Pending(engine), "Schl\xFC" "sselfeld nicht in Ordnung: Datensatz " + std::to_string(bad) +
                                   " nicht in der Tabelle gefunden.");
    EXPECT_EQ(t->currentRecord, 4);
  }
}

TEST_F(DbfTest, WritingOverwritesOrAppendsAndClosingWritesTheHeader) {
  auto t = open(People(3));
  ASSERT_TRUE(Dbf_Go(*t, 2));
  FieldPut(*t, "NAME", "Zweiter");
  Dbf_Write(*t, 2);
  EXPECT_EQ(t->recordCount, 3);
  // A number outside 1 to recordCount appends the buffer and makes the new record current, so
  // three such writes take the count from 3 to 6.
  for (int32_t n : {0, 9, -1}) {
    Dbf_Write(*t, n);
    EXPECT_EQ(t->currentRecord, t->recordCount);
  }
  EXPECT_EQ(t->recordCount, 6);
  EXPECT_EQ(t->state, kModified);
  // Read while the table is still open, to show that the count and end mark do not wait for
  // Dbf_Close.
  std::vector<uint8_t> before = test::ReadBytes(dir / "T.DBF");
  EXPECT_EQ(before[4], 6);  // every write leaves the header counting the records at once
  EXPECT_EQ(before.back(), 0x1A);
  Dbf_Close(*t);
  std::vector<uint8_t> after = test::ReadBytes(dir / "T.DBF");
  EXPECT_EQ(after[1], 126);
  EXPECT_EQ(after[2], 1);
  EXPECT_EQ(after[3], 31);
  EXPECT_EQ(after[4], 6);
  // 161 + 6 * 33 + 1 = 360 bytes, with a single end mark after the last record.
  ASSERT_EQ(after.size(), 161u + 6 * 33 + 1);
  EXPECT_EQ(after.back(), 0x1A);
  auto again = OpenTable(engine, dir / "T.DBF");
  ASSERT_TRUE(Dbf_Go(*again, 6));
  EXPECT_EQ(test::Text(FieldGet(*again, "NAME")), "Zweiter   ");
  ASSERT_TRUE(Dbf_Go(*again, 1));
  EXPECT_EQ(test::Text(FieldGet(*again, "NAME")), "Name1     ");
}

TEST_F(DbfTest, ClosingAnUnmodifiedTableWritesNothing) {
  DbfImage image = People(2);
  // A year other than the engine's fixed 2026 would give away a rewritten header.
  image.year = 99;
  auto t = open(image);
  Dbf_Go(*t, 1);
  Dbf_Close(*t);
  EXPECT_EQ(test::ReadBytes(dir / "T.DBF"), image.bytes());
}

TEST_F(DbfTest, DeleteAndRecallMarkTheCurrentRecord) {
  auto t = open(People(2));
  Dbf_Go(*t, 2);
  Dbf_Delete(*t);
  EXPECT_TRUE(t->deleted);
  Dbf_Go(*t, 1);
  EXPECT_FALSE(t->deleted);
  Dbf_Go(*t, 2);
  EXPECT_TRUE(t->deleted);
  Dbf_Recall(*t);
  // Moving away and back rereads record 2 from the file, so the test sees more than the changed
  // buffer.
  Dbf_Go(*t, 1);
  Dbf_Go(*t, 2);
  EXPECT_FALSE(t->deleted);
  Dbf_Blank(*t);
  // All 33 bytes become blanks, the deletion byte included, so the buffer no longer counts as
  // deleted.
  EXPECT_EQ(std::string(t->record.begin(), t->record.end()), std::string(33, ' '));
}

TEST_F(DbfTest, FieldsByNameAndNumber) {
  auto t = open(People(1));
  Dbf_Go(*t, 1);
  // Field names match regardless of case and trailing blanks.
  EXPECT_EQ(test::Text(FieldGet(*t, "name  ")), "Name1     ");
  EXPECT_EQ(t->lastField.type, 'C');
  EXPECT_EQ(t->lastField.length, 10);
  EXPECT_EQ(t->lastField.number, 1);
  EXPECT_EQ(t->lastField.name.str(), "NAME");
  EXPECT_EQ(test::Text(FieldGetN(*t, 3)), "    1.50");
  EXPECT_EQ(t->lastField.decimals, 2);
  FieldPut(*t, "ORT", "Frankfurt am Main");  // cut to the width
  EXPECT_EQ(test::Text(FieldGet(*t, "ORT")), "Frankf");
  FieldPutN(*t, 1, "Ab");
  EXPECT_EQ(test::Text(FieldGetN(*t, 1)), "Ab        ");

  struct Bad {
    std::function<void()> call;
    const char* message;
  } bad[] = {
      {[&] { EXPECT_TRUE(FieldGet(*t, "NICHTDA").empty()); }, "Feld beim Lesen nicht gefunden: NICHTDA"},
      {[&] { EXPECT_TRUE(FieldGetN(*t, 5).empty()); }, "Feldnummer beim Lesen nicht gefunden: 5"},
      {[&] { FieldGetN(*t, 0); }, "Feldnummer beim Lesen nicht gefunden: 0"},
      {[&] { FieldPut(*t, "NICHTDA", "x"); }, "Feld zum Schreiben nicht gefunden: NICHTDA"},
      {[&] { FieldPutN(*t, -1, "x"); }, "Feldnummer zum Schreiben nicht gefunden: -1"},
      {[&] { NumberPutN(*t, 9, 1); }, "dB-Fehler: 627 : Feldnummer zu gro\xDF"},
      {[&] { NumberPutN(*t, 0, 1); }, "dB-Fehler: 627 : Feldnummer zu gro\xDF"},
  };
  for (Bad& b : bad) {
    // A successful read fills lastField first, otherwise the checks for its reset below could pass
    // without any reset.
    FieldGet(*t, "NAME");
    DbClearError(engine);
    b.call();
    EXPECT_EQ(Pending(engine), b.message);
    // The two NumberPutN cases, told by their 627, are left out of the lastField check.
    if (std::string(b.message).find("627") == std::string::npos) {
      EXPECT_EQ(t->lastField.type, ' ');
      EXPECT_EQ(t->lastField.number, 0);
      EXPECT_TRUE(t->lastField.name.empty());
    }
  }
  EXPECT_EQ(test::Text(FieldGetN(*t, 1)), "Ab        ");  // failed writes changed nothing
}

TEST_F(DbfTest, NumbersInFields) {
  auto t = open(People(1));
  Dbf_Go(*t, 1);
  EXPECT_EQ(NumberGetN(*t, 3), 1.5);
  NumberPutN(*t, 3, -12.345);
  // Rounded to the field's two decimals and aligned right in its width of 8.
  EXPECT_EQ(test::Text(FieldGetN(*t, 3)), "  -12.35");
  // An empty field reads as 0 without an error, whereas a decimal comma also gives 0 but is
  // reported.
  FieldPutN(*t, 3, "");
  EXPECT_EQ(NumberGetN(*t, 3), 0);
  FieldPutN(*t, 3, "  7");
  EXPECT_EQ(NumberGetN(*t, 3), 7);
  FieldPutN(*t, 3, "1,5");
  DbClearError(engine);
  EXPECT_EQ(NumberGetN(*t, 3), 0);
  EXPECT_EQ(Pending(engine), "dB-Fehler: 620 : Kein numerischer Wert in NumberGetN - 1,5");
}

TEST_F(DbfTest, KeyExpressions) {
  auto t = open(People(1));
  Dbf_Go(*t, 1);
  EXPECT_EQ(test::Text(KeyEval(*t, "NAME+ORT")), "Name1     Ort   ");
  // Case and blanks around the terms do not matter, quoted text is taken literally, and the empty
  // term between two plus signs adds nothing.
  EXPECT_EQ(test::Text(KeyEval(*t, " ort + \"-x\"  + + name")), "Ort   -xName1     ");
  EXPECT_FALSE(DbErrorPending(engine));
  // The unknown term adds nothing to the result, and the message names the formula and, in
  // brackets, the failing term.
  EXPECT_EQ(test::Text(KeyEval(*t, "NAME+STADT")), "Name1     ");
  EXPECT_EQ(Pending(engine), "Formel nicht in Ordnung: NAME+STADT (STADT)");
  EXPECT_EQ(test::Text(KeyEval(*t, "\"a+b\"")), "a");  // a + inside quotes splits too
  EXPECT_EQ(Pending(engine), "Formel nicht in Ordnung: \"a+b\" (b\")");
}

TEST_F(DbfTest, ATruncatedLastRecordReadsAsBlanksAndAShrunkFileEndsTheTable) {
  std::vector<uint8_t> bytes = People(5).bytes();
  // Four whole records end at byte 293 and the file at 306. The 13 bytes left of record 5 are the
  // deletion byte, the 10 of NAME and 2 of ORT, hence "Or" below. A partly present last record
  // does not make the table foreign.
  bytes.resize(bytes.size() - 1 - 20);  // record 5 cut after 13 bytes, no end mark
  test::WriteBytes(dir / "T.DBF", bytes);
  auto t = OpenTable(engine, dir / "T.DBF");
  ASSERT_FALSE(DbErrorPending(engine));
  ASSERT_TRUE(Dbf_Go(*t, 5));
  EXPECT_EQ(test::Text(FieldGet(*t, "ORT")), "Or    ");  // the missing bytes read as blanks
  EXPECT_EQ(test::Text(FieldGet(*t, "BETRAG")), "        ");
  // The file now ends at byte 260, right after record 3, while the open table still counts five.
  std::filesystem::resize_file(dir / "T.DBF", 161 + 3 * 33);  // cut by someone else while open
  ASSERT_TRUE(Dbf_Go(*t, 3));
  // Record 4 lies within the count but has no bytes left, so the move fails as at the table's end,
  // keeps record 3 current and leaves an error pending.
  EXPECT_FALSE(Dbf_Go(*t, kNext));
  EXPECT_TRUE(t->atEnd);
  EXPECT_EQ(t->currentRecord, 3);
  EXPECT_EQ(engine.pendingId, 608);
}

}  // namespace kv::db
