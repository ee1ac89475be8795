// The 255-entry command table: token code -> statement handler.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace kv {

struct Runtime;
using CommandHandler = void (*)(Runtime&);

struct CommandEntry {
  uint8_t code;
  CommandHandler handler;
};

class CommandTable {
 public:
  template <size_t N>
  void add(const CommandEntry (&entries)[N]) {
    for (const CommandEntry& e : entries) handlers_[e.code] = e.handler;
  }
  CommandHandler operator[](uint8_t code) const { return code == 0xFF ? nullptr : handlers_[code]; }

 private:
  std::array<CommandHandler, 256> handlers_{};
};

// Fills the table with the handlers of every module.
void RegisterAllCommands(CommandTable& table);

}  // namespace kv
