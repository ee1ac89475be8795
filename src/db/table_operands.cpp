/*
 * Brackets the work of a table function: the pending dB error is cleared and the current slot
 * checked, the arguments are read from the interpreter's text, the table is looked up again, and
 * the outcome goes into the shared result registers. Engine errors wait in the engine state until
 * one of the report functions turns them into a message.
 */
#include "db/table_operands.h"

#include "core/errors.h"
#include "core/runtime.h"
#include "lang/evaluator.h"
#include "lang/number_text.h"
#include "lang/text_scan.h"
#include "sys/codepage.h"

namespace kv::db {

namespace {

constexpr int kTableNumberExpected = 105;
constexpr int kTableNumberOutOfRange = 609;
constexpr int kTableNotAssigned = 610;
constexpr uint8_t kOemFont = 1;

// Removes the "#" (and the blanks before it) from the front of the argument text.
bool TakeHash(KString& args) {
  int i = 0;
  while (i < args.size() && args.byte(i) < 0x21) ++i;
  // Without a "#" the text keeps its leading blanks, as nothing is erased before this test.
  if (i == args.size() || args[i] != '#') return false;
  args.eraseFront(i + 1);
  return true;
}

bool Report(Runtime& rt, bool fatal) {
  DbEngine& engine = rt.tables.engine;
  if (!DbErrorPending(engine)) return false;
  // Id and text are copied first because DbClearError runs before the message goes out, so the
  // error is no longer pending while it is reported.
  const int id = engine.pendingId;
  const KString text = engine.pendingText;
  DbClearError(engine);
  if (fatal)
    FatalError(rt, id, text.view());
  else
    Warning(rt, id, text.view());
  return true;
}

}  // namespace

void BeginDbFunction(Runtime& rt) { DbClearError(rt.tables.engine); }

bool BeginTableFunction(Runtime& rt) {
  BeginDbFunction(rt);
  if (TableInSlot(rt, rt.tables.current)) return true;
  FatalError(rt, kTableNotAssigned);
  return false;
}

Table* TableAfterArguments(Runtime& rt, bool open) {
  if (!open) return nullptr;
  BeginDbFunction(rt);
  Table* table = TableInSlot(rt, rt.tables.current);
  if (!table) FatalError(rt, kTableNotAssigned);
  return table;
}

int32_t ReadTableNumber(Runtime& rt, char delimiter) {
  // A number without its "#" is still read, so that the arguments after it stay in step.
  const bool hash = TakeHash(rt.interp.args);
  if (!hash) FatalError(rt, kTableNumberExpected);
  Evaluate(rt, delimiter, kAnyType);
  const int32_t number = rt.result.integer;
  // "#3" gives 3, "#16" gives 609 and 0, and a plain "3" is evaluated but still gives 0.
  if (!hash) return 0;
  if (number < 1 || number > kTableSlots) {
    FatalError(rt, kTableNumberOutOfRange);
    return 0;
  }
  return number;
}

Table* TableInSlot(Runtime& rt, int32_t number) {
  // The check precedes the indexing, so a current number of 0 gives null like an empty slot.
  if (number < 1 || number > kTableSlots) return nullptr;
  return rt.tables.slots[static_cast<size_t>(number)].get();
}

bool ReportAsWarning(Runtime& rt) { return Report(rt, false); }
bool ReportAsFatal(Runtime& rt) { return Report(rt, true); }

KString TextToTable(const Runtime& rt, const KString& text) {
  return rt.console.fontIndex == kOemFont ? sys::AnsiToOemText(text) : text;
}

KString TextFromTable(const Runtime& rt, const KString& text) {
  return rt.console.fontIndex == kOemFont ? sys::OemToAnsiText(text) : text;
}

// Looks ahead without consuming text, so it has to be asked before the argument in front of the
// comma is evaluated. With "f(1,2))" left, the inner comma is at depth 1 and the last ")" gives
// false.
bool AnotherArgumentFollows(const Runtime& rt) {
  for (DepthScanner s(rt.interp.args.view(), rt.functions); !s.done(); s.advance()) {
    if (!s.atDepthZero()) continue;
    if (s.current() == ',') return true;
    if (s.current() == ')') return false;
  }
  return false;
}

int32_t ReadIntegerArgument(Runtime& rt, char delimiter, int mode) {
  Evaluate(rt, delimiter, mode);
  return rt.result.integer;
}

KString ReadTextArgument(Runtime& rt, char delimiter, int mode) { return ReadText(rt, delimiter, mode); }

void ReturnInteger(Runtime& rt, int32_t value) {
  Results& r = rt.result;
  // Integer, real and text forms are all set, so each holds the same value whichever one the
  // caller reads.
  r.integer = r.integer2 = value;
  r.real = value;
  r.setIntegerText(rt.format, value);
  r.type = Type::Integer;
}

void ReturnText(Runtime& rt, std::string_view text) {
  rt.result.setText(text);
  rt.result.type = Type::String;
}

}  // namespace kv::db
