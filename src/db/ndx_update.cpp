// Keeping an index current for one written record.
#include "db/ndx_page.h"

namespace kv::db {

namespace {

// Puts the position on the entry of `record` that was just inserted behind all keys
// equal to `key`: the entry before the first greater key.
void PositionOnInserted(Index& index, int32_t record, const SearchKey& key) {
  if (DescendTo(index, key, true)) {
    index.pastEnd = index.beforeStart = false;
    index.currentRecord = 0;
    StepEntry(index, -1);
    if (index.currentRecord == record && CurrentKeyEquals(index, key)) return;
  }
  Ndx_LocateByKey(index, record, key);
}

}  // namespace

void Ndx_Update(Index& index, std::string_view keyText, int32_t written, int32_t requested) {
  if (!index.open) return;
  SearchKey key;
  // A numeric key text that is not a number (error 501) is entered as 0, so that the
  // record keeps its one entry in the index.
  MakeRecordKey(index, keyText, &key, true);
  if (requested == written && Ndx_Locate(index, written)) {
    if (CurrentKeyEquals(index, key)) return;
    Ndx_Remove(index);
  }
  // Insertion always compares exact keys; ExactKey itself is left as it was.
  bool onEntry = Ndx_Insert(index, key, written);
  if (requested >= 0 && !onEntry) PositionOnInserted(index, written, key);
}

}  // namespace kv::db
