// Statements that type and click into the current window.
#include "command_table.h"
#include "hold_input.h"
#include "input.h"

namespace kvd {

namespace {

constexpr int kMany = 99;

bool Focus(Session& s, std::string* error) {
  if (!NeedWindow(s, error)) return false;
  if (Activate(s.window)) return true;
  *error = "the window does not come to the foreground";
  return false;
}

// type TEXT [pace=MS]: a pace lets the program take each character before the next
// comes, as it would from a person (without one, a long text outruns a small key buffer).
bool Type(Session& s, const Statement& st, std::string* error) {
  long pace = 0;
  if (!NumberOption(st, "pace", 0, &pace, error) || !Focus(s, error)) return false;
  TypeText(st.args[0], static_cast<int>(pace));
  Settle(s);
  return true;
}

// key KEY... [hold=MS]: each key pressed and released in turn (held MS milliseconds).
bool Key(Session& s, const Statement& st, std::string* error) {
  if (!Focus(s, error)) return false;
  if (st.options.count("hold")) {
    if (!HoldKeys(st, error)) return false;
    Settle(s);
    return true;
  }
  for (const std::string& k : st.args)
    if (!PressKey(k, error)) return false;
  Settle(s);
  return true;
}

// click X Y [button=left|right] [count=1|2]
bool ClickAt(Session& s, const Statement& st, std::string* error) {
  long x = 0, y = 0, count = 1;
  if (!ParseNumber(st.args[0], &x) || !ParseNumber(st.args[1], &y)) {
    *error = "click X Y";
    return false;
  }
  auto button = st.options.find("button");
  bool right = button != st.options.end() && button->second == "right";
  if (button != st.options.end() && !right && button->second != "left") {
    *error = "button= is left or right";
    return false;
  }
  if (!NumberOption(st, "count", 1, &count, error) || !Focus(s, error)) return false;
  Click(s.window, static_cast<int>(x), static_cast<int>(y), right, count == 2);
  Settle(s);
  return true;
}

const Command kInputCommands[] = {
    {"type", 1, 1, "pace", Type},
    {"key", 1, kMany, "hold", Key},
    {"click", 2, 2, "button count", ClickAt},
};

}  // namespace

std::span<const Command> InputCommands() { return kInputCommands; }

}  // namespace kvd
