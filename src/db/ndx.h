// Single-key index files in the dBase III NDX layout: a B-tree of 512-byte pages.
//
// File layout. Page 0 is the header (root page, page count, key length, maximum keys per
// page, key type, group length, key expression). Every other page starts with its key
// count n and holds groups of (child page, record number, key): a leaf holds n entries
// with child 0; an interior page holds n keyed entries and one more entry whose child is
// the rightmost pointer.
//
// Invariants the engine keeps:
//  - Keys ascend across the whole tree in key order (character keys as unsigned bytes,
//    numeric keys as doubles); equal keys keep the order they were inserted in.
//  - The key of an interior entry equals the largest key in the subtree it points to;
//    the keys on the rightmost path are not used.
//  - Every page is read and written through a 32-slot most-recently-used cache; pages are
//    never freed and the page count only grows.
//  - A damaged file (short pages, impossible counts, child pointers that loop) records an
//    engine error and ends the operation; nothing reads outside a page or runs unbounded.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/kstring.h"
#include "db/block_file.h"
#include "db/db_engine.h"

namespace kv::db {

constexpr int kPageSize = 512;
constexpr int kCacheSlots = 32;
constexpr int kMaxDepth = 25;
constexpr int kMaxKeyLength = 127;
constexpr int kWorkPageSize = 768;  // a page plus room for one entry too many before a split

// Targets of Ndx_Skip (and Dbf_Go).
constexpr int32_t kNext = -1;
constexpr int32_t kPrevious = -2;
constexpr int32_t kFirst = -3;
constexpr int32_t kLast = -4;

// One level of the descent path.
struct NdxLevel {
  int32_t page = 0;
  int32_t pos = 0;    // position in the page, from 1
  int32_t count = 0;  // keys in a leaf, pointers in an interior page
  bool interior = false;
};

struct NdxCacheSlot {
  int32_t page = -1;  // -1 = free
  bool dirty = false;
  uint8_t bytes[kPageSize];
};

// A key converted to the index's key form: the raw bytes of a character key (the whole
// key length when exact, a prefix otherwise) or the 8 bytes of a numeric key's double.
struct SearchKey {
  uint8_t bytes[kMaxKeyLength];
  int length = 0;
};

struct Index {
  explicit Index(DbEngine& e) : engine(e), file(e) {}
  Index(const Index&) = delete;
  Index& operator=(const Index&) = delete;

  DbEngine& engine;
  KString fileName;
  uint8_t header[kPageSize] = {};
  BlockFile file;
  bool open = false;

  // Header fields.
  int32_t root = 0;
  int32_t pageCount = 0;
  int32_t keyLength = 0;
  int32_t maxKeys = 0;
  int32_t groupLength = 0;
  bool numeric = false;
  KString keyExpression;
  int32_t missingPages = 0;  // pages the header counts but the file did not hold when opened

  // Position.
  NdxLevel path[kMaxDepth + 1];  // levels 1..depth; 1 is the root
  int depth = 0;                 // 0 = no position
  KString currentKey;
  int32_t currentRecord = 0;
  bool beforeStart = false;
  bool pastEnd = false;

  uint8_t work[kWorkPageSize] = {};
  uint8_t spare[kWorkPageSize] = {};  // the second half of a page being split
  NdxCacheSlot cache[kCacheSlots];
  uint8_t order[kCacheSlots];  // slot numbers, most recently used first

  // Pages a split left behind since the index was opened: nothing reaches them any more,
  // and the next splits write their halves there before the file grows.
  int32_t released[2 * (kMaxDepth + 1)] = {};
  int releasedCount = 0;
};

bool Ndx_Open(Index& index, std::string_view name);
bool Ndx_Create(Index& index, std::string_view name, char keyType, int keyLength, std::string_view expression);
int32_t Ndx_Find(Index& index, std::string_view searchText);
int32_t Ndx_Skip(Index& index, int32_t how);
bool Ndx_Locate(Index& index, int32_t record);
// Ndx_Locate that first searches the record's key and walks only the equal keys; it falls
// back to the linear walk when the record is not among them.
bool Ndx_LocateByKey(Index& index, int32_t record, const SearchKey& key);
void Ndx_Update(Index& index, std::string_view keyText, int32_t written, int32_t requested);
// Inserts an entry behind all equal keys. Returns whether the position still stands on
// the new entry (false after a page split).
bool Ndx_Insert(Index& index, const SearchKey& key, int32_t record);
// Whether the tree can be walked down to the place of the key (the index is not damaged
// on that path). Moves the position.
bool Ndx_CanInsert(Index& index, const SearchKey& key);
void Ndx_Remove(Index& index);
bool Ndx_Get(Index& index, int32_t page);
void Ndx_Put(Index& index, int32_t page);
void Ndx_Flush(Index& index);
// No position: the next move forward starts at the first key.
void Ndx_ClearPosition(Index& index);
void Ndx_Close(Index& index);

// Converts a key text to the search key form. `report` records engine error 501 for a
// numeric key that is not a number; false then.
bool MakeSearchKey(const Index& index, std::string_view text, bool exact, SearchKey* key, bool report);
// The key of a record (the key expression's text of its fields) in key form. A numeric
// field written through FieldPut holds its number left-aligned, blank-padded to the
// width; those trailing blanks are no part of the number, as for NumberGetN, so they are
// dropped before a numeric key is converted. Search texts keep the strict form.
bool MakeRecordKey(const Index& index, std::string_view keyText, SearchKey* key, bool report);
// Compares a stored key with a search key over the search key's length.
int CompareKey(const Index& index, const uint8_t* stored, const SearchKey& key);

}  // namespace kv::db
