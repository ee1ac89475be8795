// The 255-entry command table: token code -> statement handler.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace kv {

struct Runtime;
struct CompiledStatement;
struct StatementText;
using CommandHandler = void (*)(Runtime&);
// Prepares the statement's compiled form (core/compiled_lines.h); false: the statement
// runs through its handler.
using StatementCompiler = bool (*)(Runtime&, const StatementText&, CompiledStatement&);

struct CommandEntry {
  uint8_t code;
  CommandHandler handler;
  StatementCompiler compiler = nullptr;
};

class CommandTable {
 public:
  template <size_t N>
  void add(const CommandEntry (&entries)[N]) {
    for (const CommandEntry& e : entries) {
      handlers_[e.code] = e.handler;
      compilers_[e.code] = e.compiler;
    }
  }
  CommandHandler operator[](uint8_t code) const { return code == 0xFF ? nullptr : handlers_[code]; }
  StatementCompiler compiler(uint8_t code) const { return code == 0xFF ? nullptr : compilers_[code]; }

 private:
  std::array<CommandHandler, 256> handlers_{};
  std::array<StatementCompiler, 256> compilers_{};
};

// Fills the table with the handlers of every module.
void RegisterAllCommands(CommandTable& table);

}  // namespace kv
