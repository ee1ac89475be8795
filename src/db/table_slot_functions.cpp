// Opening, selecting and closing the numbered tables: @TABLEOPEN, @TABLESELECT and
// @TABLECLOSE. Each takes a "#" table number first and makes that table the current one.
#include <memory>

#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "db/dbf.h"
#include "db/table_operands.h"
#include "lang/evaluator.h"
#include "lang/functions.h"

namespace kv {

namespace {

constexpr int kTableNotAssigned = 610;

// Closes the table of the slot (a warning for an error while closing), empties the slot
// and returns the table's record count as it was closed.
int32_t CloseSlot(Runtime& rt, int32_t number) {
  std::unique_ptr<db::Table>& slot = rt.tables.slots[static_cast<size_t>(number)];
  db::Dbf_Close(*slot);
  db::ReportAsWarning(rt);
  const int32_t count = slot->recordCount;
  slot.reset();
  return count;
}

// The occupied slot of a "#" table number up to ")", or 0 after an error.
int32_t ReadOccupiedSlot(Runtime& rt) {
  const int32_t number = db::ReadTableNumber(rt, ')');
  if (number == 0) return 0;
  if (!db::TableInSlot(rt, number)) {
    FatalError(rt, kTableNotAssigned);
    return 0;
  }
  return number;
}

// @TABLEOPEN(#n, file name): the table's structure is read (an error there is fatal),
// then its files are opened and the first record is read (errors there are warnings).
void TableOpenFunction(Runtime& rt) {
  db::BeginDbFunction(rt);
  const int32_t number = db::ReadTableNumber(rt, ',');
  const KString fileName = db::ReadTextArgument(rt, ')', kRawString);
  if (number == 0) return db::ReturnInteger(rt, 0);
  if (db::TableInSlot(rt, number)) CloseSlot(rt, number);
  auto table = std::make_unique<db::Table>(rt.tables.engine);
  db::Table& t = *table;
  rt.tables.slots[static_cast<size_t>(number)] = std::move(table);
  rt.tables.current = number;
  db::Dbf_Open(t, fileName.view());
  if (!db::ReportAsFatal(rt)) {
    db::Dbf_Activate(t);
    db::Dbf_Go(t, db::kFirst);
    db::ReportAsWarning(rt);
  }
  db::ReturnInteger(rt, t.recordCount);
}

void TableSelectFunction(Runtime& rt) {
  db::BeginDbFunction(rt);
  const int32_t number = ReadOccupiedSlot(rt);
  if (number == 0) return db::ReturnInteger(rt, 0);
  rt.tables.current = number;
  db::ReturnInteger(rt, db::TableInSlot(rt, number)->recordCount);
}

// The current table number keeps the closed number, so that the record and field
// functions report 610 until another table is opened or selected.
void TableCloseFunction(Runtime& rt) {
  db::BeginDbFunction(rt);
  const int32_t number = ReadOccupiedSlot(rt);
  if (number == 0) return db::ReturnInteger(rt, 0);
  rt.tables.current = number;
  db::ReturnInteger(rt, CloseSlot(rt, number));
}


const FunctionEntry kTableSlotFunctions[] = {
    {Code(Fn::kTABLEOPEN), TableOpenFunction},
    {Code(Fn::kTABLESELECT), TableSelectFunction},
    {Code(Fn::kTABLECLOSE), TableCloseFunction},
};

}  // namespace

void RegisterTableSlotFunctions(FunctionTable& table) { table.add(kTableSlotFunctions); }

}  // namespace kv
