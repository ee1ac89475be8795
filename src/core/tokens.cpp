/*
 * Builds one constant table of token names by including the token list with macros that turn its
 * entries into rows. The name lookups share a linear search over that table and differ only in the
 * kind they pass.
 */
#include "core/tokens.h"

namespace kv {

namespace {

constexpr TokenName kTokens[] = {
#define KV_CMD(code, id, name) {TokenKind::Command, code, name},
#define KV_FN(code, id, name) {TokenKind::Function, code, name},
#define KV_SYS(code, id, name) {TokenKind::SystemVariable, code, name},
#include "core/tokens.def"
#undef KV_CMD
#undef KV_FN
#undef KV_SYS
};

// The kind must match as well as the code, so equal codes of different kinds stay apart.
std::string_view Find(TokenKind kind, uint8_t code) {
  for (const TokenName& t : kTokens)
    if (t.kind == kind && t.code == code) return t.name;
  return {};
}

}  // namespace

const TokenName* AllTokens(int* count) {
  *count = static_cast<int>(sizeof kTokens / sizeof kTokens[0]);
  return kTokens;
}

std::string_view CommandName(uint8_t code) { return Find(TokenKind::Command, code); }
std::string_view FunctionName(uint8_t code) { return Find(TokenKind::Function, code); }
std::string_view SystemVariableName(uint8_t code) { return Find(TokenKind::SystemVariable, code); }

}  // namespace kv
