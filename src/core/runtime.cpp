#include "core/runtime.h"

namespace kv {

Runtime::Runtime() { RegisterAllCommands(commands); }

}  // namespace kv
