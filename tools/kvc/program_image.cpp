/*
 * Joins compiled pieces into the bytes of a program file, and places such bytes behind an
 * executable image held in memory. One scrambler runs over the records in file order, so its state
 * carries from line to line; length bytes and raw pieces bypass it.
 */
#include "kvc/program_image.h"

#include "core/scramble.h"

namespace kv::tools {

std::string BuildProgramData(const Header& header, const std::vector<ProgramPiece>& pieces) {
  std::string data(header.begin(), header.end());
  LineScrambler scrambler(header.data());
  for (const ProgramPiece& piece : pieces) {
    if (!piece.record) {
      data.append(piece.bytes);
      continue;
    }
    std::string line = piece.bytes;
    scrambler.scramble(reinterpret_cast<uint8_t*>(line.data()), line.size());
    data.push_back(static_cast<char>(line.size()));
    data.append(line);
  }
  scrambler.clear();
  return data;
}

uint32_t ReadLittleEndian32(std::string_view b, size_t at) {
  auto byte = [&](size_t k) { return uint32_t(static_cast<uint8_t>(b[at + k])); };
  return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

bool AppendToExecutable(std::string_view executable, std::string_view program, std::string* out, std::string* error) {
  constexpr size_t kEnd = kAppendedOffsetPosition + 4;
  if (executable.size() < kEnd) {
    *error = "the executable is shorter than 132 bytes";
    return false;
  }
  uint32_t old = ReadLittleEndian32(executable, kAppendedOffsetPosition);
  if (old != 0) {
    // An offset below 132 would make the cut below remove the very field that is written
    // afterwards.
    if (old < kEnd || old > executable.size()) {
      *error = "the executable's appended-program offset points outside it";
      return false;
    }
    executable = executable.substr(0, old);  // replace the program it carries
  }
  // The offset equals the size of the kept image, so a later call cuts at the same place.
  // 0x00012A00 is stored as 00 2A 01 00.
  uint32_t offset = static_cast<uint32_t>(executable.size());
  *out = std::string(executable);
  for (int k = 0; k < 4; ++k) (*out)[kAppendedOffsetPosition + k] = static_cast<char>(offset >> (8 * k));
  out->append(program);
  return true;
}

}  // namespace kv::tools
