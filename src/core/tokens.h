// Token codes of commands, functions and system variables, and their names.
#pragma once
#include <cstdint>
#include <string_view>

namespace kv {

enum class Cmd : uint8_t {
#define KV_CMD(code, id, name) id = code,
#define KV_FN(code, id, name)
#define KV_SYS(code, id, name)
#include "core/tokens.def"
#undef KV_CMD
#undef KV_FN
#undef KV_SYS
};

enum class Fn : uint8_t {
#define KV_CMD(code, id, name)
#define KV_FN(code, id, name) id = code,
#define KV_SYS(code, id, name)
#include "core/tokens.def"
#undef KV_CMD
#undef KV_FN
#undef KV_SYS
};

enum class Sys : uint8_t {
#define KV_CMD(code, id, name)
#define KV_FN(code, id, name)
#define KV_SYS(code, id, name) id = code,
#include "core/tokens.def"
#undef KV_CMD
#undef KV_FN
#undef KV_SYS
};

// The code byte of a token, as the handler tables list it.
constexpr uint8_t Code(Cmd c) { return static_cast<uint8_t>(c); }
constexpr uint8_t Code(Fn f) { return static_cast<uint8_t>(f); }
constexpr uint8_t Code(Sys s) { return static_cast<uint8_t>(s); }

enum class TokenKind : uint8_t { Command, Function, SystemVariable };

struct TokenName {
  TokenKind kind;
  uint8_t code;
  std::string_view name;  // as written in source: "PRINT", "@LEFT$", "%KEY"
};

// Every named token, in the order of the list.
const TokenName* AllTokens(int* count);
// The name of a code, or an empty view when the code has none.
std::string_view CommandName(uint8_t code);
std::string_view FunctionName(uint8_t code);
std::string_view SystemVariableName(uint8_t code);

}  // namespace kv
