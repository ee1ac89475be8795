// Removal of the current entry, with the separators above it kept exact.
#include <cstring>

#include "db/ndx_page.h"

namespace kv::db {

void Ndx_Remove(Index& index) {
  if (!index.open || index.depth == 0) return;
  int level = index.depth;
  for (;;) {
    NdxLevel& at = index.path[level];
    int32_t keys;
    bool interior;
    if (!LoadNode(index, at.page, &keys, &interior)) return;
    at.interior = interior;
    int32_t entries = interior ? keys + 1 : keys;
    if (at.pos < 1 || at.pos > entries) return;
    uint8_t* removed = EntryAt(index, index.work, at.pos);
    std::memmove(removed, removed + index.groupLength, static_cast<size_t>(entries - at.pos) * index.groupLength);
    std::memset(EntryAt(index, index.work, entries), 0, static_cast<size_t>(index.groupLength));
    int32_t left = entries - 1;
    Put32(index.work, interior && left > 0 ? left - 1 : left);
    at.count = left;
    Ndx_Put(index, at.page);
    if (left == 0) {
      if (level == 1) {  // the root stays, as an empty leaf that searches find nothing in
        at.interior = false;
        return;
      }
      --level;  // the emptied page is dropped from its parent
      continue;
    }
    if (at.pos == entries) {  // the page's largest key changed: repair the separator above
      const uint8_t* last = KeyOf(EntryAt(index, index.work, left));
      index.currentKey.assign(reinterpret_cast<const char*>(last), static_cast<size_t>(index.keyLength));
      for (int up = level - 1; up >= 1; --up) {
        NdxLevel& ancestor = index.path[up];
        if (ancestor.pos >= ancestor.count) continue;
        if (!Ndx_Get(index, ancestor.page)) return;
        std::memcpy(EntryAt(index, index.work, ancestor.pos) + 8, index.currentKey.data(),
                    static_cast<size_t>(index.keyLength));
        Ndx_Put(index, ancestor.page);
        break;
      }
    }
    return;
  }
}

}  // namespace kv::db
