// The host seam for native tests: records message boxes and answers them as told.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "core/host.h"

namespace kv::test {

struct HostLog {
  std::vector<BoxRequest> boxes;          // every message box shown, in order
  std::deque<BoxAnswer> answers;          // answers to give; Ok when empty
  std::vector<std::string> dialogPaths;   // paths the open dialog returns; cancelled when empty
  std::string modulePath = "kelvrun.exe";
  int pumps = 0;
  int endOfRuns = 0;
};

// The log of the running test; reset by ResetHost().
HostLog& Host();
void ResetHost();

}  // namespace kv::test
