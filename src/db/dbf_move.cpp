// Moving in a table: Dbf_Go and Dbf_Position, in physical order or in key order.
#include <cstdio>
#include <cstring>

#include "db/dbf.h"

namespace kv::db {

namespace {

void RecordNotFound(Table& t, int32_t number) {
  char text[64];
  std::snprintf(text, sizeof text, "Datensatz %d nicht in der Tabelle gefunden.", static_cast<int>(number));
  dB_Error(t.engine, 100, text);
}

// Reads record `number` into `into`. A record cut short by the end of the file is padded
// with blanks; false when the file holds no byte of it but the end mark 0x1A.
bool ReadRecord(Table& t, int32_t number, uint8_t* into) {
  int64_t at = t.headerLength + static_cast<int64_t>(number - 1) * t.recordLength;
  int32_t got = Blk_Read(t.data, at, into, t.recordLength);
  if (got <= 0 || (got == 1 && t.recordLength > 1 && into[0] == 0x1A)) return false;
  if (got < t.recordLength) std::memset(into + got, ' ', static_cast<size_t>(t.recordLength - got));
  return true;
}

// Positions the master index on the record: its key is looked up first, so that only the
// entries with that key are walked (the linear walk remains the fallback).
bool LocateInIndex(Table& t, Index& master, int32_t number, bool* scratchHolds) {
  *scratchHolds = false;
  if (master.depth > 0 && master.currentRecord == number) return true;
  KString keyText;
  SearchKey key;
  if (ReadRecord(t, number, t.scratch.data())) {
    *scratchHolds = true;
    if (EvalKeyQuiet(t, master.keyExpression.view(), t.scratch.data(), &keyText) &&
        MakeRecordKey(master, keyText.view(), &key, false))
      return Ndx_LocateByKey(master, number, key);
  }
  return Ndx_Locate(master, number);
}

// Steps 1-5 of a move: false when the move stops there; otherwise *target is the
// record number to go to (still to be checked against the record count).
bool ResolveTarget(Table& t, int32_t* target, bool locate, bool* scratchHolds) {
  *scratchHolds = false;
  if (t.recordCount == 0) {
    t.atEnd = true;
    return false;
  }
  t.atEnd = false;
  Index* master = MasterIndex(t);
  // Only -1 to -4 are moves; any other target below 1 is a record that does not exist.
  const bool move = *target >= kLast && *target <= kNext;
  if (master && move) {
    *target = Ndx_Skip(*master, *target);
    t.atEnd = master->pastEnd;
    if (t.atEnd) return false;
  }
  if (master && *target >= 1 && *target <= t.recordCount) {
    // A record of the table that the index does not hold: the index is damaged or stale,
    // and staying on the old record unreported would let the next write or delete hit it.
    if (!(locate ? LocateInIndex(t, *master, *target, scratchHolds) : Ndx_Locate(*master, *target))) {
      Dbf_IndexDamaged(t);
      return false;
    }
  }
  if (!master && move) {
    switch (*target) {
      case kLast: *target = t.recordCount; break;
      case kFirst: *target = 1; break;
      case kPrevious: *target = t.currentRecord > 1 ? t.currentRecord - 1 : 1; break;
      default:
        if (t.currentRecord >= t.recordCount) {
          t.atEnd = true;
          return false;
        }
        *target = t.currentRecord + 1;
        break;
    }
  }
  return true;
}

}  // namespace

bool Dbf_Go(Table& t, int32_t target) {
  bool scratchHolds;
  if (!ResolveTarget(t, &target, true, &scratchHolds)) return false;
  if (target < 1 || target > t.recordCount) {
    RecordNotFound(t, target);
    return false;
  }
  if (scratchHolds) {
    std::memcpy(t.record.data(), t.scratch.data(), t.record.size());
  } else if (!ReadRecord(t, target, t.record.data())) {
    // The header counts more records than the file holds: the table ends here.
    RecordNotFound(t, target);
    t.atEnd = true;
    return false;
  }
  t.currentRecord = target;
  t.deleted = t.record[0] == '*';
  return true;
}

void Dbf_Position(Table& t, int32_t target) {
  bool scratchHolds;
  if (!ResolveTarget(t, &target, false, &scratchHolds)) return;
  t.currentRecord = target;
  t.deleted = t.record[0] == '*';
}

}  // namespace kv::db
