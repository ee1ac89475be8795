// CREATETABLE structure description > table: creates an empty table (and its memo file
// when a memo field is listed) from a structure description file, without opening it.
#include "core/commands.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "db/dbf.h"
#include "db/table_operands.h"
#include "lang/evaluator.h"

namespace kv {

namespace {

void CreateTableStatement(Runtime& rt) {
  rt.interp.handled = true;
  db::BeginDbFunction(rt);
  const KString description = db::ReadTextArgument(rt, '>', kRawString);
  const KString table = db::ReadTextArgument(rt, ' ', kRawString);
  db::Dbf_Create(rt.tables.engine, table.view(), description.view());
  db::ReportAsWarning(rt);
}

const CommandEntry kCreateTableCommands[] = {
    {Code(Cmd::kCREATETABLE), CreateTableStatement},
};

}  // namespace

void RegisterCreateTableCommands(CommandTable& table) { table.add(kCreateTableCommands); }

}  // namespace kv
