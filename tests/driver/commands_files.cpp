// Statements about files that programs or devices write while a script runs: empty_file
// starts one afresh, expect_same waits until it holds the bytes of a reference file.
#include <cstdio>

#include "command_table.h"
#include "text.h"

namespace kvd {

namespace {

// empty_file FILE: the file exists and is empty.
bool EmptyFile(Session& s, const Statement& st, std::string* error) {
  const std::string path = Resolve(s, st.args[0]);
  FILE* f = _wfopen(Cp1252ToWide(path).c_str(), L"wb");
  if (!f) {
    *error = "cannot write " + path;
    return false;
  }
  std::fclose(f);
  return true;
}

// expect_same FILE REFERENCE [timeout=MS]: waits until FILE holds exactly REFERENCE's bytes.
bool ExpectSame(Session& s, const Statement& st, std::string* error) {
  bool ok = true;
  const int timeout = Timeout(s, st, error, &ok);
  if (!ok) return false;
  const std::string path = Resolve(s, st.args[0]), reference = Resolve(s, st.args[1]);
  std::string want, have;
  if (!ReadWholeFile(reference, &want)) {
    *error = "cannot read " + reference;
    return false;
  }
  if (WaitUntil(timeout, [&] { return ReadWholeFile(path, &have) && have == want; })) return true;
  size_t same = 0;
  while (same < have.size() && same < want.size() && have[same] == want[same]) ++same;
  *error = path + " holds " + std::to_string(have.size()) + " bytes, " + reference + " " +
           std::to_string(want.size()) + "; the first " + std::to_string(same) + " agree";
  return false;
}

const Command kFileCommands[] = {
    {"empty_file", 1, 1, "", EmptyFile},
    {"expect_same", 2, 2, "timeout", ExpectSame},
};

}  // namespace

std::span<const Command> FileCommands() { return kFileCommands; }

}  // namespace kvd
