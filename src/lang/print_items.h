// The items of a PRINT statement, for the console and for user files alike: each item is
// evaluated in list mode and written in its text form; an item that ended at "," is
// followed by a blank, one that ended at ";" by nothing, and the statement ends with a
// line break unless its last item ended at ";".
#pragma once
#include <string_view>

#include "core/kstring.h"
#include "lang/number_text.h"
#include "lang/results.h"

namespace kv {

struct Runtime;

// Where the items go: the console (flushed after each item) or a file's text channel.
class PrintTarget {
 public:
  virtual void write(Runtime& rt, std::string_view text) = 0;
  virtual void endLine(Runtime& rt) = 0;

 protected:
  ~PrintTarget() = default;
};

// One item as text: strings padded to the text width, integers right-aligned in the
// number width, floats in fixed notation with the set decimals, right-aligned.
KString FormatPrintItem(const Results& item, const PrintFormat& format);

// Writes the items of the argument text (which may be empty: one empty item) to the target.
void PrintItemList(Runtime& rt, PrintTarget& target);

}  // namespace kv
