// The state the dBase engine shares across all tables and indexes: the pending dB error
// and the ExactKey flag. The engine never shows a message: every failure is recorded here
// as a message id with its extra text, and the table functions report it.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/kstring.h"
#include "sys/local_date.h"

namespace kv::db {

struct DbEngine {
  int16_t pendingId = 0;      // message id of the pending dB error; 0 = none
  int32_t pendingNumber = 0;  // engine number that raised it
  KString pendingText;        // extra text shown after the message
  // When set, a character search key is blank-padded or cut to the key length; when
  // clear, it matches every key it is a prefix of.
  bool ExactKey = true;
  // The date written into table headers; tests replace it.
  sys::CivilDate (*today)() = sys::LocalToday;
};

// Records engine failure `number` with `text` (0 clears the pending error).
void dB_Error(DbEngine& engine, int number, std::string_view text);
// The message id an engine number is reported with.
int DbMessageId(int number);

inline bool DbErrorPending(const DbEngine& engine) { return engine.pendingId != 0; }
inline void DbClearError(DbEngine& engine) { dB_Error(engine, 0, {}); }

}  // namespace kv::db
