// Until the variable store exists there is nothing to save or discard.
#include "lang/scope.h"

namespace kv {

VariableCounts CurrentVariableCounts(const Runtime&) { return {}; }
void RestoreVariableCounts(Runtime&, const VariableCounts&) {}

}  // namespace kv
