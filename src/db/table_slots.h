// The numbered table slots of a run (1..15) and the current table number, with the
// engine state they share.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "db/db_engine.h"
#include "db/table.h"

namespace kv::db {

constexpr int kTableSlots = 15;

struct TableSlots {
  DbEngine engine;
  std::array<std::unique_ptr<Table>, kTableSlots + 1> slots;  // [1..15]; [0] stays empty
  int32_t current = 0;                                        // 0: no table yet
};

// Closes every table still open, so that the headers of modified tables get their
// record count and date, and empties the slots. Part of the end of every run.
void CloseAllTables(TableSlots& tables);

}  // namespace kv::db
