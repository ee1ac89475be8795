// What the table functions and commands share: the current table, "#" table numbers,
// how a pending dB error reaches the user, the OEM conversion of field texts, results.
//
// Every table function starts with no pending dB error, so that it reports only errors
// of its own operation. A function reads all of its arguments even after a fatal error
// the error mode lets pass, so that the rest of the line is read as it was written.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/kstring.h"
#include "db/table.h"

namespace kv {

struct Runtime;

namespace db {

// The start of every function on the current table, before its arguments: clears the
// pending dB error and checks the current table (fatal 610 for an empty slot; false then).
bool BeginTableFunction(Runtime& rt);
// The current table once the arguments are read, null when `open` is false. A call among
// the arguments may have selected, closed or reopened tables, or left an error pending:
// the table is looked up afresh (fatal 610 if its slot is empty now) and the pending
// error cleared again, so that only the function's own errors are reported.
Table* TableAfterArguments(Runtime& rt, bool open);
// Clears the pending dB error (functions that do not act on the current table).
void BeginDbFunction(Runtime& rt);

// A "#" table number up to `delimiter`: fatal 105 without the "#", fatal 609 outside
// 1..15. Returns 0 after such an error.
int32_t ReadTableNumber(Runtime& rt, char delimiter);
// The table in slot `number` (1..15), or null for an empty slot.
Table* TableInSlot(Runtime& rt, int32_t number);

// Reports a pending dB error with its message id and text, as a warning or as a fatal
// error, and clears it. Returns whether one was pending.
bool ReportAsWarning(Runtime& rt);
bool ReportAsFatal(Runtime& rt);

// In OEM mode (the OEM console font, index 1) texts going into a table are converted
// from the ANSI to the OEM character set and field texts read from OEM to ANSI.
KString TextToTable(const Runtime& rt, const KString& text);
KString TextFromTable(const Runtime& rt, const KString& text);

// Whether the call's argument text holds one more argument before its closing ")":
// a "," at bracket depth 0 before the first ")" there.
bool AnotherArgumentFollows(const Runtime& rt);

// The numeric argument in `mode` up to `delimiter`: its integer result.
int32_t ReadIntegerArgument(Runtime& rt, char delimiter, int mode);
// A text argument up to `delimiter`, copied out of the result registers.
KString ReadTextArgument(Runtime& rt, char delimiter, int mode);

void ReturnInteger(Runtime& rt, int32_t value);
void ReturnText(Runtime& rt, std::string_view text);

}  // namespace db
}  // namespace kv
