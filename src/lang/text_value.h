// @VAL: the number a text stands for.
#pragma once
#include <string_view>

#include "lang/numeric_result.h"

namespace kv {

struct Runtime;

// The text trimmed: a "$", "&" or "%" number, or the text read as a decimal integer and
// float; the type tag 4 when it has a ".", else 3 (before the dispatcher settles it).
NumericResult TextValue(std::string_view text);
// @VAL's registers: that value, and as the text the trimmed text, a prefixed number's
// integer text, or nothing for an empty text.
void ReturnTextValue(Runtime& rt, std::string_view text);

}  // namespace kv
