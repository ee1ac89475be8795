/*
 * Turns source names into token codes and system variable codes back into source names. The lookup
 * maps are filled from the runtime's token list on first use and stay constant afterwards. The
 * reverse direction reuses the forward lookup, so both follow the same rules for prefixes.
 */
#include "kvc/token_lookup.h"

#include <map>

#include "core/tokens.h"

namespace kv::tools {

namespace {

struct Tables {
  std::map<std::string, uint8_t, std::less<>> commands, functions, systemFull;
  std::map<std::string, int, std::less<>> systemBareCount;
  std::map<std::string, uint8_t, std::less<>> systemBare;

  Tables() {
    int count = 0;
    const TokenName* tokens = AllTokens(&count);
    for (int i = 0; i < count; ++i) {
      const TokenName& t = tokens[i];
      std::string name(t.name);
      switch (t.kind) {
        case TokenKind::Command:
          // emplace keeps the first code stored for a name, so a single-line code must not get in
          // ahead of the block form.
          if (name.empty() || t.code == uint8_t(Cmd::kIF_LINE) || t.code == uint8_t(Cmd::kIFNOT_LINE)) break;
          commands.emplace(name, t.code);
          break;
        case TokenKind::Function:
          functions.emplace(name, t.code);
          break;
        case TokenKind::SystemVariable:
          systemFull.emplace(name, t.code);
          ++systemBareCount[name.substr(1)];
          // A repeated bare name overwrites the earlier code; this entry is read only when the
          // count is 1.
          systemBare[name.substr(1)] = t.code;
          break;
      }
    }
    commands.emplace("WEND", uint8_t(Cmd::kENDWHILE));
  }
};

const Tables& T() {
  static const Tables tables;
  return tables;
}

// std::less<> lets find take the string_view without building a std::string.
std::optional<uint8_t> Find(const std::map<std::string, uint8_t, std::less<>>& map, std::string_view key) {
  auto it = map.find(key);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

}  // namespace

std::optional<uint8_t> CommandCode(std::string_view upperName) { return Find(T().commands, upperName); }

std::optional<uint8_t> FunctionCode(std::string_view upperName) { return Find(T().functions, upperName); }

bool IsBuiltinFunctionCode(uint8_t code) { return !FunctionName(code).empty(); }

std::optional<uint8_t> SystemVariableCode(char prefix, std::string_view upperBareName) {
  std::string full = std::string(1, prefix) + std::string(upperBareName);
  if (auto code = Find(T().systemFull, full)) return code;
  auto n = T().systemBareCount.find(upperBareName);
  if (n == T().systemBareCount.end() || n->second != 1) return std::nullopt;
  return Find(T().systemBare, upperBareName);
}

std::string SystemVariableSource(char prefix, uint8_t code) {
  std::string_view name = SystemVariableName(code);
  if (name.empty()) return {};
  std::string bare(name.substr(1));
  // If "$X" and "%X" both exist, '$' with the code of "%X" finds "$X" instead, and '&' finds
  // nothing; both give "".
  if (SystemVariableCode(prefix, bare) != code) return {};
  return std::string(1, prefix) + bare;
}

}  // namespace kv::tools
