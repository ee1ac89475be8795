#include "core/host.h"
#include "ui/model/value_handlers.h"

namespace kv {

void RegisterConsoleValues(ValueRegistry& registry);
void RegisterInputValues(ValueRegistry& registry);

void RegisterUiValues(ValueRegistry& registry) {
  RegisterConsoleValues(registry);
  RegisterInputValues(registry);
  HostRegisterValues(registry);
}

}  // namespace kv
