// Memo reading, writing and packing on arbitrary memo files.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "db/dbf.h"
#include "db/memo.h"
#include "fuzz_files.h"

using namespace kv::db;

namespace {

// Holds memo lines in memory. append refuses a line once 32768 are held, which bounds the list; a
// view from at is valid only until the lines change.
class Lines final : public TextList {
 public:
  void clear() override { lines.clear(); }
  bool append(std::string_view text) override {
    if (lines.size() >= 32768) return false;
    lines.emplace_back(text);
    return true;
  }
  int count() const override { return static_cast<int>(lines.size()); }
  std::string_view at(int i) const override { return lines[static_cast<size_t>(i)]; }
  std::vector<std::string> lines;
};

// A table of two records whose memo fields point at blocks taken from the input.
void WriteTable(const uint8_t* data, size_t size) {
  std::string dbf(32 + 64 + 1, '\0');
  dbf[0] = static_cast<char>(0x83);
  // Header length: 32 bytes, two field descriptors of 32 and the end mark make 97.
  dbf[8] = static_cast<char>(97);
  // Record length: the deletion flag and two memo fields of 10 make 21.
  dbf[10] = static_cast<char>(21);
  dbf[4] = 2;
  const char* names[] = {"A", "B"};
  for (int i = 0; i < 2; ++i) {
    // Descriptor i starts at 32 + 32 * i, with the type at offset 11 and the length at 16, so the
    // type of B lands at 75.
    dbf[32 + 32 * i] = names[i][0];
    dbf[32 + 32 * i + 11] = 'M';
    dbf[32 + 32 * i + 16] = 10;
  }
  dbf[96] = 0x0D;
  for (int r = 0; r < 2; ++r) {
    dbf += ' ';
    for (int f = 0; f < 2; ++f) {
      // An input byte picks block 0 to 7, for example 13 gives 5; where the input is too short,
      // block 1 is used.
      unsigned block = size > static_cast<size_t>(r * 2 + f) ? data[r * 2 + f] % 8 : 1;
      char text[16];
      std::snprintf(text, sizeof text, "%10u", block);
      dbf += text;
    }
  }
  dbf += '\x1A';
  kv::fuzz::Write("M.DBF", dbf);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteTable(data, size);
  // The first four bytes chose the block numbers, so the memo file gets what follows, possibly
  // nothing.
  size_t skip = size < 4 ? size : 4;
  kv::fuzz::Write("M.DBT", data + skip, size - skip);
  DbEngine engine;
  Table t(engine);
  Dbf_Open(t, kv::fuzz::PathOf("M"));
  Dbf_Activate(t);
  Lines list;
  for (int r = 1; r <= 2; ++r) {
    Dbf_Go(t, r);
    for (const char* field : {"A", "B"}) {
      Memo_Read(t, FieldGet(t, field).view(), list);
      Memo_Measure(t, FieldGet(t, field).view());
    }
    list.lines = {"eins", std::string(300, 'x'), ""};
    Memo_Measure(t, FieldGet(t, "A").view());
    // The text Memo_Write returns becomes the field's new value before the record is written.
    FieldPut(t, "A", Memo_Write(t, list).view());
    Dbf_Write(t, r);
  }
  Dbf_Go(t, 1);
  Dbf_Delete(t);
  Dbf_Pack(t);
  Dbf_Go(t, 1);
  Memo_Read(t, FieldGet(t, "A").view(), list);
  Dbf_Close(t);
  return 0;
}
