// errno in the Windows numbering that the runtime reports on every system (2 file not
// found, 3 path not found, 5 access denied, ...).
#pragma once

namespace kv::sys {

int WindowsError(int errnoValue);

}  // namespace kv::sys
