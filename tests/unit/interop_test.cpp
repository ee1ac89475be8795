// Tables exchanged with an independent dBase implementation (python3-dbf, through
// tests/interop/dbf_tool.py): ours must read back exactly there, and theirs must open,
// read and update correctly here.
#include <gtest/gtest.h>

#include <cstdlib>

#include "db/dbf.h"
#include "db/memo.h"
#include "dbf_fixture.h"
#include "text_list.h"

namespace kv::db {

using test::TempDir;
using test::VectorList;

namespace {

// Ends in a space so that a subcommand and its arguments can be appended directly. KV_SOURCE_DIR
// has to be a string the build defines.
const std::string kTool = std::string("/usr/bin/python3 ") + KV_SOURCE_DIR + "/tests/interop/dbf_tool.py ";

// Tries the import itself, so a missing interpreter and a missing module both give a nonzero
// status.
bool ToolAvailable() { return std::system("/usr/bin/python3 -c 'import dbf' 2>/dev/null") == 0; }

// Returns the raw status of std::system, so callers compare it with 0 only; a failed check in the
// tool shows up as any other value.
int Tool(const std::string& arguments) { return std::system((kTool + arguments).c_str()); }

// Windows-1252 text (without 0x80-0x9F) as a JSON string.
std::string Json(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    char escape[8];
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x80) {
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// One record as the independent reader should see it. The text members hold unpadded values, and
// an empty datum stands for a blank date.
struct Expected {
  bool deleted;
  std::string name;
  double betrag;
  std::string datum;
  const char* ok;  // JSON: true, false or null
  std::string notiz;
};

// The fields of every table here: NAME;C;20; BETRAG;N;8;2 DATUM;D;; OK;L;; NOTIZ;M;;
constexpr char kFields[] =
    "[[\"NAME\",\"C\",20,0],[\"BETRAG\",\"N\",8,2],[\"DATUM\",\"D\",8,0],[\"OK\",\"L\",1,0],"
    "[\"NOTIZ\",\"M\",10,0]]";

void WriteExpected(const std::string& path, const std::vector<Expected>& records) {
  std::string json;
  for (const Expected& r : records) {
    if (!json.empty()) json += ",";
    char number[32];
    // 17 significant digits bring a double back exactly, so 123.45 reaches the tool as the same
    // binary value. The ok text is pasted in without quotes and must be a JSON literal.
    std::snprintf(number, sizeof number, "%.17g", r.betrag);
    json += std::string("{\"deleted\":") + (r.deleted ? "true" : "false") + ",\"fields\":{\"NAME\":" +
            Json(r.name) + ",\"BETRAG\":" + number + ",\"DATUM\":" + Json(r.datum) + ",\"OK\":" + r.ok +
            ",\"NOTIZ\":" + Json(r.notiz) + "}}";
  }
  test::WriteText(path, std::string("{\"fields\":") + kFields + ",\"records\":[" + json + "]}");
}

std::string Trimmed(const KString& s) {
  std::string t = s.str();
  // For a field of spaces only, find_last_not_of gives npos, and npos + 1 wraps to 0, which yields
  // an empty string.
  return t.substr(0, t.find_last_not_of(' ') + 1);
}

}  // namespace

class InteropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running.
    if (!ToolAvailable()) GTEST_SKIP() << "python3-dbf is not installed";
    engine.today = test::FixedDate;
  }
  // Fills the record buffer and appends it as the last step, so the memo reference and the
  // deletion mark are already in place when the record is stored. An empty memo list leaves NOTIZ
  // blank.
  void appendRecord(Table& t, const std::string& name, const char* betrag, const char* datum, const char* ok,
                    const std::vector<std::string>& memo, bool deleted = false) {
    Dbf_Blank(t);
    FieldPut(t, "NAME", name);
    FieldPut(t, "BETRAG", betrag);
    FieldPut(t, "DATUM", datum);
    FieldPut(t, "OK", ok);
    if (!memo.empty()) writeMemo(t, memo);
    // The first byte of a dBase record is its deletion flag, '*' for deleted; the fields follow
    // it.
    if (deleted) t.record[0] = '*';
    Dbf_Append(t);
  }
  // Measures the memo that NOTIZ refers to now before writing the new one, then puts the returned
  // reference into the record buffer only. The caller still has to store the record with
  // Dbf_Append or Dbf_Write.
  void writeMemo(Table& t, const std::vector<std::string>& lines) {
    Memo_Measure(t, FieldGet(t, "NOTIZ").view());
    FieldPut(t, "NOTIZ", Memo_Write(t, VectorList(lines)).view());
  }
  std::vector<std::string> memo(Table& t) {
    VectorList list;
    Memo_Read(t, FieldGet(t, "NOTIZ").view(), list);
    return list.entries;
  }
  TempDir dir;
  DbEngine engine;
};

