// Writing records: Dbf_Write and the operations built on it.
#include <climits>
#include <cstring>

#include "db/dbf.h"

namespace kv::db {

namespace {

// Before record `number` is overwritten: puts the master index on its entry, found by
// the key the record has in the file, so that the update need not walk the index. False
// when the index does not hold the record: it is damaged or stale, and writing would
// leave a second entry or none.
bool PositionOnOldRecord(Table& t, Index& master, int32_t number) {
  if (master.depth > 0 && master.currentRecord == number) return true;
  int64_t at = t.headerLength + static_cast<int64_t>(number - 1) * t.recordLength;
  KString keyText;
  SearchKey key;
  if (Blk_Read(t.data, at, t.scratch.data(), t.recordLength) == t.recordLength &&
      EvalKeyQuiet(t, master.keyExpression.view(), t.scratch.data(), &keyText) &&
      MakeRecordKey(master, keyText.view(), &key, false))
    return Ndx_LocateByKey(master, number, key);
  return Ndx_Locate(master, number);
}

// Before an append: the index must be descendable to the place of the new key, so that a
// damaged index is reported before the record is written, not after.
bool IndexTakesKey(Table& t, Index& master) {
  SearchKey key;
  if (!MakeRecordKey(master, KeyEval(t, master.keyExpression.view()).view(), &key, false)) return true;
  return Ndx_CanInsert(master, key);
}

// After every completed write the files describe the completed records: the index pages
// it changed and the header's date and count go to the operating system at once, so a
// stop at any later moment (even one no program can catch) loses nothing. Only the
// changed bytes are written.
void WriteThrough(Table& t, Index* master) {
  if (master) Ndx_Flush(*master);
  sys::CivilDate today = t.engine.today();
  t.header[1] = static_cast<uint8_t>(today.year - 1900);
  t.header[2] = static_cast<uint8_t>(today.month);
  t.header[3] = static_cast<uint8_t>(today.day);
  Put32(t.header + 4, t.recordCount);
  Blk_Write(t.data, 1, t.header + 1, 7);
}

}  // namespace

void Dbf_Write(Table& t, int32_t requested) {
  if (!t.structureRead) return;
  int32_t number = requested;
  Index* master = MasterIndex(t);
  const bool append = number <= 0 || number > t.recordCount;
  if (append) {
    if (t.recordCount == INT32_MAX) {
      dB_Error(t.engine, 100, "Datensatz 2147483648 nicht in der Tabelle gefunden.");
      return;
    }
    number = t.recordCount + 1;
    if (master && !IndexTakesKey(t, *master)) return Dbf_IndexDamaged(t);
  } else if (master && !PositionOnOldRecord(t, *master, number)) {
    return Dbf_IndexDamaged(t);
  }
  const int64_t at = t.headerLength + static_cast<int64_t>(number - 1) * t.recordLength;
  if (append) {
    // The end mark goes with the appended record, in one write.
    t.record.push_back(0x1A);
    const bool written = Blk_Write(t.data, at, t.record.data(), t.recordLength + 1) == t.recordLength + 1;
    t.record.pop_back();
    if (!written) return;
    ++t.recordCount;
  } else if (Blk_Write(t.data, at, t.record.data(), t.recordLength) != t.recordLength) {
    return;
  }
  t.currentRecord = number;
  t.state = kModified;
  if (master) Ndx_Update(*master, KeyEval(t, master->keyExpression.view()).view(), number, requested);
  WriteThrough(t, master);
}

void Dbf_Append(Table& t) { Dbf_Write(t, 0); }

void Dbf_Blank(Table& t) {
  if (!t.record.empty()) std::memset(t.record.data(), ' ', t.record.size());
  t.deleted = false;
}

void Dbf_Delete(Table& t) {
  if (t.record.empty()) return;
  t.record[0] = '*';
  t.deleted = true;
  Dbf_Write(t, t.currentRecord);
}

void Dbf_Recall(Table& t) {
  if (t.record.empty()) return;
  t.record[0] = ' ';
  t.deleted = false;
  Dbf_Write(t, t.currentRecord);
}

}  // namespace kv::db
