// Memo texts: the memo file (.DBT) is a sequence of 512-byte blocks; block 0 holds the
// number of the next free block. A memo occupies consecutive blocks from a block boundary:
// its text, one byte 0x1A, zero bytes to the end of the block. Lines end with CR LF; the
// byte 0x8D is a soft line break.
#pragma once
#include <string_view>

#include "core/kstring.h"
#include "db/table.h"

namespace kv::db {

// The list of texts memos are read into and written from (the runtime's list buffer).
class TextList {
 public:
  virtual void clear() = 0;
  // False, appending nothing, when the list is full.
  virtual bool append(std::string_view text) = 0;
  virtual int count() const = 0;
  virtual std::string_view at(int index) const = 0;

 protected:
  ~TextList() = default;
};

// Fills the list with the lines of the memo the field text points to, wrapped at the
// table's wrap width (80).
void Memo_Read(Table& table, std::string_view fieldText, TextList& list);
// Sets memo start and memo blocks of the memo the field text points to.
void Memo_Measure(Table& table, std::string_view fieldText);
// Stores the list as the memo (in place when it fits the measured memo, else at the end
// of the file). Returns the start block right-aligned in 10 characters for the field.
KString Memo_Write(Table& table, const TextList& list);

}  // namespace kv::db
