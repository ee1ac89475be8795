// Source operands → stored argument text.
//
//   @NAME(      a built-in function: "@" and its code; the "(" is not stored
//   @name(      a user function: "@", code 0x60, the definition line (16-bit, low byte first)
//   @$( @%( @&( @!(   a parameter slot: "@" and the type character
//   %NAME $NAME &NAME !NAME   a system variable: the prefix as written and its code
//   MOD AND OR  (whole words) the byte pairs 0x15 'M', 0x15 'A', 0x15 'O'
//   "..."       a string literal, stored as written; only escapes are resolved in it
//   \xHH        any byte, taken as it is
// Everything else is stored as written. A word counts as an operator word only when it is
// not glued to a name or number before it and no kind suffix follows it (AND% is a name).
#pragma once
#include <string>
#include <string_view>

namespace kv::tools {

class ProgramNames;

// Appends the stored form of `source` (Windows-1252) to *out; false with *error set for
// an unknown function or system variable, a function name without "(", or an unclosed
// string literal.
bool TokenizeArguments(std::string_view source, const ProgramNames& names, std::string* out, std::string* error);

// Position of the ":" that ends a single-line condition in source text (outside string
// literals, bracket depth 0), or npos.
size_t SourceConditionEnd(std::string_view source);

}  // namespace kv::tools
