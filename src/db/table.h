// An open dBase III table in memory: the structure read from the data file's header,
// the record buffer, the position, the attached indexes and the memo bookkeeping.
//
// The data file (.DBF): a 32-byte header (version 0x03, or 0x83 with a memo file; date of
// last update; record count; header length; record length), one 32-byte descriptor per
// field (name, type letter, length, decimals), the byte 0x0D, then the records - one
// deletion byte (blank or '*') and the fields as raw text - and the byte 0x1A.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/kstring.h"
#include "db/block_file.h"
#include "db/bytes.h"
#include "db/db_engine.h"
#include "db/ndx.h"

namespace kv::db {

constexpr int kMaxIndexes = 16;
constexpr int kDescriptorSize = 32;
constexpr int kMemoBlock = 512;

enum TableState : uint8_t { kClosed = 0, kOpen = 1, kModified = 2 };

// The field last read or written: type blank and the rest empty after a failed lookup.
struct LastField {
  char type = ' ';
  int decimals = 0;
  int length = 0;
  KString name;
  int number = 0;
};

struct Table {
  explicit Table(DbEngine& e) : engine(e), data(e), memo(e) {}
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  DbEngine& engine;
  KString fileName;  // as opened, with .DBF added when the name had no extension
  KString memoName;  // the data file name with the extension .DBT
  BlockFile data;
  BlockFile memo;
  uint8_t header[32] = {};
  uint8_t state = kClosed;
  bool hasMemo = false;
  bool structureRead = false;  // the header was read and is sound; otherwise nothing opens
  KString dateText;            // DD.MM.YY
  int32_t recordCount = 0;
  int32_t countedInHeader = 0;  // the record count the header held when the table was opened
  int32_t headerLength = 0;
  int32_t recordLength = 0;
  int32_t fieldCount = 0;
  std::vector<uint8_t> descriptors;  // 32 bytes per field; the word at 12 holds the field offset
  std::vector<KString> names;        // trimmed field names, same order
  int32_t currentRecord = 0;         // 0 = none yet
  std::vector<uint8_t> record;       // the record buffer
  std::vector<uint8_t> scratch;      // a second record, for finding a record's index entry
  bool deleted = false;
  bool atEnd = false;
  bool found = false;
  std::array<std::unique_ptr<Index>, kMaxIndexes> indexes;  // [0] is the master index
  bool indexesActive = false;
  LastField lastField;
  int32_t memoStart = 0;
  int32_t memoBlocks = 0;
  int32_t memoResult = 0;
  int32_t wrapWidth = 80;
};

// Field n (from 1) of the table.
inline const uint8_t* Descriptor(const Table& t, int n) { return t.descriptors.data() + (n - 1) * kDescriptorSize; }
inline char FieldType(const Table& t, int n) { return static_cast<char>(Descriptor(t, n)[11]); }
inline int FieldLength(const Table& t, int n) { return Descriptor(t, n)[16]; }
inline int FieldDecimals(const Table& t, int n) { return Descriptor(t, n)[17]; }
inline int FieldOffset(const Table& t, int n) { return Get32(Descriptor(t, n) + 12); }
inline Index* MasterIndex(const Table& t) { return t.indexesActive ? t.indexes[0].get() : nullptr; }

}  // namespace kv::db
