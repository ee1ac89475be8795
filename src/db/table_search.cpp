// Searching the current table: @TABLESEEK through the master index, @TABLELOCATE by
// walking the records from the current one. Neither reports an engine error: errors stay
// pending until the next table function clears them.
#include <string_view>

#include "core/runtime.h"
#include "core/tokens.h"
#include "db/dbf.h"
#include "db/names.h"
#include "db/table_operands.h"
#include "lang/evaluator.h"
#include "lang/functions.h"

namespace kv {

namespace {

void ToUpper(KString& text) {
  for (int i = 0; i < text.size(); ++i) text.data()[i] = db::AnsiUpper(text[i]);
}

// Characters below 33 removed at both ends.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) < 33) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) < 33) text.remove_suffix(1);
  return text;
}

// Mode 0: the search text occurs in the field text; 1: the field text begins with it;
// 2: both are equal once trimmed. An empty search text never matches in modes 0 and 1;
// any other mode never matches.
bool Matches(std::string_view field, std::string_view search, int32_t mode) {
  switch (mode) {
    case 0: return !search.empty() && field.find(search) != std::string_view::npos;
    case 1: return !search.empty() && field.substr(0, search.size()) == search;
    case 2: return Trimmed(field) == Trimmed(search);
    default: return false;
  }
}

// @TABLESEEK(key, exact): ExactKey keeps the flag's value afterwards.
void TableSeekFunction(Runtime& rt) {
  const bool open = db::BeginTableFunction(rt);
  const KString key = db::ReadTextArgument(rt, ',', kString);
  const int32_t exact = db::ReadIntegerArgument(rt, ')', kNumeric);
  db::Table* t = db::TableAfterArguments(rt, open);
  if (!t) return db::ReturnInteger(rt, 0);
  rt.tables.engine.ExactKey = exact != 0;
  const bool found = db::Dbf_Seek(*t, db::TextToTable(rt, key).view());
  db::ReturnInteger(rt, found ? t->currentRecord : 0);
}

// @TABLELOCATE(field name, search text [, mode]): from the current record on, in the
// current order, the first record whose field matches; the end flag stops the walk.
void TableLocateFunction(Runtime& rt) {
  const bool open = db::BeginTableFunction(rt);
  const KString field = db::ReadTextArgument(rt, ',', kString);
  const bool withMode = db::AnotherArgumentFollows(rt);
  KString search = db::TextToTable(rt, db::ReadTextArgument(rt, withMode ? ',' : ')', kString));
  const int32_t mode = withMode ? db::ReadIntegerArgument(rt, ')', kAnyType) : 0;
  db::Table* t = db::TableAfterArguments(rt, open);
  if (!t) return db::ReturnInteger(rt, 0);
  ToUpper(search);
  bool match = false;
  while (!match && !t->atEnd) {
    KString text = db::FieldGet(*t, field.view());
    ToUpper(text);
    match = Matches(text.view(), search.view(), mode);
    if (match) break;
    const int32_t before = t->currentRecord;
    // A move that reads nothing and does not end the table (a damaged file) would be
    // repeated without end.
    if (!db::Dbf_Go(*t, db::kNext) && !t->atEnd && t->currentRecord == before) break;
  }
  db::ReturnInteger(rt, match ? t->currentRecord : 0);
}

const FunctionEntry kTableSearchFunctions[] = {
    {Code(Fn::kTABLESEEK), TableSeekFunction},
    {Code(Fn::kTABLELOCATE), TableLocateFunction},
};

}  // namespace

void RegisterTableSearchFunctions(FunctionTable& table) { table.add(kTableSearchFunctions); }

}  // namespace kv
