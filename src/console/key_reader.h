// Keys for the console's line editor, from standard input.
#pragma once
#include <cstdint>

namespace kv::console {

class KeyReader {
 public:
  enum class Status { Key, End, Interrupted };

  // The next key: a UTF-8 character becomes its Windows-1252 byte ("?" when it has
  // none; a byte that starts no valid sequence is taken as a Windows-1252 byte itself),
  // a line end (LF, CR LF or CR) becomes 13, and on a terminal the erase key (127)
  // becomes a backspace and Ctrl+D ends the input. A last line without a line end is
  // ended with 13 before the input counts as over.
  Status next(uint32_t* key);

 private:
  int nextByte();
  uint32_t decode(int lead);

  static constexpr int kNone = -3;
  int pushedBack_ = kNone;
  bool afterCarriageReturn_ = false;
  bool lineOpen_ = false;  // keys were read since the last line end
};

}  // namespace kv::console
