// Paths as programs write them, for the POSIX calls: the backslash is a separator like
// the slash, as on Windows. A path longer than the language's 255 characters is cut.
#pragma once

namespace kv::sys {

class NativePath {
 public:
  explicit NativePath(const char* path);
  const char* c_str() const { return text_; }

 private:
  char text_[256];
};

}  // namespace kv::sys
