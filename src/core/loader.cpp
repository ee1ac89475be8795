/*
 * Settles which program file to run, reads it into rt.program and turns a failure into a message
 * box and the end of the run. FindProgram and ReadProgram report through LoadOutcome; LoadProgram
 * shows the message and throws. Reading starts only when FindProgram succeeded.
 */
#include "core/loader.h"

#include <memory>

#include "core/host.h"
#include "core/messages.h"
#include "core/runtime.h"

namespace kv {

namespace {

constexpr char kFilter[] = "Kelvos-Code (*.kvc)|*.KVC|All (*.*)|*.*";
constexpr char kBoxCaption[] = "K E L V O S \xB2";

LoadOutcome Fail(int message, int exitCode, std::string extra = {}) { return {message, std::move(extra), exitCode}; }

// The casts keep bytes from 0x80 up, which a signed char would make negative and so trim.
std::string TrimControl(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<uint8_t>(s[b]) <= 32) ++b;
  while (e > b && static_cast<uint8_t>(s[e - 1]) <= 32) --e;
  return s.substr(b, e - b);
}

}  // namespace

LoadOutcome FindProgram(Runtime& rt, ProgramLocation* where) {
  const bool hasArgument = !rt.arguments.empty();
  if (!(hasArgument && IsProgramFile(rt.arguments[0]))) {
    std::string self = HostModulePath(rt);
    // Offset 0 means no appended program, and the search goes on.
    if (uint32_t offset = AppendedProgramOffset(self)) {
      *where = {self, offset};
      return {};
    }
    if (!hasArgument) {
      std::string chosen;
      std::string caption = std::string("KELVOS\xB2-") + std::string(MessageText(kMsgOpenCaption));
      if (!HostOpenFileDialog(rt, kFilter, caption, &chosen)) return Fail(kMsgUsage, 2);
      *where = {TrimControl(chosen), 0};
      return {};
    }
  }
  // An argument that failed the check above is still taken, so opening or reading it reports the
  // error. TEST becomes TEST.KVC.
  std::string name = rt.arguments[0];
  if (name.find('.') == std::string::npos) name += ".KVC";
  *where = {name, 0};
  return {};
}

void LoadProgram(Runtime& rt) {
  ProgramLocation where;
  LoadOutcome outcome = FindProgram(rt, &where);
  if (outcome.ok()) {
    sys::FileSource file;
    if (!file.open(where.path))
      outcome = Fail(kMsgFileNotFound, 2, where.path);
    else {
      auto buffered = std::make_unique<sys::BufferedSource>(file);
      outcome = ReadProgram(*buffered, where.headerOffset, rt.program);
    }
  }
  if (outcome.ok()) return;
  std::string body = std::string(MessageText(outcome.message)) + outcome.extra;
  HostMessageBox(rt, {kBoxCaption, body, BoxIcon::Error, BoxButtons::Ok, false});
  // RunProgram catches this and still performs the end-of-run steps.
  throw RunEnd{outcome.exitCode};
}

}  // namespace kv
