#include "console/standard_streams.h"

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "core/cp1252.h"

namespace kv::console {

namespace {

constexpr char kCarriageReturn = 13;
// Output that waits longer than this in the buffer goes out at the next pass between lines.
constexpr std::chrono::milliseconds kFlushDelay{50};

bool g_outputWaiting = false;
std::chrono::steady_clock::time_point g_lastFlush;

// Converted in chunks through a buffer on the stack: printing allocates nothing.
void WriteUtf8(std::FILE* stream, std::string_view cp1252) {
  constexpr size_t kChunk = 256;
  char utf8[kChunk * 3];
  for (size_t start = 0; start < cp1252.size(); start += kChunk) {
    const size_t end = start + kChunk < cp1252.size() ? start + kChunk : cp1252.size();
    size_t n = 0;
    for (size_t i = start; i < end; ++i)
      if (cp1252[i] != kCarriageReturn) n += static_cast<size_t>(EncodeCp1252AsUtf8(static_cast<uint8_t>(cp1252[i]), utf8 + n));
    std::fwrite(utf8, 1, n, stream);
  }
}

}  // namespace

void WriteOutput(std::string_view cp1252) {
  WriteUtf8(stdout, cp1252);
  g_outputWaiting = true;
}

void WriteBox(std::string_view caption, std::string_view body) {
  std::fflush(stdout);
  WriteUtf8(stderr, caption);
  std::fputc('\n', stderr);
  WriteUtf8(stderr, body);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

void FlushOutput() {
  std::fflush(stdout);
  g_outputWaiting = false;
  g_lastFlush = std::chrono::steady_clock::now();
}

void FlushOutputIfDue() {
  if (g_outputWaiting && std::chrono::steady_clock::now() - g_lastFlush >= kFlushDelay) FlushOutput();
}

}  // namespace kv::console
