// The system variables of the current table: its structure, position and flags, and the
// field last read or written.
//
// While the current table number names no open table (before the first @TABLEOPEN, or
// after @TABLECLOSE of the current table) they read as an empty slot would: numbers 0,
// texts empty. They report nothing: reading a state is no table operation.
#include <cstdint>

#include "core/runtime.h"
#include "core/tokens.h"
#include "db/table_operands.h"
#include "lang/system_variables.h"

namespace kv {

namespace {

const db::Table* Current(Runtime& rt) { return db::TableInSlot(rt, rt.tables.current); }

void SetInteger(Runtime& rt, int32_t value) { rt.result.integer = rt.result.integer2 = value; }

template <int32_t (*Value)(const db::Table&)>
void IntegerVariable(Runtime& rt) {
  const db::Table* t = Current(rt);
  SetInteger(rt, t ? Value(*t) : 0);
}

template <void (*Value)(const db::Table&, KString&)>
void TextVariable(Runtime& rt) {
  KString& text = rt.result.textForWrite();
  text.clear();
  if (const db::Table* t = Current(rt)) Value(*t, text);
}

int32_t RecordCount(const db::Table& t) { return t.recordCount; }
int32_t HeaderLength(const db::Table& t) { return t.headerLength; }
int32_t RecordLength(const db::Table& t) { return t.recordLength; }
int32_t RecordNumber(const db::Table& t) { return t.currentRecord; }
int32_t FieldCount(const db::Table& t) { return t.fieldCount; }
int32_t FieldDecimals(const db::Table& t) { return t.lastField.decimals; }
int32_t FieldLength(const db::Table& t) { return t.lastField.length; }
int32_t FieldNumber(const db::Table& t) { return t.lastField.number; }
int32_t Deleted(const db::Table& t) { return t.deleted ? 1 : 0; }
int32_t AtEnd(const db::Table& t) { return t.atEnd ? 1 : 0; }
int32_t HasMemo(const db::Table& t) { return t.hasMemo ? 1 : 0; }
int32_t Version(const db::Table& t) { return t.header[0] & 3; }

void DateText(const db::Table& t, KString& out) { out = t.dateText; }
void FieldTypeText(const db::Table& t, KString& out) { out.assign(&t.lastField.type, 1); }
void FieldNameText(const db::Table& t, KString& out) { out = t.lastField.name; }


const SystemVariableEntry kTableSystemVariables[] = {
    {Code(Sys::kRECCOUNT), IntegerVariable<RecordCount>},
    {Code(Sys::kHEADERLEN), IntegerVariable<HeaderLength>},
    {Code(Sys::kRECLEN), IntegerVariable<RecordLength>},
    {Code(Sys::kRECNO), IntegerVariable<RecordNumber>},
    {Code(Sys::kFIELDCOUNT), IntegerVariable<FieldCount>},
    {Code(Sys::kTABLEDATE), TextVariable<DateText>},
    {Code(Sys::kFIELDTYPE), TextVariable<FieldTypeText>},
    {Code(Sys::kFIELDDEC), IntegerVariable<FieldDecimals>},
    {Code(Sys::kFIELDLEN), IntegerVariable<FieldLength>},
    {Code(Sys::kFIELDNO), IntegerVariable<FieldNumber>},
    {Code(Sys::kFIELDNAME), TextVariable<FieldNameText>},
    {Code(Sys::kDELETED), IntegerVariable<Deleted>},
    {Code(Sys::kEOF), IntegerVariable<AtEnd>},
    {Code(Sys::kHASMEMO), IntegerVariable<HasMemo>},
    {Code(Sys::kTABLEVERSION), IntegerVariable<Version>},
};

}  // namespace

void RegisterTableSystemVariables(SystemVariableTable& table) { table.add(kTableSystemVariables); }

}  // namespace kv
