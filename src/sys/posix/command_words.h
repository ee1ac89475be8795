// A command line split into words for posix_spawnp: blanks separate words, double quotes
// keep blanks inside one and are removed, backslashes in the program name become slashes.
#pragma once
#include <cstddef>

namespace kv::sys {

class CommandWords {
 public:
  explicit CommandWords(const char* commandLine);
  // argv for posix_spawnp: the words and a null; argv()[0] is null for an empty line.
  char* const* argv() { return words_; }

 private:
  static constexpr size_t kMaxWords = 128;
  char text_[256];
  char* words_[kMaxWords + 1] = {};
};

}  // namespace kv::sys
