// Writing records: Dbf_Write and the operations built on it.
#include <climits>
#include <cstring>

#include "db/dbf.h"

namespace kv::db {

namespace {

// Before record `number` is overwritten: puts the master index on its entry, found by
// the key the record has in the file, so that the update need not walk the index.
void PositionOnOldRecord(Table& t, Index& master, int32_t number) {
  if (master.depth > 0 && master.currentRecord == number) return;
  int64_t at = t.headerLength + static_cast<int64_t>(number - 1) * t.recordLength;
  KString keyText;
  SearchKey key;
  if (Blk_Read(t.data, at, t.scratch.data(), t.recordLength) == t.recordLength &&
      EvalKeyQuiet(t, master.keyExpression.view(), t.scratch.data(), &keyText) &&
      MakeRecordKey(master, keyText.view(), &key, false))
    Ndx_LocateByKey(master, number, key);
}

}  // namespace

void Dbf_Write(Table& t, int32_t requested) {
  if (!t.structureRead) return;
  int32_t number = requested;
  Index* master = MasterIndex(t);
  if (number <= 0 || number > t.recordCount) {
    if (t.recordCount == INT32_MAX) {
      dB_Error(t.engine, 100, "Datensatz 2147483648 nicht in der Tabelle gefunden.");
      return;
    }
    number = ++t.recordCount;
  } else if (master) {
    PositionOnOldRecord(t, *master, number);
  }
  Blk_Write(t.data, t.headerLength + static_cast<int64_t>(number - 1) * t.recordLength, t.record.data(),
            t.recordLength);
  t.currentRecord = number;
  t.state = kModified;
  if (master) Ndx_Update(*master, KeyEval(t, master->keyExpression.view()).view(), number, requested);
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
