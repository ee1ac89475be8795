// Statements about programs and files: start, exit code, file contents, variables.
#include <cstdio>

#include "command_table.h"
#include "text.h"
#include "window_query.h"

namespace kvd {

namespace {

constexpr int kMany = 99;

// set NAME VALUE: a second set of the same name replaces the earlier value.
bool SetVariable(Session& s, const Statement& st, std::string*) {
  s.vars[st.args[0]] = st.args[1];
  return true;
}

bool SetTimeout(Session& s, const Statement& st, std::string* error) {
  long ms = 0;
  if (!ParseNumber(st.args[0], &ms) || ms < 0) {
    *error = "timeout needs milliseconds";
    return false;
  }
  s.timeoutMs = static_cast<int>(ms);
  return true;
}

// sleep MS: blocks the driver itself, so a cover that is up handles no messages until the time is
// over.
bool SleepFor(Session&, const Statement& st, std::string* error) {
  long ms = 0;
  if (!ParseNumber(st.args[0], &ms) || ms < 0) {
    *error = "sleep needs milliseconds";
    return false;
  }
  Sleep(static_cast<DWORD>(ms));
  return true;
}

// start EXE ARG... [cwd=DIR] [args=RAW]: the started program becomes the current one.
bool Start(Session& s, const Statement& st, std::string* error) {
  // The first argument names the program itself; only the rest are passed on to it.
  std::vector<std::string> args(st.args.begin() + 1, st.args.end());
  auto cwd = st.options.find("cwd");
  auto raw = st.options.find("args");
  auto p = std::make_unique<Process>();
  if (!p->start(Resolve(s, st.args[0]), args, raw == st.options.end() ? "" : raw->second,
                cwd == st.options.end() ? s.dir : Resolve(s, cwd->second), error))
    return false;
  // Reached only after a successful start, so a failed one leaves the earlier program and window
  // current. The pointer is taken before the move empties p, and s.processes keeps the object
  // alive behind it.
  s.process = p.get();
  s.processes.push_back(std::move(p));
  // The old window belonged to the program that was current before.
  s.window = nullptr;
  return true;
}

// expect_exit CODE [timeout=MS]: waits for the current program to end, then compares its code.
bool ExpectExit(Session& s, const Statement& st, std::string* error) {
  long want = 0;
  bool ok = true;
  int timeout = Timeout(s, st, error, &ok);
  if (!ok || !NeedProcess(s, error)) return false;
  if (!ParseNumber(st.args[0], &want)) {
    *error = "expect_exit needs an exit code";
    return false;
  }
  DWORD code = 0;
  if (!s.process->waitExit(timeout, &code)) {
    *error = "program still running after " + std::to_string(timeout) + " ms; " + DescribeWindows(s.process->id());
    return false;
  }
  // Compared as a signed 32-bit number: a program that ends with 0xFFFFFFFF has exit code -1 here,
  // in the message too.
  if (static_cast<long>(code) != want) {
    *error = "exit code " + std::to_string(static_cast<long>(code)) + ", expected " + std::to_string(want);
    return false;
  }
  return true;
}

// kill: s.process and s.window stay set afterwards.
bool Kill(Session& s, const Statement&, std::string* error) {
  if (!NeedProcess(s, error)) return false;
  s.process->kill();
  return true;
}


// expect_file FILE TEXT: the file's bytes are exactly TEXT in Windows-1252.
bool ExpectFile(Session& s, const Statement& st, std::string* error) {
  std::string path = Resolve(s, st.args[0]), bytes;
  if (!ReadWholeFile(path, &bytes)) {
    *error = "cannot read " + path;
    return false;
  }
  if (bytes == st.args[1]) return true;
  *error = path + " holds " + Quoted(bytes) + ", expected " + Quoted(st.args[1]);
  return false;
}

// Handlers read st.args up to the lower argument count without checking its size, so that count
// must not drop below what they index.
const Command kProgramCommands[] = {
    {"set", 2, 2, "", SetVariable},
    {"timeout", 1, 1, "", SetTimeout},
    {"sleep", 1, 1, "", SleepFor},
    {"start", 1, kMany, "cwd args", Start},
    {"expect_exit", 1, 1, "timeout", ExpectExit},
    {"kill", 0, 0, "", Kill},
    {"expect_file", 2, 2, "", ExpectFile},
};

}  // namespace

// Binary mode keeps CR LF as two bytes. An empty file succeeds with no bytes; if the file cannot
// be opened, *bytes keeps its old content.
bool ReadWholeFile(const std::string& path, std::string* bytes) {
  FILE* f = _wfopen(Cp1252ToWide(path).c_str(), L"rb");
  if (!f) return false;
  char buffer[4096];
  size_t n = 0;
  bytes->clear();
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes->append(buffer, n);
  std::fclose(f);
  return true;
}

std::span<const Command> ProgramCommands() { return kProgramCommands; }

}  // namespace kvd
