/*
 * Turns the bytes of standard input into single key codes for a line editor. next() settles line
 * ends and the end of the input itself and leaves other bytes to decode(), which may read further
 * bytes of a UTF-8 sequence. Both read through nextByte(), so a byte that decode() could not use
 * comes back on the next read.
 */
#include "console/key_reader.h"

#include "core/cp1252.h"
#include "sys/standard_input.h"

namespace kv::console {

namespace {

constexpr uint32_t kReturn = 13;
constexpr uint32_t kBackspace = 8;
constexpr int kLineFeed = 10;
constexpr int kTerminalErase = 127;
constexpr int kTerminalEnd = 4;  // Ctrl+D

bool IsContinuation(int b) { return b >= 0 && (b & 0xC0) == 0x80; }

// The number of continuation bytes a lead byte announces; -1 for bytes that lead nothing.
int ContinuationCount(int lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return -1;
}

}  // namespace

int KeyReader::nextByte() {
  if (pushedBack_ != kNone) {
    int b = pushedBack_;
    pushedBack_ = kNone;
    return b;
  }
  return sys::ReadInputByte();
}

uint32_t KeyReader::decode(int lead) {
  const int count = ContinuationCount(lead);
  if (count < 0) return static_cast<uint32_t>(lead);
  // The mask keeps the payload bits of the lead byte: E2 82 AC starts with 2, grows to 0x82 and
  // then 0x20AC, which is byte 0x80.
  uint32_t cp = static_cast<uint32_t>(lead) & (0x3Fu >> count);
  for (int k = 0; k < count; ++k) {
    int b = nextByte();
    if (!IsContinuation(b)) {
      pushedBack_ = b;
      return static_cast<uint32_t>(lead);
    }
    cp = cp << 6 | (static_cast<uint32_t>(b) & 0x3F);
  }
  uint8_t byte;
  return Cp1252ByteOf(cp, &byte) ? byte : '?';
}

KeyReader::Status KeyReader::next(uint32_t* key) {
  const bool terminal = sys::InputIsTerminal();
  int b = nextByte();
  // The LF is dropped on the call after the CR, so Return is delivered without waiting for another
  // byte.
  if (b == kLineFeed && afterCarriageReturn_) b = nextByte();  // the LF of a CR LF
  afterCarriageReturn_ = b == static_cast<int>(kReturn);
  if (b == sys::kInputInterrupted) return Status::Interrupted;
  const bool inputOver = b == sys::kInputEnd || (terminal && b == kTerminalEnd);
  if (inputOver && !lineOpen_) return Status::End;
  if (inputOver || b == static_cast<int>(kReturn) || b == kLineFeed) {
    lineOpen_ = false;
    *key = kReturn;
    return Status::Key;
  }
  lineOpen_ = true;
  *key = terminal && b == kTerminalErase ? kBackspace : decode(b);
  return Status::Key;
}

}  // namespace kv::console
