// The line table: the loaded program, read-only once loading is done.
#pragma once
#include <cstdint>
#include <vector>

namespace kv {

constexpr int kMaxLines = 65535;
constexpr int kMaxLineBytes = 254;

// One stored line: a length byte and up to 254 bytes, in a 256-byte buffer of its own
// so that it can be copied whole into the current-line buffer.
struct Line {
  uint8_t length = 0;
  uint8_t bytes[255] = {};
};

struct Program {
  // lines[0] is unused so that line numbers index the table directly (1..count).
  std::vector<Line> lines = std::vector<Line>(1);
  std::vector<uint8_t> operatorMark = std::vector<uint8_t>(1);
  uint32_t endPosition = 0;  // file position after the last record the loader read

  int count() const { return static_cast<int>(lines.size()) - 1; }
  const Line& line(int number) const { return lines[static_cast<size_t>(number)]; }
  void clear() {
    lines.assign(1, Line{});
    operatorMark.assign(1, 0);
    endPosition = 0;
  }
};

}  // namespace kv
