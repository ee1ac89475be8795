/*
 * Compares two paths by the file they lead to, so different spellings and links to one file count
 * as equal.
 */
#include "sys/file_identity.h"

#include <sys/stat.h>

#include "sys/posix/native_path.h"

namespace kv::sys {

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (::stat(NativePath(a.c_str()).c_str(), &sa) != 0) return false;
  if (::stat(NativePath(b.c_str()).c_str(), &sb) != 0) return false;
  // Inode numbers are unique only within one device.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace kv::sys
