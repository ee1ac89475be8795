#include <gtest/gtest.h>

#include "db/dbf.h"
#include "db/memo.h"
#include "dbf_fixture.h"
#include "text_list.h"

namespace kv::db {

using test::TempDir;
using test::VectorList;

class MemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteText(dir / "S.TXT", "NAME;C;10;\nNOTIZ;M;;\n");
    engine.today = test::FixedDate;
    ASSERT_TRUE(Dbf_Create(engine, dir / "M", dir / "S.TXT"));
    t = test::OpenTable(engine, dir / "M");
  }
  // Writes the list as the memo of the record buffer's memo field.
  std::string write(const std::vector<std::string>& lines) {
    Memo_Measure(*t, FieldGet(*t, "NOTIZ").view());
    VectorList list(lines);
    std::string field = Memo_Write(*t, list).str();
    FieldPut(*t, "NOTIZ", field);
    return field;
  }
  std::vector<std::string> read() {
    VectorList list;
    Memo_Read(*t, FieldGet(*t, "NOTIZ").view(), list);
    return list.entries;
  }
  // Puts raw bytes as a memo at the end of the memo file; returns the field text.
  std::string rawMemo(const std::string& bytes) {
    std::vector<uint8_t> dbt = test::ReadBytes(dir / "M.DBT");
    dbt.resize((dbt.size() + 511) / 512 * 512, 0);
    int32_t block = static_cast<int32_t>(dbt.size() / 512);
    dbt.insert(dbt.end(), bytes.begin(), bytes.end());
    dbt.resize((dbt.size() + 511) / 512 * 512, 0);
    test::WriteBytes(dir / "M.DBT", dbt);
    Dbf_Close(*t);
    t = test::OpenTable(engine, dir / "M");
    char text[16];
    std::snprintf(text, sizeof text, "%10d", block);
    return text;
  }
  std::vector<std::string> readRaw(const std::string& bytes) {
    std::string field = rawMemo(bytes);
    VectorList list;
    Memo_Read(*t, field, list);
    return list.entries;
  }

  TempDir dir;
  DbEngine engine;
  std::unique_ptr<Table> t;
};

TEST_F(MemoTest, WrittenLinesReadBackWithAnEmptyLastLine) {
  EXPECT_EQ(write({"Erste Zeile", "Zweite"}), "         1");
  EXPECT_EQ(t->memoBlocks, 1);
  EXPECT_EQ(read(), (std::vector<std::string>{"Erste Zeile", "Zweite", ""}));
  EXPECT_EQ(t->memoResult, 1 + 22);  // one block, the 0x1A at byte 22
  std::vector<uint8_t> dbt = test::ReadBytes(dir / "M.DBT");
  ASSERT_EQ(dbt.size(), 1024u);
  EXPECT_EQ(dbt[0], 2);  // next free block
  // Terminated by 0x1A 0x1A, as other dBase programs expect.
  EXPECT_EQ(std::string(dbt.begin() + 512, dbt.begin() + 535), "Erste Zeile\r\nZweite\r\n\x1A\x1A");
  EXPECT_EQ(std::vector<uint8_t>(dbt.begin() + 535, dbt.end()), std::vector<uint8_t>(489, 0));
}

TEST_F(MemoTest, ExactlyTwoBlocksOfTextTakeThreeBlocks) {
  std::vector<std::string> lines(4, std::string(254, 'x'));  // 4 * 256 = 1024 bytes
  write(lines);
  EXPECT_EQ(t->memoBlocks, 3);
  std::vector<uint8_t> dbt = test::ReadBytes(dir / "M.DBT");
  ASSERT_EQ(dbt.size(), 4u * 512);
  EXPECT_EQ(dbt[3 * 512], 0x1A);
  lines.push_back("");
  std::vector<std::string> back = read();
  EXPECT_EQ(back.size(), 4u * 4 + 1);  // each 254-character line wraps into 80, 80, 80, 14
  EXPECT_EQ(t->memoBlocks, 3);
  EXPECT_EQ(t->memoResult, 3 + 1);
  // Text and both terminator bytes in exactly one block, and one byte more.
  Dbf_Blank(*t);
  write({std::string(508, 'y')});
  EXPECT_EQ(t->memoBlocks, 1);
  Dbf_Blank(*t);
  write({std::string(509, 'y')});
  EXPECT_EQ(t->memoBlocks, 2);
  EXPECT_EQ(test::ReadBytes(dir / "M.DBT").size(), 7u * 512);
}

