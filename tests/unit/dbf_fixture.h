// Tables written byte by byte, independently of the engine, and opened with it.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "db/dbf.h"
#include "temp_dir.h"

namespace kv::test {

struct FieldDef {
  std::string name;
  char type;
  int length;
  int decimals = 0;
};

struct DbfImage {
  uint8_t version = 0x03;
  uint8_t year = 126, month = 1, day = 31;
  std::vector<FieldDef> fields;
  std::vector<std::string> records;  // each: deletion byte and the fields, full width
  int32_t countOverride = -1;        // header record count when not the number of records

  int recordLength() const {
    int n = 1;
    for (const FieldDef& f : fields) n += f.length;
    return n;
  }
  int headerLength() const { return 32 * static_cast<int>(fields.size()) + 33; }

  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> b(32, 0);
    b[0] = version;
    b[1] = year;
    b[2] = month;
    b[3] = day;
    int32_t count = countOverride >= 0 ? countOverride : static_cast<int32_t>(records.size());
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(count >> (8 * i));
    b[8] = static_cast<uint8_t>(headerLength());
    b[9] = static_cast<uint8_t>(headerLength() >> 8);
    b[10] = static_cast<uint8_t>(recordLength());
    b[11] = static_cast<uint8_t>(recordLength() >> 8);
    for (const FieldDef& f : fields) {
      uint8_t d[32] = {};
      std::memcpy(d, f.name.data(), f.name.size() < 11 ? f.name.size() : 11);
      d[11] = static_cast<uint8_t>(f.type);
      d[16] = static_cast<uint8_t>(f.length);
      d[17] = static_cast<uint8_t>(f.decimals);
      b.insert(b.end(), d, d + 32);
    }
    b.push_back(0x0D);
    for (const std::string& r : records) b.insert(b.end(), r.begin(), r.end());
    b.push_back(0x1A);
    return b;
  }
};

// A record text from field values, each padded with blanks to its width.
inline std::string Record(const DbfImage& image, const std::vector<std::string>& values, char deletion = ' ') {
  std::string r(1, deletion);
  for (size_t i = 0; i < image.fields.size(); ++i) {
    std::string v = i < values.size() ? values[i] : "";
    v.resize(static_cast<size_t>(image.fields[i].length), ' ');
    r += v;
  }
  return r;
}

inline sys::CivilDate FixedDate() { return {2026, 1, 31}; }

// Opens and activates a table; the engine's date is fixed to 31 January 2026.
inline std::unique_ptr<db::Table> OpenTable(db::DbEngine& engine, const std::string& path) {
  engine.today = FixedDate;
  auto table = std::make_unique<db::Table>(engine);
  db::Dbf_Open(*table, path);
  db::Dbf_Activate(*table);
  return table;
}

inline std::string Text(const KString& s) { return s.str(); }

}  // namespace kv::test
