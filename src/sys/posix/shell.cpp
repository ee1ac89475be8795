/*
 * Starts nothing: an existing path gives 31 (no associated program), otherwise 2.
 */
#include "sys/shell.h"

#include <sys/stat.h>

#include "sys/posix/native_path.h"

namespace kv::sys {

uint32_t ShellExecuteFile(uintptr_t, const char* file, const char*, int) {
  struct stat info;
  return ::stat(NativePath(file).c_str(), &info) == 0 ? 31 : 2;
}

}  // namespace kv::sys
