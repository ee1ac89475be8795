/*
 * Hands the same tables to the console, input, event and colour registrations in turn, then to the
 * host's, so one call registers them all.
 */
#include "core/host.h"
#include "ui/model/value_handlers.h"

namespace kv {

void RegisterConsoleValues(ValueTables& tables);
void RegisterInputValues(ValueTables& tables);
void RegisterEventValues(ValueTables& tables);
void RegisterColourValues(ValueTables& tables);

void RegisterUiValues(ValueTables& tables) {
  RegisterConsoleValues(tables);
  RegisterInputValues(tables);
  RegisterEventValues(tables);
  RegisterColourValues(tables);
  HostRegisterValues(tables);
}

}  // namespace kv
