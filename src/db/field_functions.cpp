// Reading and writing fields of the current table's record buffer, by name or number:
// @FIELDGET$, @FIELDGETN$, @FIELDPUT, @FIELDPUTN. Writes change only the buffer;
// @RECORDWRITE or @RECORDAPPEND store it.
#include "core/runtime.h"
#include "core/tokens.h"
#include "db/dbf.h"
#include "db/table_operands.h"
#include "lang/evaluator.h"
#include "lang/functions.h"

namespace kv {

namespace {

// A field named by its name (a text) or its number (mode 2).
struct FieldRef {
  KString name;
  int32_t number = 0;
  bool byNumber = false;
};

FieldRef ReadFieldRef(Runtime& rt, bool byNumber, char delimiter) {
  FieldRef f;
  f.byNumber = byNumber;
  if (byNumber)
    f.number = db::ReadIntegerArgument(rt, delimiter, kNumeric);
  else
    f.name = db::ReadTextArgument(rt, delimiter, kString);
  return f;
}

KString Get(db::Table& t, const FieldRef& f) {
  return f.byNumber ? db::FieldGetN(t, f.number) : db::FieldGet(t, f.name.view());
}

void Put(db::Table& t, const FieldRef& f, const KString& text) {
  if (f.byNumber)
    db::FieldPutN(t, f.number, text.view());
  else
    db::FieldPut(t, f.name.view(), text.view());
}

// The field's full raw text, blank padding included; empty after an error.
void FieldRead(Runtime& rt, bool byNumber) {
  const bool open = db::BeginTableFunction(rt);
  const FieldRef f = ReadFieldRef(rt, byNumber, ')');
  db::Table* t = db::TableAfterArguments(rt, open);
  if (!t) return db::ReturnText(rt, {});
  const KString text = Get(*t, f);
  db::ReportAsWarning(rt);
  db::ReturnText(rt, db::TextFromTable(rt, text).view());
}

// 1 when the value is in the buffer. The field is read first, which sets its type and
// finds a missing field; memo fields are written with @MEMOWRITE only.
void FieldWrite(Runtime& rt, bool byNumber) {
  const bool open = db::BeginTableFunction(rt);
  const FieldRef f = ReadFieldRef(rt, byNumber, ',');
  const KString value = db::ReadTextArgument(rt, ')', kString);
  db::Table* t = db::TableAfterArguments(rt, open);
  if (!t) return db::ReturnInteger(rt, 0);
  Get(*t, f);
  if (t->lastField.type == 'M') return db::ReturnInteger(rt, 0);
  Put(*t, f, db::TextToTable(rt, value));
  db::ReturnInteger(rt, db::ReportAsWarning(rt) ? 0 : 1);
}

void FieldGetFunction(Runtime& rt) { FieldRead(rt, false); }
void FieldGetNFunction(Runtime& rt) { FieldRead(rt, true); }
void FieldPutFunction(Runtime& rt) { FieldWrite(rt, false); }
void FieldPutNFunction(Runtime& rt) { FieldWrite(rt, true); }


const FunctionEntry kFieldFunctions[] = {
    {Code(Fn::kFIELDGET_S), FieldGetFunction},
    {Code(Fn::kFIELDGETN_S), FieldGetNFunction},
    {Code(Fn::kFIELDPUT), FieldPutFunction},
    {Code(Fn::kFIELDPUTN), FieldPutNFunction},
};

}  // namespace

void RegisterFieldFunctions(FunctionTable& table) { table.add(kFieldFunctions); }

}  // namespace kv
