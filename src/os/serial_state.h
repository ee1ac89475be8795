// The serial ports a program has open: the handle of the port opened last (0 before the
// first open, -1 after a failed one; never cleared by @COMCLOSE), and the handles that
// @COMOPEN returned and @COMCLOSE has not closed yet, the only ones the functions act on.
#pragma once
#include <array>
#include <cstdint>

namespace kv {

struct SerialPorts {
  static constexpr int kMaxOpen = 32;
  int32_t last = 0;
  std::array<int32_t, kMaxOpen> open{};  // 0: a free entry
};

}  // namespace kv