TEST_F(InteropTest, OurTablesReadBackExactlyInTheIndependentReader) {
  test::WriteText(dir / "S.TXT", "NAME;C;20;\nBETRAG;N;8;2\nDATUM;D;;\nOK;L;;\nNOTIZ;M;;\n");
  ASSERT_TRUE(Dbf_Create(engine, dir / "EIGEN", dir / "S.TXT"));
  auto t = test::OpenTable(engine, dir / "EIGEN");
  std::vector<std::string> longMemo(6, std::string(250, 'q'));
  appendRecord(*t, "M\xFCller", "    1.50", "20260131", "T", {"Zeile eins", "Zeile zwei"});
  appendRecord(*t, "Meier", "  -20.25", "", "F", {}, true);
  appendRecord(*t, "Schulz", "   12.00", "19991231", "?", longMemo);
  appendRecord(*t, "Ohne", "    0.00", "20000229", "T", {"weg"});
  Dbf_Go(*t, 1);
  writeMemo(*t, {"kurz"});  // rewritten in place
  Dbf_Write(*t, 1);
  Dbf_Go(*t, 4);
  // Three lines of 200 characters with their line ends make 606 bytes, against 5 for the old
  // "weg".
  writeMemo(*t, std::vector<std::string>(3, std::string(200, 'w')));  // grown: appended
  Dbf_Write(*t, 4);
  Dbf_Close(*t);
  std::string lines;
  for (const std::string& l : longMemo) lines += l + "\r\n";
  std::string w200(200, 'w');
  std::vector<Expected> expected = {
      {false, "M\xFCller", 1.5, "20260131", "true", "kurz\r\n"},
      {true, "Meier", -20.25, "", "false", ""},
      {false, "Schulz", 12, "19991231", "null", lines},
      {false, "Ohne", 0, "20000229", "true", w200 + "\r\n" + w200 + "\r\n" + w200 + "\r\n"},
  };
  WriteExpected(dir / "E.JSON", expected);
  // The space inside "EIGEN.DBF " separates the two arguments, because / binds tighter than +.
  EXPECT_EQ(Tool("check " + dir / "EIGEN.DBF " + dir / "E.JSON"), 0);

  t = test::OpenTable(engine, dir / "EIGEN");  // packed, the memos still read back there
  Dbf_Pack(*t);
  Dbf_Close(*t);
  // Packing drops the deleted Meier, the second entry; the others keep their order.
  expected.erase(expected.begin() + 1);
  WriteExpected(dir / "E.JSON", expected);
  EXPECT_EQ(Tool("check " + dir / "EIGEN.DBF " + dir / "E.JSON"), 0);
}

TEST_F(InteropTest, TheirTablesOpenReadAndUpdateHere) {
  ASSERT_EQ(Tool("make " + dir.path().string()), 0);
  auto t = test::OpenTable(engine, dir / "FREMD");
  ASSERT_FALSE(DbErrorPending(engine)) << engine.pendingText.str();
  ASSERT_EQ(t->recordCount, 3);
  EXPECT_TRUE(t->hasMemo);
  ASSERT_TRUE(Dbf_Go(*t, 1));
  EXPECT_EQ(FieldGet(*t, "NAME").str(), "M\xFCller" + std::string(14, ' '));
  EXPECT_EQ(FieldGet(*t, "BETRAG").str(), "    1.50");
  EXPECT_EQ(FieldGet(*t, "DATUM").str(), "20260131");
  EXPECT_EQ(FieldGet(*t, "OK").str(), "T");
  EXPECT_EQ(memo(*t), (std::vector<std::string>{"Zeile eins", "Zeile zwei"}));
  ASSERT_TRUE(Dbf_Go(*t, 2));
  EXPECT_TRUE(t->deleted);
  EXPECT_EQ(FieldGet(*t, "DATUM").str(), "        ");
  ASSERT_TRUE(Dbf_Go(*t, 3));
  // The tool's memo is 1500 characters without a break, and reading cuts it into lines of 80: 18 *
  // 80 + 60 = 1500.
  std::vector<std::string> ys(18, std::string(80, 'y'));
  ys.push_back(std::string(60, 'y'));
  EXPECT_EQ(memo(*t), ys);

  Dbf_Go(*t, 2);  // recalled, renamed, given a memo
  Dbf_Recall(*t);
  FieldPut(*t, "NAME", "Neu");
  writeMemo(*t, {"neue Notiz"});
  Dbf_Write(*t, 2);
  appendRecord(*t, "Angeh\xE4ngt", "  123.45", "20260201", "F", {"dazu"});
  Dbf_MakeIndex(*t, dir / "FREMD", "NAME");
  Dbf_Close(*t);
  // The untouched memos of records 1 and 3 keep the tool's form without a final line end, while
  // those written here end each line with \r\n.
  WriteExpected(dir / "E.JSON", {{false, "M\xFCller", 1.5, "20260131", "true", "Zeile eins\r\nZeile zwei"},
                                 {false, "Neu", -20.25, "", "false", "neue Notiz\r\n"},
                                 {false, std::string(20, 'x'), 0, "19991231", "null", std::string(1500, 'y')},
                                 {false, "Angeh\xE4ngt", 123.45, "20260201", "false", "dazu\r\n"}});
  EXPECT_EQ(Tool("check " + dir / "FREMD.DBF " + dir / "E.JSON"), 0);

  // They append after our writes; we read their record and its memo.
  ASSERT_EQ(Tool("append " + dir / "FREMD.DBF"), 0);
  t = test::OpenTable(engine, dir / "FREMD");
  ASSERT_EQ(t->recordCount, 5);
  ASSERT_TRUE(Dbf_Go(*t, 5));
  EXPECT_EQ(Trimmed(FieldGet(*t, "NAME")), "vom Werkzeug");
  EXPECT_EQ(memo(*t), (std::vector<std::string>{"Notiz vom Werkzeug", "zweite Zeile"}));
  ASSERT_TRUE(Dbf_Go(*t, 4));
  // The final \r\n of the stored "dazu" yields an empty last line when read back.
  EXPECT_EQ(memo(*t), (std::vector<std::string>{"dazu", ""}));
}

}  // namespace kv::db
