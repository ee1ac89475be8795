// A program started by the driver.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace kvd {

class Process {
 public:
  Process() = default;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  // Starts exe with the arguments (quoted as the C runtime splits them) and the raw
  // argument text appended after them, in the working directory cwd.
  bool start(const std::string& exe, const std::vector<std::string>& args, const std::string& rawArgs,
             const std::string& cwd, std::string* error);
  // Takes on a process the driver did not start (one a program started), so that it is
  // ended with the others.
  bool adopt(DWORD processId, std::string* error);
  // True once the process has ended (waiting up to timeoutMs); *code gets its exit code.
  bool waitExit(int timeoutMs, DWORD* code);
  bool running();
  // Ends the process if it still runs and waits for it to go.
  void kill();
  DWORD id() const { return id_; }
  bool adopted() const { return adopted_; }
  HANDLE handle() const { return handle_; }

 private:
  HANDLE handle_ = nullptr;
  DWORD id_ = 0;
  bool adopted_ = false;
};

std::string QuoteArgument(const std::string& arg);

}  // namespace kvd
