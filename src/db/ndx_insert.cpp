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

// A page for a half of a split page: one that an earlier split left behind, or one more
// at the end of the file.
bool NewPage(Index& index, int32_t* page) {
  if (index.releasedCount > 0) {
    *page = index.released[--index.releasedCount];
    return true;
  }
  if (index.pageCount == INT32_MAX) {
    dB_Error(index.engine, 100, "Ndx_Put/New");
    return false;
  }
  *page = index.pageCount++;
  return true;
}

// Writes `count` entries of `from` as page `page` (`keys` in its key count), zero after,
// to the file at once.
void StoreEntries(Index& index, int32_t page, const uint8_t* from, int32_t count, int32_t keys) {
  std::memset(index.work, 0, kWorkPageSize);
  Put32(index.work, keys);
  std::memcpy(index.work + 4, from, static_cast<size_t>(count) * index.groupLength);
  Ndx_PutThrough(index, page);
}

// Splits the overfull page of `level`, held in the work page, and carries the new
// separator upwards, splitting further pages as needed.
//
// A split changes no page of the tree in place but the last one it writes. Both halves of
// every page it splits go to pages nothing reaches (pages left behind by earlier splits,
// or new ones beyond the header's count); the header then counts the new pages; and one
// last write joins them to the tree: the parent that takes the pointers to both halves in
// place of the one to the split page, or, when the root was split, the header naming the
// new root. So a stop between any two writes, even one no program can notice, leaves the
// tree whole, without the new entry or with it; the split pages are left behind for the
// next splits. Splitting in place, the upper half under the old number, would lose the
// lower half to a stop before the parent is written.
void Split(Index& index, int level) {
  int32_t split[kMaxDepth + 1];
  int splitCount = 0;
  for (;;) {
    NdxLevel& at = index.path[level];
    int32_t keys = Get32(index.work);
    int32_t entries = at.interior ? keys + 1 : keys;
    int32_t lower, upper;
    if (!NewPage(index, &lower) || !NewPage(index, &upper)) return;
    int32_t kept = entries / 2;
    std::memcpy(index.spare, index.work, kWorkPageSize);
    uint8_t separator[kMaxKeyLength];
    std::memcpy(separator, KeyOf(EntryAt(index, index.spare, kept)), static_cast<size_t>(index.keyLength));
    StoreEntries(index, lower, index.spare + 4, kept, at.interior ? kept - 1 : kept);
    int32_t moved = entries - kept;
    StoreEntries(index, upper, EntryAt(index, index.spare, kept + 1), moved, at.interior ? moved - 1 : moved);
    split[splitCount++] = at.page;
    const bool rootSplit = level == 1;
    if (rootSplit) {  // a new root above the halves, which the header names last
      int32_t newRoot;
      if (index.depth >= kMaxDepth) {
        NdxDamaged(index);
        return;
      }
      if (!NewPage(index, &newRoot)) return;
      std::memmove(index.path + 2, index.path + 1, sizeof(NdxLevel) * static_cast<size_t>(index.depth));
      ++index.depth;
      index.path[1] = {newRoot, 1, 1, true};
      level = 2;
      std::memset(index.work, 0, kWorkPageSize);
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
    // The pointer to the split page now points to its upper half; the lower half's goes in front.
    Put32(EntryAt(index, index.work, parent.pos), upper);
    PlaceEntry(index, parent.pos, parentKeys + 1, lower, 0, separator);
    Put32(index.work, parentKeys + 1);
    parent.count = parentKeys + 2;
    if (parent.count <= index.maxKeys) {
      if (rootSplit) {
        Ndx_PutThrough(index, parent.page);
        index.root = parent.page;
        WriteHeaderThrough(index);
      } else {
        WriteHeaderThrough(index);
        Ndx_PutThrough(index, parent.page);
      }
      for (int i = 0; i < splitCount; ++i) index.released[index.releasedCount++] = split[i];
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
