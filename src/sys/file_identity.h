// Whether two names lead to the same file: the same file system object, however the
// names are written (another case, a relative path, a link).
#pragma once
#include <string>

namespace kv::sys {

// True when both files exist and are one; false when either does not exist.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace kv::sys
