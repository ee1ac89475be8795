/*
 * Folds errno values into Windows error codes; several may share one, as EACCES and EROFS share 5,
 * so the mapping cannot be reversed.
 */
#include "sys/posix/error_numbers.h"

#include <cerrno>

namespace kv::sys {

int WindowsError(int e) {
  switch (e) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE: case ENFILE: return 4;
    case EACCES: case EPERM: case EROFS: case EISDIR: return 5;
    case EBADF: return 6;
    case ENOMEM: return 8;
    case EXDEV: return 17;
    case EEXIST: return 80;
    case ENOSPC: return 112;
    case ENAMETOOLONG: return 206;
    case ENOTEMPTY: return 145;
    case EBUSY: return 32;
    // Values without a case pass through as raw errno numbers.
    default: return e;
  }
}

}  // namespace kv::sys
