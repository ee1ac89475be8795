// Indexes of the current table: @TABLEINDEXES attaches existing index files, MAKEINDEX
// creates one from a key expression.
#include <string_view>

#include "core/commands.h"
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "db/dbf.h"
#include "db/table_operands.h"
#include "lang/evaluator.h"
#include "lang/functions.h"

namespace kv {

namespace {

constexpr int kBadIndexName = 616;

// @TABLEINDEXES(names): the names (without extension) separated by blanks or commas; the
// first becomes the master index. The current record stays the one read under the
// previous order; the first move in key order starts at the first key. 1 when all were
// attached without error; the error itself is not reported and is cleared.
void TableIndexesFunction(Runtime& rt) {
  const bool open = db::BeginTableFunction(rt);
  const KString names = db::ReadTextArgument(rt, ')', kRawString);
  db::Table* t = db::TableAfterArguments(rt, open);
  if (!t) return db::ReturnInteger(rt, 0);
  db::Dbf_Go(*t, db::kFirst);
  db::Dbf_UseIndexes(*t, names.view());
  const bool clean = !db::DbErrorPending(rt.tables.engine);
  db::DbClearError(rt.tables.engine);
  db::ReturnInteger(rt, clean ? 1 : 0);
}

// MAKEINDEX key expression > index name: creates the index, attaches it as the only one
// and moves to the first record in key order.
void MakeIndexStatement(Runtime& rt) {
  rt.interp.handled = true;
  const bool open = db::BeginTableFunction(rt);
  const KString expression = db::ReadTextArgument(rt, '>', kString);
  const KString name = db::ReadTextArgument(rt, ' ', kRawString);
  db::Table* t = db::TableAfterArguments(rt, open);
  if (!t) return;
  if (name.view().find_first_of(" ,") != std::string_view::npos) {
    FatalError(rt, kBadIndexName, name.view());
    return;
  }
  db::Dbf_MakeIndex(*t, name.view(), expression.view());
  db::ReportAsWarning(rt);
  db::Dbf_Go(*t, db::kFirst);
  db::ReportAsWarning(rt);
}

const FunctionEntry kIndexFunctions[] = {
    {Code(Fn::kTABLEINDEXES), TableIndexesFunction},
};

const CommandEntry kIndexCommands[] = {
    {Code(Cmd::kMAKEINDEX), MakeIndexStatement},
};

}  // namespace

void RegisterIndexFunctions(FunctionTable& table) { table.add(kIndexFunctions); }
void RegisterIndexCommands(CommandTable& table) { table.add(kIndexCommands); }

}  // namespace kv