TEST_F(MemoTest, AMemoThatStillFitsIsRewrittenInPlaceOtherwiseAppended) {
  write({std::string(600, 'a')});  // two blocks at 1
  std::string second = write({"kurz"});
  EXPECT_EQ(second, "         1");
  EXPECT_EQ(test::ReadBytes(dir / "M.DBT").size(), 3u * 512);
  std::string third = write({std::string(1100, 'b')});  // three blocks: no longer fits
  EXPECT_EQ(third, "         3");
  EXPECT_EQ(test::ReadBytes(dir / "M.DBT")[0], 6);
}

TEST_F(MemoTest, LongLinesWrapAtBlanksAndHyphens) {
  std::string plain(200, 'z');
  std::string spaced = std::string(59, 'a') + " " + std::string(40, 'b');
  std::string hyphen = std::string(70, 'c') + "-" + std::string(20, 'd');
  std::vector<std::string> back = readRaw(plain + "\r\n" + spaced + "\r\n" + hyphen + "\x1A");
  EXPECT_EQ(back, (std::vector<std::string>{std::string(80, 'z'), std::string(80, 'z'), std::string(40, 'z'),
                                            std::string(59, 'a') + " ", std::string(40, 'b'),
                                            std::string(70, 'c') + "-", std::string(20, 'd')}));
}

TEST_F(MemoTest, SoftBreaksLineFeedsAndEmptyLines) {
  std::vector<std::string> back = readRaw("ein\x8D\nzwei-\x8D\ndrei \x8D\n\x8D\r\r\n\nvier\x1A" "danach");
  EXPECT_EQ(back, (std::vector<std::string>{"ein zwei-drei ", "", "vier"}));
}

TEST_F(MemoTest, AMissingTerminatorEndsAtTheEndOfTheFile) {
  std::string field = rawMemo("ohne Ende");  // padded with zeros to the block's end, no 0x1A
  VectorList list;
  Memo_Read(*t, field, list);
  size_t characters = 0;
  for (const std::string& e : list.entries) characters += e.size();
  EXPECT_EQ(characters, 512u);  // the text and its 503 zero bytes, wrapped
  EXPECT_EQ(list.entries[0], "ohne ");
  EXPECT_EQ(t->memoBlocks, 1);
  // A partial last block, as some programs leave it, is read too.
  std::vector<uint8_t> dbt = test::ReadBytes(dir / "M.DBT");
  const std::string tail = "Rest\x1A";
  dbt.insert(dbt.end(), tail.begin(), tail.end());
  test::WriteBytes(dir / "M.DBT", dbt);
  Memo_Read(*t, std::to_string(dbt.size() / 512), list);
  EXPECT_EQ(list.entries, (std::vector<std::string>{"Rest"}));
}

TEST_F(MemoTest, EmptyFieldsAndMeasuring) {
  VectorList list({"alt"});
  t->memoResult = 77;
  Memo_Read(*t, "          ", list);
  EXPECT_TRUE(list.entries.empty());
  EXPECT_EQ(t->memoResult, 77);  // an empty memo field leaves the previous result
  EXPECT_EQ(t->memoStart, 0);
  std::string field = rawMemo(std::string(700, 'q') + "\x1A");
  Memo_Measure(*t, field);
  EXPECT_EQ(t->memoBlocks, 2);
  EXPECT_EQ(t->memoResult, 2 + 189);
}

TEST_F(MemoTest, ANextFreeBlockBeyondTheFileIsNotFollowed) {
  std::vector<uint8_t> dbt = test::ReadBytes(dir / "M.DBT");
  dbt[3] = 0x40;  // next free block 2^30
  test::WriteBytes(dir / "M.DBT", dbt);
  Dbf_Close(*t);
  t = test::OpenTable(engine, dir / "M");
  Dbf_Blank(*t);
  EXPECT_EQ(write({"x"}), "         1");  // the end of the file; its byte 512 is only the end mark
  EXPECT_EQ(test::ReadBytes(dir / "M.DBT").size(), 1024u);
}

TEST_F(MemoTest, ATableWithoutMemoFile) {
  test::WriteText(dir / "P.TXT", "A;C;1;\n");
  ASSERT_TRUE(Dbf_Create(engine, dir / "P", dir / "P.TXT"));
  Table plain(engine);
  Dbf_Open(plain, dir / "P");
  Dbf_Activate(plain);
  VectorList list;
  Memo_Read(plain, "         1", list);
  EXPECT_EQ(engine.pendingId, 601);
  EXPECT_TRUE(list.entries.empty());
}

}  // namespace kv::db
