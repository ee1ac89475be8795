// Starting other programs from a command line: without waiting, waiting for the end, or
// watched by the caller. Show modes are the window manager's show commands (0 hidden,
// 1 normal, 2 minimised, 3 maximised, ... 9). The POSIX build splits the command line
// into words at blanks (double quotes keep blanks in a word) and searches PATH.
#pragma once
#include <cstdint>

namespace kv::sys {

// Starts the program and returns at once. Values above 31 mean it started; otherwise the
// failure (2 program not found, 3 path not found, 11 not a program, 0 out of resources).
uint32_t StartProgram(const char* commandLine, int showMode);

// Starts the program as a new process (normal priority, no inherited handles, the
// runtime's environment and directory) and checks every 100 ms whether its primary
// thread still runs. False when it cannot be started, true once it has ended.
bool RunProgramAndWait(const char* commandLine, int showMode);

// A started program whose end the caller watches.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool start(const char* commandLine, int showMode);
  // Waits up to `milliseconds` for the end; true once the process has ended.
  bool waitForEnd(uint32_t milliseconds);

 private:
  intptr_t handle_ = 0;  // the process (Windows) or its id (POSIX); 0 when none
  bool ended_ = false;
};

}  // namespace kv::sys
