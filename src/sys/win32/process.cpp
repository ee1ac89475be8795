/*
 * Starts programs from a command line, either letting them run, waiting for them, or keeping a
 * handle to wait on in slices. RunProgramAndWait() and ChildProcess both launch through Start();
 * StartProgram() hands the line to WinExec, whose results above 31 mean success.
 */
#include <windows.h>

#include <cstring>

#include "core/kstring.h"
#include "sys/process.h"

namespace kv::sys {

namespace {

constexpr DWORD kPollMs = 100;

// CreateProcess may write into the command line: a copy of it.
struct CommandLine {
  // The buffer is zeroed before this body runs and its last byte is never written, so a longer
  // text is cut but still terminated.
  explicit CommandLine(const char* text) { std::strncpy(buffer, text, sizeof buffer - 1); }
  char buffer[KString::kMax + 1] = {};
};

bool Start(const char* commandLine, int showMode, PROCESS_INFORMATION* process) {
  CommandLine line(commandLine);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  // Without this flag the system ignores wShowWindow.
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(showMode);
  return CreateProcessA(nullptr, line.buffer, nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                        &startup, process) != 0;
}

}  // namespace

uint32_t StartProgram(const char* commandLine, int showMode) { return WinExec(commandLine, static_cast<UINT>(showMode)); }

bool RunProgramAndWait(const char* commandLine, int showMode) {
  PROCESS_INFORMATION process = {};
  if (!Start(commandLine, showMode, &process)) return false;
  DWORD code = 0;
  // This follows the program's first thread, not the whole process. The wait returns as soon as
  // that thread ends, so kPollMs only bounds the time between two checks.
  while (GetExitCodeThread(process.hThread, &code) && code == STILL_ACTIVE)
    WaitForSingleObject(process.hThread, kPollMs);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

ChildProcess::~ChildProcess() {
  if (handle_) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

bool ChildProcess::start(const char* commandLine, int showMode) {
  PROCESS_INFORMATION process = {};
  if (!Start(commandLine, showMode, &process)) return false;
  // Only the process handle is needed for waiting; the destructor closes that one.
  CloseHandle(process.hThread);
  handle_ = reinterpret_cast<intptr_t>(process.hProcess);
  return true;
}

bool ChildProcess::waitForEnd(uint32_t milliseconds) {
  // Once the end is seen, ended_ spares further system calls. A failed wait also counts as the
  // end, so a caller that loops on this does not hang, and an object without a process answers
  // true.
  if (!ended_ && handle_)
    ended_ = WaitForSingleObject(reinterpret_cast<HANDLE>(handle_), milliseconds) != WAIT_TIMEOUT;
  return ended_ || !handle_;
}

}  // namespace kv::sys
