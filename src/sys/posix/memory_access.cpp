#include "sys/memory_access.h"

namespace kv::sys {

// Language addresses are 32 bits. On a POSIX host the runtime's own blocks are the only
// memory a program can name (the callers look there first); any other address is taken
// as inaccessible, so a wrong one is never dereferenced.
size_t AccessibleLength(uintptr_t, size_t, bool) { return 0; }

}  // namespace kv::sys
