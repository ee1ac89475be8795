// Source names of commands, functions and system variables, looked up in the runtime's
// one token list (core/tokens.def).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv::tools {

// A command keyword (upper case, suffix included: "DIM%"). IF and IFNOT give the block
// forms; WEND is ENDWHILE. The single-line IF codes and the expression statement have no
// keyword of their own.
std::optional<uint8_t> CommandCode(std::string_view upperName);

// A built-in function by its name with "@" and suffix, upper case ("@LEFT$").
std::optional<uint8_t> FunctionCode(std::string_view upperName);
bool IsBuiltinFunctionCode(uint8_t code);
// The codes after "@" that read a parameter slot: $ % & !
inline bool IsParameterAccess(char c) { return c == '$' || c == '%' || c == '&' || c == '!'; }

// A system variable written with any prefix: the full name ("%KEY") first, else the bare
// name when only one system variable carries it ("&KEY" reads code 0x8E as long integer).
inline bool IsSystemVariablePrefix(char c) { return IsParameterAccess(c); }
inline bool IsSystemVariableCode(uint8_t code) { return code >= 0x81 && code <= 0xD3; }
std::optional<uint8_t> SystemVariableCode(char prefix, std::string_view upperBareName);
// The source form of prefix + code, or "" when no name reads back as this pair.
std::string SystemVariableSource(char prefix, uint8_t code);

}  // namespace kv::tools
