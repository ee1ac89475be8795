// kelvcon: runs a program file without a window, for the terminal, scripts and tests.
//
//   kelvcon [--cancel-warnings] PROGRAM [ARGUMENT...]
//
// PRINT and the console write to standard output (UTF-8), INPUT reads lines from standard
// input, the message boxes of errors and warnings go to standard error as caption and
// body and are answered with OK (a warning's with Cancel under --cancel-warnings). The
// exit code is the runtime's: 0 normal end, 1 invalid program file, 2 missing program
// file or fatal error, 255 stopped (Ctrl+C, or standard input ended while INPUT waited).
#include <cstdio>
#include <cstring>
#include <memory>

#include "console/console_host.h"
#include "core/interpreter.h"
#include "core/runtime.h"
#include "sys/standard_input.h"
#include "sys/stop_signal.h"

namespace {

constexpr int kWrongArguments = 2;

constexpr char kUsage[] =
    "Aufruf mit: kelvcon [--cancel-warnings] <Dateiname> [<Argument>...]\n"
    "  --cancel-warnings  Warnungen mit Abbrechen beantworten\n";

}  // namespace

int main(int argc, char** argv) {
  kv::console::HostOptions options;
  int first = 1;
  for (; first < argc && std::strncmp(argv[first], "--", 2) == 0; ++first) {
    if (std::strcmp(argv[first], "--cancel-warnings") == 0) {
      options.cancelWarnings = true;
    } else if (std::strcmp(argv[first], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fputs(kUsage, stderr);
      return kWrongArguments;
    }
  }
  kv::console::ConfigureHost(options);
  auto rt = std::make_unique<kv::Runtime>();
  for (int i = first; i < argc; ++i) rt->arguments.emplace_back(argv[i]);
  kv::sys::WatchStopSignal();
  kv::sys::UseUtf8Terminal();
  return kv::RunProgram(*rt);
}
