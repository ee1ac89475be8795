#include "sys/host_record.h"

#include <cstdio>
#include <cstdlib>

namespace kv::sys {

namespace {

const char* RecordFile() {
  static const char* const file = [] {
    const char* name = std::getenv("KV_HOST_RECORD");
    return (name != nullptr && *name != '\0') ? name : nullptr;
  }();
  return file;
}

}  // namespace

bool HostRecording() { return RecordFile() != nullptr; }

void RecordHostEvent(const char* line) {
  const char* name = RecordFile();
  if (name == nullptr) return;
  // Opened per line, so that a test reads complete lines while the program still runs.
  std::FILE* file = std::fopen(name, "ab");
  if (file == nullptr) return;
  std::fputs(line, file);
  std::fputc('\n', file);
  std::fclose(file);
}

}  // namespace kv::sys
