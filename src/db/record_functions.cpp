// Storing records of the current table: @RECORDWRITE, @RECORDDELETE, @RECORDRECALL,
// @RECORDAPPEND and @TABLEPACK. Each writes the file and returns a record number or count.
#include "core/runtime.h"
#include "core/tokens.h"
#include "db/dbf.h"
#include "db/table_operands.h"
#include "lang/evaluator.h"
#include "lang/functions.h"

namespace kv {

namespace {

// @RECORDWRITE(n): 0 is the current record; a number above the record count, or a
// current record of 0, appends.
void RecordWriteFunction(Runtime& rt) {
  const bool open = db::BeginTableFunction(rt);
  int32_t number = db::ReadIntegerArgument(rt, ')', kNumeric);
  db::Table* t = db::TableAfterArguments(rt, open);
  if (!t) return db::ReturnInteger(rt, 0);
  if (number == 0) number = t->currentRecord;
  db::Dbf_Write(*t, number);
  db::ReportAsWarning(rt);
  db::ReturnInteger(rt, t->currentRecord);
}

// The functions without arguments: one engine operation on the current table, a
// warning for its error (unless it reports none), then the result.
template <void (*Operation)(db::Table&), bool kReportsErrors, int32_t (*Result)(const db::Table&)>
void TableOperation(Runtime& rt) {
  const bool open = db::BeginTableFunction(rt);
  db::Table* t = db::TableAfterArguments(rt, open);
  if (!t) return db::ReturnInteger(rt, 0);
  Operation(*t);
  if (kReportsErrors) db::ReportAsWarning(rt);
  db::ReturnInteger(rt, Result(*t));
}

int32_t CurrentRecord(const db::Table& t) { return t.currentRecord; }
int32_t RecordCount(const db::Table& t) { return t.recordCount; }

// The record buffer becomes a new last record and is blanked for the next one. Errors
// stay pending.
void AppendAndBlank(db::Table& t) {
  db::Dbf_Append(t);
  db::Dbf_Blank(t);
}


const FunctionEntry kRecordFunctions[] = {
    {Code(Fn::kRECORDWRITE), RecordWriteFunction},
    {Code(Fn::kRECORDDELETE), TableOperation<db::Dbf_Delete, true, CurrentRecord>},
    {Code(Fn::kRECORDRECALL), TableOperation<db::Dbf_Recall, true, CurrentRecord>},
    {Code(Fn::kRECORDAPPEND), TableOperation<AppendAndBlank, false, CurrentRecord>},
    {Code(Fn::kTABLEPACK), TableOperation<db::Dbf_Pack, true, RecordCount>},
};

}  // namespace

void RegisterRecordFunctions(FunctionTable& table) { table.add(kRecordFunctions); }

}  // namespace kv
