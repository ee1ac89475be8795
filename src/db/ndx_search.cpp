// Searching and moving in an index: Ndx_Find, Ndx_Skip, Ndx_Locate.
#include <cstring>

#include "db/ndx_page.h"

namespace kv::db {

namespace {

// Record 0 stands for "no current entry", and the empty key makes CurrentKeyEquals false.
void ClearCurrent(Index& index) {
  index.currentKey.clear();
  index.currentRecord = 0;
}

bool Push(Index& index, int32_t page, int32_t pos, int32_t keys, bool interior) {
  if (index.depth >= kMaxDepth) {  // deeper than any sound tree: the child pointers loop
    NdxDamaged(index);
    return false;
  }
  // Levels count from 1 at the root, so level 0 can mean "above the root" in StepEntry. An
  // interior page has one child more than it has keys, hence the larger count.
  index.path[++index.depth] = {page, pos, interior ? keys + 1 : keys, interior};
  return true;
}

// Descends from the child at the position of `level` to a leaf, taking the first (or
// rightmost) entry of every page. The work page holds the leaf afterwards.
bool DescendEdge(Index& index, int level, bool last) {
  // Levels below `level` are dropped. Its page is loaded again because the work page may hold a
  // different one by now.
  index.depth = level;
  int32_t keys;
  bool interior;
  if (!LoadNode(index, index.path[level].page, &keys, &interior)) return false;
  while (index.path[index.depth].interior) {
    int32_t child = ChildOf(EntryAt(index, index.work, index.path[index.depth].pos));
    if (!LoadNode(index, child, &keys, &interior)) return false;
    // An empty leaf gets position 0 here when `last` is set and 1 otherwise; with a count of 0,
    // StepEntry climbs away from either.
    int32_t pos = last ? (interior ? keys + 1 : keys) : 1;
    if (!Push(index, child, pos, keys, interior)) return false;
  }
  return true;
}

// First or last entry: the path rebuilt from the root.
int32_t Edge(Index& index, bool last) {
  index.depth = 0;
  int32_t keys;
  bool interior;
  ClearCurrent(index);
  // The order matters: DescendEdge starts from path[1], which Push has just filled from the loaded
  // root.
  if (!LoadNode(index, index.root, &keys, &interior) ||
      !Push(index, index.root, last ? (interior ? keys + 1 : keys) : 1, keys, interior) ||
      !DescendEdge(index, 1, last)) {
    index.depth = 0;
    index.pastEnd = true;
    return 0;
  }
  NdxLevel& leaf = index.path[index.depth];
  if (leaf.count == 0) {
    if (index.depth > 1) {  // an empty leaf below the root: move on to the next entry
      int32_t record = StepEntry(index, last ? -1 : 1);
      // The record was cleared above, so 0 means that no entry was found. Stepping back from the
      // last edge would report this as beforeStart; an index without entries shows pastEnd from
      // both ends instead.
      if (index.currentRecord == 0) index.pastEnd = true;
      index.beforeStart = false;
      return record;
    }
    index.pastEnd = true;
    return 0;
  }
  SetCurrent(index, EntryAt(index, index.work, leaf.pos));
  return index.currentRecord;
}

}  // namespace

// Page 0 is the header and so never a node. A page counts as interior when its first child pointer
// is not 0. On success the work page holds the node, and callers read its entries from there.
bool LoadNode(Index& index, int32_t page, int32_t* keys, bool* interior) {
  if (page <= 0 || page >= index.pageCount) {
    NdxDamaged(index);
    return false;
  }
  if (!Ndx_Get(index, page)) return false;
  int32_t n = Get32(index.work);
  *keys = n;
  *interior = n >= 0 && ChildOf(EntryAt(index, index.work, 1)) != 0;
  // Computed in 64 bits so that a wild key count cannot overflow before the size test rejects it.
  int64_t entries = *interior ? static_cast<int64_t>(n) + 1 : n;
  if (n < 0 || 4 + entries * index.groupLength > kPageSize) {
    NdxDamaged(index);
    return false;
  }
  return true;
}

// On success the work page still holds the leaf, which Ndx_Find reads and Ndx_Insert changes in
// place. The leaf position may be one past its last entry.
bool DescendTo(Index& index, const SearchKey& key, bool after) {
  index.depth = 0;
  int32_t page = index.root;
  for (;;) {
    int32_t keys;
    bool interior;
    if (!LoadNode(index, page, &keys, &interior)) {
      index.depth = 0;
      return false;
    }
    int32_t pos = 1;
    // With keys 10, 20, 20, 30 and a search for 20, the position is 2, or 4 with `after`. If no
    // key stops the scan it is keys + 1: the last child of an interior page, or the place behind
    // the last entry of a leaf.
    while (pos <= keys) {
      int order = CompareKey(index, KeyOf(EntryAt(index, index.work, pos)), key);
      if (after ? order > 0 : order >= 0) break;
      ++pos;
    }
    if (!Push(index, page, pos, keys, interior)) {
      index.depth = 0;
      return false;
    }
    if (!interior) return true;
    page = ChildOf(EntryAt(index, index.work, pos));
  }
}

int32_t Ndx_Find(Index& index, std::string_view searchText) {
  SearchKey key;
  ClearCurrent(index);
  index.beforeStart = index.pastEnd = false;
  if (!index.open || !MakeSearchKey(index, searchText, index.engine.ExactKey, &key, true)) return 0;
  if (!DescendTo(index, key, false)) return 0;
  const NdxLevel& leaf = index.path[index.depth];
  // Every key in the leaf is smaller, so there is no entry to read at this position.
  if (leaf.pos > leaf.count) return 0;
  const uint8_t* entry = EntryAt(index, index.work, leaf.pos);
  // The descent stops at the first key not less than the wanted one, which may be greater. With
  // ExactKey off, "AB" accepts "ABC" here.
  if (CompareKey(index, KeyOf(entry), key) != 0) return 0;
  SetCurrent(index, entry);
  return index.currentRecord;
}

// Climbs to the nearest level with room in the direction, moves one entry there and descends along
// the near edge. Going forward from entry 5 of 5 in a leaf whose parent stands at 2 of 3, the
// parent moves to 3 and the first entry of that child becomes current.
int32_t StepEntry(Index& index, int direction) {
  NdxLevel saved[kMaxDepth + 1];
  const int savedDepth = index.depth;
  std::memcpy(saved, index.path, sizeof saved);
  int64_t emptyLeaves = 0, limit = WalkLimit(index);
  for (;;) {
    int level = index.depth;
    while (level >= 1 && (direction > 0 ? index.path[level].pos >= index.path[level].count
                                         : index.path[level].pos <= 1))
      --level;
    if (level == 0) {  // no further entry: the position stays where it was
      std::memcpy(index.path, saved, sizeof saved);
      index.depth = savedDepth;
      (direction > 0 ? index.pastEnd : index.beforeStart) = true;
      // The old record is returned again, so callers must detect the end by the flag and not by a
      // 0.
      return index.currentRecord;
    }
    index.path[level].pos += direction;
    if (!DescendEdge(index, level, direction < 0)) {
      std::memcpy(index.path, saved, sizeof saved);
      index.depth = savedDepth;
      index.pastEnd = true;
      return 0;
    }
    NdxLevel& leaf = index.path[index.depth];
    if (leaf.count > 0) {
      SetCurrent(index, EntryAt(index, index.work, leaf.pos));
      return index.currentRecord;
    }
    if (++emptyLeaves > limit) {  // only a damaged file has empty leaves to walk over
      NdxDamaged(index);
      std::memcpy(index.path, saved, sizeof saved);
      index.depth = savedDepth;
      index.pastEnd = true;
      return 0;
    }
  }
}

int32_t Ndx_Skip(Index& index, int32_t how) {
  // StepEntry and Edge set these flags on reaching an end but do not reset both, so they are
  // cleared before each move.
  index.beforeStart = index.pastEnd = false;
  if (!index.open) {
    index.pastEnd = true;
    return 0;
  }
  // Without a path, as after an insertion that split pages, both directions start at the first
  // entry.
  if ((how == kNext || how == kPrevious) && index.depth == 0) how = kFirst;
  switch (how) {
    case kFirst: return Edge(index, false);
    case kLast: return Edge(index, true);
    case kNext: return StepEntry(index, 1);
    case kPrevious: return StepEntry(index, -1);
    default: return index.currentRecord;
  }
}

// Unless the record is already current, this walks the entries in key order from the first, so its
// cost grows with the index.
bool Ndx_Locate(Index& index, int32_t record) {
  if (index.depth > 0 && index.currentRecord == record && record != 0) return true;
  if (record <= 0) return false;
  int64_t steps = 0, limit = WalkLimit(index);
  for (Ndx_Skip(index, kFirst); !index.pastEnd; Ndx_Skip(index, kNext)) {
    if (index.currentRecord == record) return true;
    if (++steps > limit) {  // more entries than the file can hold: the pages loop
      NdxDamaged(index);
      return false;
    }
  }
  return false;
}

// Tries the run of entries with an equal key first, which is far shorter than a full walk in a
// large index with few duplicates.
bool Ndx_LocateByKey(Index& index, int32_t record, const SearchKey& key) {
  if (index.depth > 0 && index.currentRecord == record && record != 0) return true;
  if (record <= 0) return false;
  index.beforeStart = index.pastEnd = false;
  ClearCurrent(index);
  if (DescendTo(index, key, false)) {
    const NdxLevel& leaf = index.path[index.depth];
    if (leaf.pos <= leaf.count) SetCurrent(index, EntryAt(index, index.work, leaf.pos));
    int64_t steps = 0, limit = WalkLimit(index);
    // Equal keys are neighbours, so the first different key ends the run. The step limit stops a
    // loop among damaged pages.
    while (index.currentRecord != 0 && !index.pastEnd && CurrentKeyEquals(index, key) && steps++ < limit) {
      if (index.currentRecord == record) return true;
      Ndx_Skip(index, kNext);
    }
  }
  // The record may be stored under another key, so the full walk decides.
  return Ndx_Locate(index, record);
}

}  // namespace kv::db
