// The loader on arbitrary program files: it must reject or load, never crash.
#include <cstddef>
#include <cstdint>

#include "core/loader.h"
#include "core/program.h"
#include "sys/file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kv::Program program;
  kv::sys::MemorySource source(data, size);
  kv::LoadOutcome outcome = kv::ReadProgram(source, 0, program);
  if (outcome.ok()) {
    for (int n = 1; n <= program.count(); ++n) {
      const kv::Line& line = program.line(n);
      if (line.length == 0 || line.length > kv::kMaxLineBytes) __builtin_trap();
    }
  }
  return 0;
}
