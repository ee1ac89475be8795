// The list buffer is not part of the runtime yet: appended texts are not kept, and the
// list is never full.
#include "ui/model/list_target.h"

namespace kv {

bool ListAppend(Runtime&, std::string_view) { return true; }

}  // namespace kv
