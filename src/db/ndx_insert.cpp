// Insertion with page splits up to a new root.
#include <climits>
#include <cstring>

#include "db/ndx_page.h"

namespace kv::db {

namespace {

// Opens a gap at `pos` in the work page (whose entries number `entries`) and fills it.
void PlaceEntry(Index& index, int32_t pos, int32_t entries, int32_t child, int32_t record, const uint8_t* key) {
  uint8_t* at = EntryAt(index, index.work, pos);
  std::memmove(at + index.groupLength, at, static_cast<size_t>(entries - pos + 1) * index.groupLength);
  std::memset(at, 0, static_cast<size_t>(index.groupLength));
  Put32(at, child);
  Put32(at + 4, record);
  std::memcpy(at + 8, key, static_cast<size_t>(index.keyLength));
}

bool NewPage(Index& index, int32_t* page) {
  if (index.pageCount == INT32_MAX) {
    dB_Error(index.engine, 100, "Ndx_Put/New");
    return false;
  }
  *page = index.pageCount++;
  return true;
}

// Writes `count` entries of `from` as page `page` (`keys` in its key count), zero after.
void StoreEntries(Index& index, int32_t page, const uint8_t* from, int32_t count, int32_t keys) {
  std::memset(index.work, 0, kWorkPageSize);
  Put32(index.work, keys);
  std::memcpy(index.work + 4, from, static_cast<size_t>(count) * index.groupLength);
  Ndx_Put(index, page);
}

// Splits the overfull page of `level`, held in the work page, and carries the new
// separator upwards, splitting further pages as needed.
void Split(Index& index, int level) {
  for (;;) {
    NdxLevel& at = index.path[level];
    int32_t keys = Get32(index.work);
    int32_t entries = at.interior ? keys + 1 : keys;
    int32_t newPage;
    if (!NewPage(index, &newPage)) return;
    int32_t kept = entries / 2;
    std::memcpy(index.spare, index.work, kWorkPageSize);
    uint8_t separator[kMaxKeyLength];
    std::memcpy(separator, KeyOf(EntryAt(index, index.spare, kept)), static_cast<size_t>(index.keyLength));
    // The lower half becomes the new page, the upper half stays under the old number.
    StoreEntries(index, newPage, index.spare + 4, kept, at.interior ? kept - 1 : kept);
    int32_t moved = entries - kept;
    StoreEntries(index, at.page, EntryAt(index, index.spare, kept + 1), moved, at.interior ? moved - 1 : moved);
    WriteHeader(index);
    if (level == 1) {  // the root split: a new root above it with one pointer to the old page
      int32_t newRoot;
      if (index.depth >= kMaxDepth) {
        NdxDamaged(index);
        return;
      }
      if (!NewPage(index, &newRoot)) return;
      index.root = newRoot;
      WriteHeader(index);
      std::memmove(index.path + 2, index.path + 1, sizeof(NdxLevel) * static_cast<size_t>(index.depth));
      ++index.depth;
      index.path[1] = {newRoot, 1, 1, true};
      level = 2;
      std::memset(index.work, 0, kWorkPageSize);
      Put32(EntryAt(index, index.work, 1), index.path[2].page);
    } else if (!Ndx_Get(index, index.path[level - 1].page)) {
      return;
    }
    NdxLevel& parent = index.path[level - 1];
    int32_t parentKeys = Get32(index.work);
    if (parentKeys < 0 || 4 + (static_cast<int64_t>(parentKeys) + 2) * index.groupLength > kWorkPageSize ||
        parent.pos < 1 || parent.pos > parentKeys + 1) {
      NdxDamaged(index);
      return;
    }
    PlaceEntry(index, parent.pos, parentKeys + 1, newPage, 0, separator);
    Put32(index.work, parentKeys + 1);
    parent.count = parentKeys + 2;
    if (parent.count <= index.maxKeys) {
      Ndx_Put(index, parent.page);
      return;
    }
    level -= 1;
  }
}

}  // namespace

bool Ndx_Insert(Index& index, const SearchKey& key, int32_t record) {
  if (!index.open || !DescendTo(index, key, true)) return false;
  NdxLevel& leaf = index.path[index.depth];
  PlaceEntry(index, leaf.pos, leaf.count, 0, record, key.bytes);
  ++leaf.count;
  Put32(index.work, leaf.count);
  SetCurrent(index, EntryAt(index, index.work, leaf.pos));
  if (leaf.count <= index.maxKeys) {
    Ndx_Put(index, leaf.page);
    return true;
  }
  Split(index, index.depth);
  // The path no longer describes the pages: no position until the next search or move.
  index.depth = 0;
  index.currentRecord = 0;
  index.currentKey.clear();
  return false;
}

bool Ndx_CanInsert(Index& index, const SearchKey& key) { return !index.open || DescendTo(index, key, true); }

}  // namespace kv::db
