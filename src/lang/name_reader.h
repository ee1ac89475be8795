// The name reader of DECLARE, CLEAR and PARAMETERS: takes the next item of a name list
// from the argument text.
#pragma once
#include "core/kstring.h"

namespace kv {

struct Runtime;

struct NameItem {
  KString name;           // upper-cased, with its suffix
  KString dimensions;     // the text between "[" and the final "]", trimmed
  bool hasDimensions = false;  // the item ended with "]" (an array, also with empty brackets)
  bool last = false;      // no comma followed: the list ends with this item
};

// Cuts the item off at the first comma at depth 0, trims and upper-cases it, splits off
// the bracket part and checks the name (errors 122 and 123). Sets the end-of-list flag
// after the last item. False when the name was refused (the error mode let it return).
bool ReadName(Runtime& rt, NameItem& item);

class FunctionTable;
// ReadName's work on the text alone: the item is cut off `list`; 0, or the error the name
// gives, with the name the message names in item.name.
int CutName(std::string_view& list, const FunctionTable& functions, NameItem& item);

}  // namespace kv
