/*
 * Splits the command line inside its own buffer, with the word pointers leading into it, so the
 * words live only as long as the object.
 */
#include "sys/posix/command_words.h"

#include <cstring>

namespace kv::sys {

CommandWords::CommandWords(const char* commandLine) {
  std::strncpy(text_, commandLine, sizeof text_ - 1);
  // A line of 255 characters or more is cut, and strncpy then adds no terminator.
  text_[sizeof text_ - 1] = '\0';
  size_t count = 0;
  char* read = text_;
  char* write = text_;
  while (*read && count < kMaxWords) {
    while (*read == ' ' || *read == '\t') ++read;
    if (!*read) break;
    // While the program name is copied count is 1, which limits the slash conversion to it.
    words_[count++] = write;
    bool quoted = false;
    for (; *read && (quoted || (*read != ' ' && *read != '\t')); ++read) {
      if (*read == '"')
        quoted = !quoted;
      else
        *write++ = (count == 1 && *read == '\\') ? '/' : *read;
    }
    if (*read) ++read;  // the blank after the word; the terminator may overwrite it now
    *write++ = '\0';
  }
  words_[count] = nullptr;
}

}  // namespace kv::sys
