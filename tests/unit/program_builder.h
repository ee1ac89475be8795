// Builds program-file bytes in memory for tests: a header and line records.
#pragma once
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/scramble.h"

namespace kv::test {

using Bytes = std::vector<uint8_t>;

// A plain header: blanks at 20-21 mean the lines are stored as they are.
inline Bytes PlainHeader(char digit = '5') {
  Bytes h(32, ' ');
  std::memcpy(h.data() + 1, "QWZ-KELVOS", 10);
  h[11] = static_cast<uint8_t>(digit);
  std::memcpy(h.data() + 12, " DATEI\x1A", 7);
  return h;
}

inline Bytes Line(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Header followed by the records of `lines`, each scrambled as the header says.
inline Bytes ProgramBytes(const Bytes& header, const std::vector<Bytes>& lines) {
  Bytes out = header;
  LineScrambler scrambler(header.data());
  for (Bytes line : lines) {
    out.push_back(static_cast<uint8_t>(line.size()));
    scrambler.scramble(line.data(), line.size());
    out.insert(out.end(), line.begin(), line.end());
  }
  return out;
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace kv::test
