/*
 * Recognises program files, finds a program appended to an executable, and loads a program into
 * the line table. ReadProgram checks the header, hands it to a LineScrambler and then reads
 * length-prefixed records strictly in file order, since the scrambler can carry state from one
 * record to the next. It ends with either a filled table and its end position, or a failure
 * outcome and an emptied table.
 */
#include "core/loader.h"

#include <cstring>

#include "core/program.h"
#include "core/scramble.h"

namespace kv {

namespace {

constexpr uint32_t kAppendedOffsetPosition = 128;
constexpr uint8_t kOperatorMarkByte = 0x15;
constexpr uint8_t kEndToken = 0x02;

LoadOutcome Fail(int message, int exitCode) { return {message, {}, exitCode}; }

}  // namespace

bool IsProgramFile(const std::string& name) {
  if (name.empty()) return false;
  sys::FileSource f;
  if (!f.open(name)) return false;
  char head[11];
  return f.read(head, sizeof head) == sizeof head && std::memcmp(head, " QWZ-KELVOS", 11) == 0;
}

uint32_t AppendedProgramOffset(const std::string& executable) {
  sys::FileSource f;
  uint8_t b[4];
  if (!f.open(executable) || !f.seek(kAppendedOffsetPosition) || f.read(b, 4) != 4) return 0;
  // The offset is stored little-endian: bytes 00 10 02 00 give 0x21000.
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

LoadOutcome ReadProgram(sys::ByteSource& source, uint64_t headerOffset, Program& program) {
  program.clear();
  uint8_t header[kHeaderSize];
  if (!source.seek(headerOffset) || source.read(header, sizeof header) != sizeof header ||
      std::memcmp(header + 1, kMagic, 10) != 0)
    return Fail(kMsgNotProgram, 1);

  LineScrambler scrambler(header);
  LoadOutcome outcome;
  for (;;) {
    uint8_t length;
    if (source.read(&length, 1) != 1) break;  // end of the file
    // Tested after the length byte is read, so a file that ends after exactly 65535 lines still
    // loads.
    if (program.count() >= kMaxLines) {
      outcome = Fail(kMsgTooManyLines, 1);
      break;
    }
    Line line;
    // A record of length 0 has no command token; the compiler never writes one.
    if (length == 0 || source.read(line.bytes, length) != length) {
      outcome = Fail(kMsgDamaged, 1);
      break;
    }
    scrambler.descramble(line.bytes, length);
    if (length > kMaxLineBytes) {
      outcome = Fail(kMsgLineTooLong, 1);
      break;
    }
    uint8_t mark = 0;
    if (line.bytes[0] == kOperatorMarkByte) {
      mark = 1;
      // Stored bytes 15 30 41 (hex) with length 3 become 30 41 with length 2; the vacated last
      // byte is zeroed.
      std::memmove(line.bytes, line.bytes + 1, --length);
      line.bytes[length] = 0;
      // Only the marker: still a line without a command token.
      if (length == 0) {
        outcome = Fail(kMsgDamaged, 1);
        break;
      }
    }
    line.length = length;
    program.lines.push_back(line);
    program.operatorMark.push_back(mark);
    if (line.bytes[0] == kEndToken) break;
  }
  program.endPosition = static_cast<uint32_t>(source.position());
  scrambler.clear();
  // Also resets endPosition to 0, so a failed load leaves no partial program.
  if (!outcome.ok()) program.clear();
  return outcome;
}

}  // namespace kv
