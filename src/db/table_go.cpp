// @TABLEGO: moving in the current table by keyword (first, last, next, previous, the n-th
// in the current order) or to a record number.
#include <string_view>

#include "core/runtime.h"
#include "core/tokens.h"
#include "db/dbf.h"
#include "db/names.h"
#include "db/table_operands.h"
#include "lang/conversions.h"
#include "lang/evaluator.h"
#include "lang/functions.h"

namespace kv {

namespace {

enum class Move { ToRecord, First, Last, Next, Previous, Nth };

Move KeywordMove(std::string_view where) {
  struct Keyword {
    std::string_view symbol, word;
    Move move;
  };
  static constexpr Keyword kKeywords[] = {
      {"|<", "TOP", Move::First},   {">|", "BOTTOM", Move::Last}, {">", "NEXT", Move::Next},
      {"<", "PREV", Move::Previous}, {"*", "INDEX", Move::Nth},
  };
  for (const Keyword& k : kKeywords)
    if (where == k.symbol || where == k.word) return k.move;
  return Move::ToRecord;
}

// After a step without reading: whether further steps that way change nothing (past the
// last record, or on the first one), so that a large count costs no more than the table.
bool AtEdge(const db::Table& t, int32_t direction) {
  if (t.atEnd) return true;
  if (direction != db::kPrevious) return false;
  const db::Index* master = db::MasterIndex(t);
  return master ? master->beforeStart : t.currentRecord == 1;
}

// Moves `count` records that way: count - 1 steps that only position, then one move that
// reads the record.
void Step(db::Table& t, int32_t direction, int32_t count) {
  for (int32_t i = 1; i < count; ++i) {
    db::Dbf_Position(t, direction);
    if (AtEdge(t, direction)) break;
  }
  db::Dbf_Go(t, direction);
}

// @TABLEGO(where [, count]). Two arguments when a "," stands at bracket depth 0 before
// the call's ")": a nested call in the first argument, with or without commas of its
// own, leaves the count its own argument.
//
// A single text argument that is no keyword (the keywords are compared in upper case in
// both forms) goes to the record its text names as an integer, read the way a string
// variable's text becomes an integer: "7" goes to record 7, a text without digits is 0
// and moves nothing. Its evaluation leaves no integer of its own to take.
void TableGoFunction(Runtime& rt) {
  const bool open = db::BeginTableFunction(rt);
  const bool withCount = db::AnotherArgumentFollows(rt);
  Evaluate(rt, withCount ? ',' : ')', kAnyType);
  KString where = rt.result.text();
  for (int i = 0; i < where.size(); ++i) where.data()[i] = db::AnsiUpper(where[i]);
  int32_t target = rt.result.type == Type::String ? TextToInteger(rt.result.text().view()).value : rt.result.integer;
  const int32_t count = withCount ? db::ReadIntegerArgument(rt, ')', kAnyType) : 1;
  db::Table* t = db::TableAfterArguments(rt, open);
  if (!t) return db::ReturnInteger(rt, 0);
  if (withCount) target = count;

  switch (KeywordMove(where.view())) {
    case Move::First: db::Dbf_Go(*t, db::kFirst); break;
    case Move::Last: db::Dbf_Go(*t, db::kLast); break;
    case Move::Next: Step(*t, db::kNext, count); break;
    case Move::Previous: Step(*t, db::kPrevious, count); break;
    case Move::Nth:
      if (count < 2) {
        db::Dbf_Go(*t, db::kFirst);
      } else {
        db::Dbf_Position(*t, db::kFirst);
        Step(*t, db::kNext, count - 1);
      }
      break;
    case Move::ToRecord:
      if (target != 0) db::Dbf_Go(*t, target);
      break;
  }
  db::ReportAsWarning(rt);
  db::ReturnInteger(rt, t->currentRecord);
}

const FunctionEntry kTableGoFunctions[] = {
    {Code(Fn::kTABLEGO), TableGoFunction},
};

}  // namespace

void RegisterTableGoFunctions(FunctionTable& table) { table.add(kTableGoFunctions); }

}  // namespace kv
