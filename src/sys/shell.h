// Opening documents through the shell.
#pragma once
#include <cstdint>

namespace kv::sys {

// Performs `verb` (null: the file's default action) on the file, owned by the window
// `owner` (0 for none), without parameters or working directory. Values above 32 mean
// success; 2 is a missing file. The POSIX build has no shell: 2 for a missing file,
// otherwise 31 (no application is associated).
uint32_t ShellExecuteFile(uintptr_t owner, const char* file, const char* verb, int showMode);

}  // namespace kv::sys
