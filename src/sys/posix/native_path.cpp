/*
 * Copies a path into a fixed buffer, turning each backslash into a slash.
 */
#include "sys/posix/native_path.h"

namespace kv::sys {

NativePath::NativePath(const char* path) {
  int n = 0;
  for (; path[n] != 0 && n < static_cast<int>(sizeof text_) - 1; ++n) text_[n] = path[n] == '\\' ? '/' : path[n];
  text_[n] = 0;
}

}  // namespace kv::sys
