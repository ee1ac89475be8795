// Runs a program given as lines through the whole runtime with the test host.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/interpreter.h"
#include "core/runtime.h"
#include "program_builder.h"
#include "test_host.h"

namespace kv::test {

struct RunResult {
  int exitCode;
  std::vector<BoxRequest> boxes;
  int pumps;
};

// Runs the lines with the test host as the caller has set it up.
inline RunResult RunWithHost(Runtime& rt, const std::vector<Bytes>& lines, const Bytes& header = PlainHeader()) {
  std::string path = "/tmp/kv_run_" + std::to_string(::getpid()) + ".kvc";
  WriteFile(path, ProgramBytes(header, lines));
  rt.arguments = {path};
  int code = RunProgram(rt);
  std::remove(path.c_str());
  return {code, Host().boxes, Host().pumps};
}

// Runs the lines while the keys are typed, one per message pass.
inline RunResult RunTyping(Runtime& rt, const std::vector<Bytes>& lines, std::deque<uint32_t> keys,
                           const Bytes& header = PlainHeader()) {
  ResetHost();
  Host().keys = std::move(keys);
  return RunWithHost(rt, lines, header);
}

inline RunResult RunLines(Runtime& rt, const std::vector<Bytes>& lines, const Bytes& header = PlainHeader()) {
  return RunTyping(rt, lines, {}, header);
}

inline RunResult RunLines(const std::vector<Bytes>& lines) {
  Runtime rt;
  return RunLines(rt, lines);
}

}  // namespace kv::test
