// Keys and mouse buttons held down: `key KEY... hold=MS` (dispatched from `key`), and
// `mouse_down` / `mouse_up`, which press and release a button in two statements, so
// that a script can act while it is held.
#include "command_table.h"
#include "hold_input.h"
#include "input.h"

namespace kvd {

namespace {

bool RightButton(const Statement& st, bool* right, std::string* error) {
  auto button = st.options.find("button");
  *right = button != st.options.end() && button->second == "right";
  if (button == st.options.end() || *right || button->second == "left") return true;
  *error = "button= is left or right";
  return false;
}

// mouse_down X Y [button=left|right] and mouse_up X Y [button=left|right]
bool MoveButton(Session& s, const Statement& st, bool down, std::string* error) {
  long x = 0, y = 0;
  bool right = false;
  if (!ParseNumber(st.args[0], &x) || !ParseNumber(st.args[1], &y)) {
    *error = "X Y needed";
    return false;
  }
  if (!RightButton(st, &right, error) || !NeedWindow(s, error)) return false;
  const DWORD flag = right ? (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP)
                           : (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
  INPUT in = MouseInputAt(s.window, static_cast<int>(x), static_cast<int>(y), flag);
  SendInput(1, &in, sizeof in);
  Settle(s);
  return true;
}

bool MouseDown(Session& s, const Statement& st, std::string* error) { return MoveButton(s, st, true, error); }
bool MouseUp(Session& s, const Statement& st, std::string* error) { return MoveButton(s, st, false, error); }

const Command kHoldCommands[] = {
    {"mouse_down", 2, 2, "button", MouseDown},
    {"mouse_up", 2, 2, "button", MouseUp},
};

void SendModifiers(int modifiers, bool up) {
  const WORD mods[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
  for (int i = 0; i < 3; ++i) {
    const int bit = up ? 2 - i : i;  // released in the opposite order
    if (!(modifiers & (1 << bit))) continue;
    INPUT in = KeyInput(mods[bit], up);
    SendInput(1, &in, sizeof in);
  }
}

}  // namespace

bool HoldKeys(const Statement& st, std::string* error) {
  long holdMs = 0;
  if (!NumberOption(st, "hold", 0, &holdMs, error)) return false;
  for (const std::string& name : st.args) {
    WORD vk = 0;
    int modifiers = 0;
    if (!ParseKeyName(name, &vk, &modifiers, error)) return false;
    SendModifiers(modifiers, false);
    INPUT down = KeyInput(vk, false), up = KeyInput(vk, true);
    SendInput(1, &down, sizeof down);
    Sleep(static_cast<DWORD>(holdMs));
    SendInput(1, &up, sizeof up);
    SendModifiers(modifiers, true);
  }
  return true;
}

std::span<const Command> HoldCommands() { return kHoldCommands; }

}  // namespace kvd
