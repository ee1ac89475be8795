// Statements about files that something outside the driver writes: waiting for one to
// appear (a helper the driver started may not be waited for by its exit code).
#include "command_table.h"

namespace kvd {

namespace {

// wait_file FILE [timeout=MS]: the file exists within the timeout.
bool WaitFile(Session& s, const Statement& st, std::string* error) {
  bool ok = true;
  const int timeoutMs = Timeout(s, st, error, &ok);
  if (!ok) return false;
  const std::string path = Resolve(s, st.args[0]);
  if (WaitUntil(timeoutMs, [&] { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }))
    return true;
  *error = path + " did not appear within " + std::to_string(timeoutMs) + " ms";
  return false;
}

const Command kFileCommands[] = {
    {"wait_file", 1, 1, "timeout", WaitFile},
};

}  // namespace

std::span<const Command> FileCommands() { return kFileCommands; }

}  // namespace kvd
