// Attaching, creating and searching the indexes of a table.
#include "db/dbf.h"
#include "db/names.h"

namespace kv::db {

namespace {

constexpr size_t kMaxIndexName = 64;

// Key type and length of an index over the expression: the first field's type, 'C' as
// soon as a second part follows; the sum of the field lengths, 0 when a part is no field.
void KeyShape(const Table& t, std::string_view expression, char* type, int* length) {
  *type = 'C';
  *length = 0;
  for (int part = 0;; ++part) {
    size_t plus = expression.find('+');
    int number = FindField(t, Trim(expression.substr(0, plus)));
    if (number == 0) {
      *length = 0;
      return;
    }
    *type = part == 0 ? FieldType(t, number) : 'C';
    *length += FieldLength(t, number);
    if (plus == std::string_view::npos) return;
    expression.remove_prefix(plus + 1);
  }
}

// An index without a single entry for a table that has records is damaged (a root page
// emptied by another program, or a file cut): followed, every move would stay where it
// is. Such an index is not attached.
bool HoldsTable(Table& t, Index& index) {
  if (t.recordCount == 0 || Ndx_Skip(index, kFirst) != 0) {
    Ndx_ClearPosition(index);
    return true;
  }
  Dbf_IndexDamaged(t);
  Ndx_Close(index);
  return false;
}

// Records the header did not count when the table was opened (a program stopped between
// writing a record and counting it) may be missing from the master index: they are
// entered, so that the index holds every record of the table.
void EnterUncountedRecords(Table& t, Index& master) {
  if (t.state == kClosed) return;
  for (int32_t r = t.countedInHeader + 1; r <= t.recordCount; ++r) {
    int64_t at = t.headerLength + static_cast<int64_t>(r - 1) * t.recordLength;
    KString keyText;
    SearchKey key;
    if (Blk_Read(t.data, at, t.scratch.data(), t.recordLength) != t.recordLength ||
        !EvalKeyQuiet(t, master.keyExpression.view(), t.scratch.data(), &keyText) ||
        !MakeRecordKey(master, keyText.view(), &key, false))
      continue;
    if (!Ndx_LocateByKey(master, r, key) && !DbErrorPending(t.engine)) Ndx_Insert(master, key, r);
  }
  Ndx_Flush(master);
  Ndx_ClearPosition(master);
  t.countedInHeader = t.recordCount;
}

}  // namespace

void Dbf_DetachIndexes(Table& t) {
  for (std::unique_ptr<Index>& index : t.indexes) {
    if (!index) continue;
    Ndx_Close(*index);
    index.reset();
  }
  t.indexesActive = false;
}

void Dbf_UseIndexes(Table& t, std::string_view names) {
  Dbf_DetachIndexes(t);
  int attached = 0;
  while (!names.empty()) {
    size_t end = names.find_first_of(" ,");
    std::string_view name = names.substr(0, end);
    names.remove_prefix(end == std::string_view::npos ? names.size() : end + 1);
    // Names beyond the sixteenth are ignored: only the master index is ever maintained.
    if (name.empty() || attached == kMaxIndexes) continue;
    auto index = std::make_unique<Index>(t.engine);
    if (Ndx_Open(*index, name.substr(0, kMaxIndexName)) && HoldsTable(t, *index))
      t.indexes[static_cast<size_t>(attached++)] = std::move(index);
  }
  t.indexesActive = attached > 0;
  if (t.indexesActive) EnterUncountedRecords(t, *t.indexes[0]);
}

void Dbf_MakeIndex(Table& t, std::string_view indexName, std::string_view expression) {
  Dbf_DetachIndexes(t);
  expression = Trim(expression);
  if (expression.empty()) return;
  char type;
  int length;
  KeyShape(t, expression, &type, &length);
  bool numeric = type == 'D' || type == 'N';
  // Character keys are limited to what an index page and the key buffers hold.
  if (length == 0 || (!numeric && length > kMaxKeyLength)) {
    dB_Error(t.engine, 601, expression);
    return;
  }
  DbClearError(t.engine);
  auto index = std::make_unique<Index>(t.engine);
  if (!Ndx_Create(*index, indexName, type, length, expression)) return;
  Index& master = *index;
  t.indexes[0] = std::move(index);
  Dbf_Activate(t);
  for (bool read = Dbf_Go(t, kFirst); read; read = Dbf_Go(t, kNext))
    Ndx_Update(master, KeyEval(t, master.keyExpression.view()).view(), t.currentRecord, -1);
  t.indexesActive = true;
  Dbf_Go(t, kFirst);
}

void Dbf_IndexDamaged(Table& t) {
  if (!DbErrorPending(t.engine)) dB_Error(t.engine, 100, "Ndx_Get");
}

bool Dbf_Seek(Table& t, std::string_view searchText) {
  t.found = false;
  Index* master = MasterIndex(t);
  if (!master) return false;
  int32_t number = Ndx_Find(*master, searchText);
  if (number >= 1) t.found = Dbf_Go(t, number);
  return t.found;
}

}  // namespace kv::db
