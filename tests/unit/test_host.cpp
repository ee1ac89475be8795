#include "test_host.h"

#include "core/runtime.h"

namespace kv {

namespace test {

HostLog& Host() {
  static HostLog log;
  return log;
}

void ResetHost() { Host() = HostLog{}; }

}  // namespace test

BoxAnswer HostMessageBox(Runtime&, const BoxRequest& box) {
  test::HostLog& h = test::Host();
  h.boxes.push_back(box);
  if (h.answers.empty()) return BoxAnswer::Ok;
  BoxAnswer a = h.answers.front();
  h.answers.pop_front();
  return a;
}

void HostProcessPendingMessages(Runtime&) { ++test::Host().pumps; }
void HostShowCursor(Runtime&) {}
void HostRepaintMainWindow(Runtime&) {}

bool HostOpenFileDialog(Runtime&, const char*, const std::string&, std::string* path) {
  test::HostLog& h = test::Host();
  if (h.dialogPaths.empty()) return false;
  *path = h.dialogPaths.front();
  h.dialogPaths.erase(h.dialogPaths.begin());
  return true;
}

std::string HostModulePath(Runtime&) { return test::Host().modulePath; }
void HostEndOfRun(Runtime&) { ++test::Host().endOfRuns; }

}  // namespace kv
