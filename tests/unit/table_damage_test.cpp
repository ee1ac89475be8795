// Damaged table, memo and index files under the operations that write: each either
// reports its error and leaves every file byte for byte as it was, or ends soundly - no
// record and no memo of the original is ever lost or overwritten. The files are read back
// here byte by byte, independently of the engine.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "db/dbf.h"
#include "db/memo.h"
#include "dbf_fixture.h"
#include "ndx_checker.h"
#include "text_list.h"

namespace kv::db {
namespace {

constexpr int kRecords = 40;  // two index levels: a root and two leaves or more

std::string KeyOf(int r) { return "K" + std::to_string(r * 7 % kRecords + 100); }
std::string MemoOf(int r) { return "Notiz " + std::to_string(r) + std::string(static_cast<size_t>(r * 31 % 700), 'm'); }

int32_t Get32At(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

struct RawRecord {
  char deletion;
  std::string key;
  std::string memo;
};

// The records of T.DBF as the header counts them, with their memo texts from T.DBT.
std::vector<RawRecord> ReadRaw(const test::TempDir& dir) {
  std::vector<uint8_t> dbf = test::ReadBytes(dir / "T.DBF"), dbt = test::ReadBytes(dir / "T.DBT");
  const int32_t count = Get32At(dbf, 4);
  const int header = dbf[8] | dbf[9] << 8, length = dbf[10] | dbf[11] << 8;
  std::vector<RawRecord> out;
  for (int32_t r = 0; r < count; ++r) {
    size_t at = static_cast<size_t>(header) + static_cast<size_t>(r) * static_cast<size_t>(length);
    if (at + static_cast<size_t>(length) > dbf.size()) break;
    std::string bytes(dbf.begin() + static_cast<long>(at), dbf.begin() + static_cast<long>(at) + length);
    std::string key = bytes.substr(1, 8);
    key.erase(key.find_last_not_of(' ') + 1);
    RawRecord rec{bytes[0], key, ""};
    size_t block = static_cast<size_t>(std::atol(bytes.substr(9, 10).c_str()));
    for (size_t i = block * 512; block > 0 && i < dbt.size() && dbt[i] != 0x1A; ++i) rec.memo += static_cast<char>(dbt[i]);
    out.push_back(rec);
  }
  return out;
}

class TableDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.today = test::FixedDate;
    test::WriteText(dir / "S.TXT", "K;C;8;\nM;M;;\n");
    ASSERT_TRUE(Dbf_Create(engine, dir / "T", dir / "S.TXT"));
    auto t = test::OpenTable(engine, dir / "T");
    for (int r = 1; r <= kRecords; ++r) {
      Dbf_Blank(*t);
      FieldPut(*t, "K", KeyOf(r));
      put(*t, MemoOf(r));
      Dbf_Append(*t);
    }
    Dbf_MakeIndex(*t, dir / "T", "K");
    Dbf_Close(*t);
    ASSERT_FALSE(DbErrorPending(engine));
  }
  void put(Table& t, const std::string& text) {
    Memo_Measure(t, FieldGet(t, "M").view());
    test::VectorList list({text});
    FieldPut(t, "M", Memo_Write(t, list).view());
  }
  std::map<std::string, std::vector<uint8_t>> files() const {
    return {{"DBF", test::ReadBytes(dir / "T.DBF")},
            {"DBT", test::ReadBytes(dir / "T.DBT")},
            {"NDX", test::ReadBytes(dir / "T.NDX")}};
  }
  test::TempDir dir;
  DbEngine engine;
};

using Patch = std::function<void(std::vector<uint8_t>& dbf, std::vector<uint8_t>& dbt, std::vector<uint8_t>& ndx)>;

void Put16At(std::vector<uint8_t>& b, size_t at, int v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

TEST_F(TableDamage, EveryWritingOperationReportsOrEndsSoundly) {
  const std::vector<RawRecord> original = ReadRaw(dir);
  ASSERT_EQ(original.size(), static_cast<size_t>(kRecords));
  const auto pristine = files();
  const int header = pristine.at("DBF")[8] | pristine.at("DBF")[9] << 8;
  const int32_t root = Get32At(pristine.at("NDX"), 0);
  struct Damage {
    const char* name;
    Patch patch;
  } damages[] = {
      {"count too low", [](auto& dbf, auto&, auto&) { dbf[4] = 3; }},
      {"memo next free too low", [](auto&, auto& dbt, auto&) { dbt[0] = 1, dbt[1] = dbt[2] = dbt[3] = 0; }},
      {"header length 5 too long", [&](auto& dbf, auto&, auto&) { Put16At(dbf, 8, header + 5); }},
      {"header length a field short", [&](auto& dbf, auto&, auto&) { Put16At(dbf, 8, header - 32); }},
      {"header length a field long", [&](auto& dbf, auto&, auto&) { Put16At(dbf, 8, header + 32); }},
      {"index root without keys", [&](auto&, auto&, auto& ndx) {
         std::fill(ndx.begin() + root * 512, ndx.begin() + root * 512 + 512, 0);
       }},
      {"index truncated", [](auto&, auto&, auto& ndx) { ndx.resize(2 * 512); }},
      {"index cycle", [&](auto&, auto&, auto& ndx) {
         // Every child pointer of the root points back at the root.
         const int keys = Get32At(ndx, static_cast<size_t>(root) * 512);
         const int group = ndx[18] | ndx[19] << 8;
         for (int i = 0; i <= keys; ++i) {
           size_t at = static_cast<size_t>(root) * 512 + 4 + static_cast<size_t>(i * group);
           ndx[at] = static_cast<uint8_t>(root), ndx[at + 1] = ndx[at + 2] = ndx[at + 3] = 0;
         }
       }},
  };
  struct Operation {
    const char* name;
    std::function<void(Table&)> run;
    std::function<void(const std::vector<RawRecord>&)> sound;  // the outcome when no error is reported
  } operations[] = {
      {"append",
       [&](Table& t) {
         Dbf_Blank(t);
         FieldPut(t, "K", "NEU");
         put(t, "neue Notiz");
         Dbf_Append(t);
       },
       [&](const std::vector<RawRecord>& after) {
         ASSERT_EQ(after.size(), original.size() + 1);
         EXPECT_EQ(after.back().key, "NEU");
         EXPECT_EQ(after.back().memo, "neue Notiz\r\n");
       }},
      {"pack", [](Table& t) { Dbf_Pack(t); },
       [&](const std::vector<RawRecord>& after) { EXPECT_EQ(after.size(), original.size()); }},
      // A move that does not reach the record must say so: a program would otherwise go
      // on with the record it stands on.
      {"go",
       [&](Table& t) {
         if (Dbf_Go(t, 5))
           EXPECT_EQ(FieldGet(t, "K").str().substr(0, KeyOf(5).size()), KeyOf(5));
         else
           EXPECT_TRUE(DbErrorPending(engine));
       },
       [](const std::vector<RawRecord>&) {}},
      {"delete",
       [&](Table& t) {
         if (Dbf_Go(t, 5))
           Dbf_Delete(t);
         else
           EXPECT_TRUE(DbErrorPending(engine));
       },
       [](const std::vector<RawRecord>& after) {
         for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].deletion, i == 4 ? '*' : ' ') << i + 1;
       }},
  };
  for (const Damage& damage : damages) {
    for (const Operation& op : operations) {
      SCOPED_TRACE(std::string(damage.name) + " / " + op.name);
      auto bytes = pristine;
      damage.patch(bytes["DBF"], bytes["DBT"], bytes["NDX"]);
      for (const auto& [ext, b] : bytes) test::WriteBytes(dir / ("T." + ext), b);
      DbClearError(engine);
      {
        Table t(engine);
        Dbf_Open(t, dir / "T");
        Dbf_Activate(t);
        Dbf_UseIndexes(t, dir / "T");
        const bool attachFailed = DbErrorPending(engine);
        if (!attachFailed || !t.indexesActive) {
          if (attachFailed) DbClearError(engine);  // the table is used without the index
          op.run(t);
        }
        Dbf_Close(t);
      }
      if (files() == bytes) continue;  // nothing written (a move; or reported before writing)
      const std::vector<RawRecord> after = ReadRaw(dir);
      EXPECT_GE(after.size(), original.size());
      if (after.size() < original.size()) continue;
      for (size_t i = 0; i < original.size(); ++i) {
        EXPECT_EQ(after[i].key, original[i].key) << "record " << i + 1;
        EXPECT_EQ(after[i].memo, original[i].memo) << "record " << i + 1;
      }
      if (!DbErrorPending(engine)) op.sound(after);
    }
  }
}

}  // namespace
}  // namespace kv::db
