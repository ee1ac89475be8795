// PRINT on the console, and the settings that turn printed values into text.
#pragma once
#include "core/kstring.h"
#include "lang/results.h"
#include "lang/number_text.h"

namespace kv {

// One PRINT item as text: strings padded to the text width, integers right-aligned in
// the number width, floats in fixed notation with the set decimals, right-aligned.
KString FormatPrintItem(const Results& item, const PrintFormat& format);

}  // namespace kv
