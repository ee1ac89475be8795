// Statements about what lies outside the programs the driver starts: the environment they
// inherit, and files that other processes create while the script runs.
#include "command_table.h"
#include "text.h"

namespace kvd {

namespace {

// setenv NAME [VALUE]: programs started from now on see the variable (without a value it
// is removed). It stays for the rest of the driver's run: a script removes what it set.
bool SetEnvironment(Session&, const Statement& st, std::string* error) {
  const std::wstring name = Cp1252ToWide(st.args[0]);
  const std::wstring value = st.args.size() > 1 ? Cp1252ToWide(st.args[1]) : std::wstring();
  if (SetEnvironmentVariableW(name.c_str(), st.args.size() > 1 ? value.c_str() : nullptr) ||
      st.args.size() == 1)
    return true;
  *error = "cannot set " + st.args[0];
  return false;
}

// wait_file FILE [timeout=MS]: waits until the file exists.
bool WaitFile(Session& s, const Statement& st, std::string* error) {
  bool ok = true;
  const int timeout = Timeout(s, st, error, &ok);
  if (!ok) return false;
  const std::wstring path = Cp1252ToWide(Resolve(s, st.args[0]));
  if (WaitUntil(timeout, [&] { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; })) return true;
  *error = "no file " + st.args[0] + " after " + std::to_string(timeout) + " ms";
  return false;
}

const Command kOutsideCommands[] = {
    {"setenv", 1, 2, "", SetEnvironment},
    {"wait_file", 1, 1, "timeout", WaitFile},
};

}  // namespace

std::span<const Command> OutsideCommands() { return kOutsideCommands; }

}  // namespace kvd
