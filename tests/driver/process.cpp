/*
 * Builds a command line, starts a process or opens one by its id, and holds the handle until
 * destruction. start and adopt both fill handle_ and id_; waiting and killing go through that
 * handle, and with a null one they report false or do nothing. The destructor kills before it
 * closes, because kill needs the open handle.
 */
#include "process.h"

#include "text.h"

namespace kvd {

Process::~Process() {
  kill();
  if (handle_) CloseHandle(handle_);
}

std::string QuoteArgument(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
  // Backslashes are literal except before a quote, where each one must be doubled.
  std::string out = "\"";
  size_t slashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++slashes;
      continue;
    }
    // Held-back backslashes are written once the next character is known: before a quote n of them
    // become 2n + 1, the last one escaping the quote, otherwise they stay n.
    out.append(c == '"' ? slashes * 2 + 1 : slashes, '\\');
    slashes = 0;
    out += c;
  }
  out.append(slashes * 2, '\\');
  out += '"';
  return out;
}

bool Process::start(const std::string& exe, const std::vector<std::string>& args, const std::string& rawArgs,
                    const std::string& cwd, std::string* error) {
  std::string line = QuoteArgument(exe);
  for (const std::string& a : args) line += " " + QuoteArgument(a);
  if (!rawArgs.empty()) line += " " + rawArgs;
  std::wstring wideLine = Cp1252ToWide(line);
  std::wstring wideExe = Cp1252ToWide(exe);
  std::wstring wideCwd = Cp1252ToWide(cwd);
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  // CreateProcessW may write into the command line, so it gets the string's own writable buffer.
  if (!CreateProcessW(wideExe.c_str(), wideLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      wideCwd.empty() ? nullptr : wideCwd.c_str(), &si, &pi)) {
    *error = "cannot start " + exe + " (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  CloseHandle(pi.hThread);
  handle_ = pi.hProcess;
  id_ = pi.dwProcessId;
  return true;
}

bool Process::adopt(DWORD processId, std::string* error) {
  // Terminating serves kill, synchronizing the waits, and querying the exit code.
  handle_ = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId);
  if (!handle_) {
    *error = "cannot open process " + std::to_string(processId) + " (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  id_ = processId;
  adopted_ = true;
  return true;
}

bool Process::waitExit(int timeoutMs, DWORD* code) {
  if (!handle_ || WaitForSingleObject(handle_, static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0) return false;
  GetExitCodeProcess(handle_, code);
  return true;
}

bool Process::running() { return handle_ && WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT; }

void Process::kill() {
  if (!running()) return;
  // TerminateProcess returns before the process is gone, hence the wait, limited to five seconds.
  TerminateProcess(handle_, 99);
  WaitForSingleObject(handle_, 5000);
}

}  // namespace kvd
