// The structure of a stored line as far as the tools need it: which bytes belong together
// (a function call's "@" and code, a user function's line index), where a single-line
// condition ends, and whether the line holds an infix operator.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kv::tools {

constexpr uint8_t kOperatorMark = 0x15;
constexpr uint8_t kUserFunctionCode = 0x60;  // names no built-in function
constexpr uint8_t kDefinitionFiller = ' ';   // the four bytes of a definition line the runtime skips
constexpr size_t kDefinitionSkip = 4;

// A stored line without its operator mark byte, and its command token (0 for an empty line).
std::string_view WithoutMark(std::string_view line);
uint8_t TokenOf(std::string_view record);
// Whether the loader reads no record after this one: an END line. A record too long for a
// line is no line, whatever its first byte.
bool EndsProgram(std::string_view record);

// Length of the unit that starts with "@" at s[i]: "@" and a code, plus the two index
// bytes of a user function call (cut short at the end of s).
size_t CallUnitLength(std::string_view s, size_t i);

// Position of the ":" that ends the condition of a single-line IF: the first one outside
// string literals at bracket depth 0; npos when there is none.
size_t ConditionEnd(std::string_view args);

// The automatic operator mark: whether a stored line (token and argument text, without a
// mark byte) holds an infix operator outside string literals. A "-" that starts a number
// (after an operator, a separator or an opening bracket) and the sign of an exponent do
// not count; neither does the "=" that separates a LET's target from its value, nor the
// "!" or "*" that opens an external function's definition body. Comment and no-op lines
// hold text, never operators.
bool HasInfixOperator(std::string_view line);

}  // namespace kv::tools
