// Classifying one operand without operators: literals, function calls, array elements,
// area variables, system variables and variables.
#pragma once
#include "core/kstring.h"
#include "lang/variable_lookup.h"

namespace kv {

struct Runtime;

// Evaluates the trimmed operand `text` into the result registers. The text is
// upper-cased in place unless it is a string literal or a function call. NotFound: a
// variable that is not declared (the caller decides about warning 215).
Lookup EvaluatePrimary(Runtime& rt, KString& text, int mode);

}  // namespace kv
