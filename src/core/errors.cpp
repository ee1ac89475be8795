#include "core/errors.h"

#include <cstdio>
#include <string>

#include "core/host.h"
#include "core/messages.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"

namespace kv {

namespace {

constexpr int kLineWord = 801;
constexpr int kCancelled = 999;

// KString cuts the joined text at 255 bytes, so a long extra loses its end.
std::string Compose(int id, std::string_view extra) {
  KString text(MessageText(id));
  text.append(extra);
  return text.str();
}

}  // namespace

std::string ErrorBody(const Runtime& rt) {
  char number[16];
  std::snprintf(number, sizeof number, "%6d!", static_cast<int>(rt.interp.lineNo));
  return std::string(MessageText(kLineWord)) + number;
}

void FatalError(Runtime& rt, int id, std::string_view extra) {
  HostShowCursor(rt);
  rt.errors.state = 2;
  // Mode -1 returns to the caller, which must then leave its statement in a sound state itself.
  if (rt.errors.mode == -1) {
    rt.errors.lastError = id;
    return;
  }
  HostMessageBox(rt, {Compose(id, extra), ErrorBody(rt), BoxIcon::Error, BoxButtons::Ok, true});
  throw RunEnd{2};
}

void Warning(Runtime& rt, int id, std::string_view extra) {
  rt.errors.state = 1;
  if (rt.errors.mode == 2) {
    FatalError(rt, id, extra);
    return;  // not reached: mode 2 is never -1
  }
  // Modes other than 1 and 2 show nothing and just record the id.
  if (rt.errors.mode == 1) {
    BoxAnswer answer =
        HostMessageBox(rt, {Compose(id, extra), ErrorBody(rt), BoxIcon::Warning, BoxButtons::OkCancel, true});
    // The mode is 1 here, so this call throws and the id below is not stored.
    if (answer == BoxAnswer::Cancel) FatalError(rt, kCancelled);
    HostRepaintMainWindow(rt);
  }
  rt.errors.lastError = id;
}

}  // namespace kv

namespace kv {

namespace {

// ERRORMODE n: -2 switches message processing between lines off and keeps the mode;
// any other value switches it back on and becomes the error mode.
void ErrorModeStatement(Runtime& rt) {
  int32_t n = ReadInt(rt, ' ');
  if (n == -2) {
    rt.interp.setNoPump(true);
  } else {
    rt.interp.setNoPump(false);
    rt.errors.mode = n;
  }
  rt.interp.handled = true;
}

const CommandEntry kErrorCommands[] = {
    {static_cast<uint8_t>(Cmd::kERRORMODE), ErrorModeStatement},
};

}  // namespace

void RegisterErrorCommands(CommandTable& table) { table.add(kErrorCommands); }

}  // namespace kv
