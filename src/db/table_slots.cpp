/*
 * Closes each open table while its object still exists, then empties the slot.
 */
#include "db/table_slots.h"

#include "db/dbf.h"

namespace kv::db {

void CloseAllTables(TableSlots& tables) {
  for (std::unique_ptr<Table>& table : tables.slots) {
    if (!table) continue;
    Dbf_Close(*table);
    table.reset();
  }
}

}  // namespace kv::db
