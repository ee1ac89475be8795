// Statements about a window's frame: its rectangle, style bits and menu bar, the measures
// a program may report; the mouse pointer; keys for a window without keyboard input.
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "command_table.h"

namespace kvd {

namespace {

std::string Rect(const RECT& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
         std::to_string(r.bottom);
}

bool Numbers(const Statement& st, long* out) {
  for (size_t i = 0; i < st.args.size(); ++i)
    if (!ParseNumber(st.args[i], &out[i])) return false;
  return true;
}

// expect_rect LEFT TOP RIGHT BOTTOM: the window's outer rectangle in screen coordinates.
bool ExpectRect(Session& s, const Statement& st, std::string* error) {
  long want[4] = {};
  if (!Numbers(st, want)) {
    *error = "expect_rect LEFT TOP RIGHT BOTTOM";
    return false;
  }
  if (!NeedWindow(s, error)) return false;
  Settle(s);
  RECT r{};
  GetWindowRect(s.window, &r);
  if (r.left == want[0] && r.top == want[1] && r.right == want[2] && r.bottom == want[3]) return true;
  *error = "the rectangle is " + Rect(r) + ", expected " + Rect(RECT{want[0], want[1], want[2], want[3]});
  return false;
}

std::string Hex(unsigned long v) {
  char text[16];
  snprintf(text, sizeof text, "0x%08lX", v);
  return text;
}

// 32 bits, the highest one too (ParseNumber stops below it).
bool ParseBits(const std::string& text, unsigned long* value) {
  char* end = nullptr;
  *value = std::strtoul(text.c_str(), &end, 0);
  return !text.empty() && *end == '\0';
}

// expect_style MASK BITS [extended=1]: the style bits under MASK (of the extended style
// with extended=1) are BITS.
bool ExpectStyle(Session& s, const Statement& st, std::string* error) {
  unsigned long mask = 0, want = 0;
  long extended = 0;
  if (!ParseBits(st.args[0], &mask) || !ParseBits(st.args[1], &want)) {
    *error = "expect_style MASK BITS";
    return false;
  }
  if (!NumberOption(st, "extended", 0, &extended, error) || !NeedWindow(s, error)) return false;
  Settle(s);
  const unsigned long style = static_cast<unsigned long>(GetWindowLongW(s.window, extended ? GWL_EXSTYLE : GWL_STYLE));
  if ((style & mask) == want) return true;
  *error = std::string(extended ? "extended " : "") + "style " + Hex(style) + " has " + Hex(style & mask) +
           " under " + Hex(mask) + ", expected " + Hex(want);
  return false;
}

// expect_menu 0|1: the window has no menu bar (0) or one (1).
bool ExpectMenu(Session& s, const Statement& st, std::string* error) {
  long want = 0;
  if (!ParseNumber(st.args[0], &want) || (want != 0 && want != 1)) {
    *error = "expect_menu 0|1";
    return false;
  }
  if (!NeedWindow(s, error)) return false;
  const bool has = GetMenu(s.window) != nullptr;
  if (has == (want == 1)) return true;
  *error = has ? "the window has a menu bar" : "the window has no menu bar";
  return false;
}

// measure: sets WINDOW_LEFT, WINDOW_TOP, WINDOW_RIGHT, WINDOW_BOTTOM (the outer
// rectangle), CLIENT_WIDTH, CLIENT_HEIGHT (the client area) and SCREEN_WIDTH,
// SCREEN_HEIGHT (the display), as the driver sees them.
bool Measure(Session& s, const Statement&, std::string* error) {
  if (!NeedWindow(s, error)) return false;
  Settle(s);
  RECT outer{}, client{};
  GetWindowRect(s.window, &outer);
  GetClientRect(s.window, &client);
  HDC screen = GetDC(nullptr);
  const int width = GetDeviceCaps(screen, HORZRES), height = GetDeviceCaps(screen, VERTRES);
  ReleaseDC(nullptr, screen);
  const std::pair<const char*, long> values[] = {
      {"WINDOW_LEFT", outer.left},     {"WINDOW_TOP", outer.top},        {"WINDOW_RIGHT", outer.right},
      {"WINDOW_BOTTOM", outer.bottom}, {"CLIENT_WIDTH", client.right},   {"CLIENT_HEIGHT", client.bottom},
      {"SCREEN_WIDTH", width},         {"SCREEN_HEIGHT", height},
  };
  for (const auto& [name, value] : values) s.vars[name] = std::to_string(value);
  return true;
}

// expect_pointer shown|hidden: whether the system shows the mouse pointer.
bool ExpectPointer(Session& s, const Statement& st, std::string* error) {
  if (st.args[0] != "shown" && st.args[0] != "hidden") {
    *error = "expect_pointer shown|hidden";
    return false;
  }
  Settle(s);
  CURSORINFO info{};
  info.cbSize = sizeof info;
  if (!GetCursorInfo(&info)) {
    *error = "cannot read the pointer";
    return false;
  }
  const bool shown = (info.flags & CURSOR_SHOWING) != 0;
  if (shown == (st.args[0] == "shown")) return true;
  *error = std::string("the pointer is ") + (shown ? "shown" : "hidden");
  return false;
}

// post_key VK: posts a key press and release of the virtual key to the current window,
// for a window that takes no keyboard input (a minimized one).
bool PostKey(Session& s, const Statement& st, std::string* error) {
  long vk = 0;
  if (!ParseNumber(st.args[0], &vk) || vk <= 0 || vk > 0xFE) {
    *error = "post_key needs a virtual-key code 1-254";
    return false;
  }
  if (!NeedWindow(s, error)) return false;
  const UINT scan = MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC);
  PostMessageW(s.window, WM_KEYDOWN, static_cast<WPARAM>(vk), 1 | static_cast<LPARAM>(scan) << 16);
  PostMessageW(s.window, WM_KEYUP, static_cast<WPARAM>(vk), 1 | static_cast<LPARAM>(scan) << 16 | 0xC0000000);
  Settle(s);
  return true;
}

const Command kFrameCommands[] = {
    {"post_key", 1, 1, "", PostKey},
    {"expect_pointer", 1, 1, "", ExpectPointer},
    {"expect_rect", 4, 4, "", ExpectRect},
    {"expect_style", 2, 2, "extended", ExpectStyle},
    {"expect_menu", 1, 1, "", ExpectMenu},
    {"measure", 0, 0, "", Measure},
};

}  // namespace

std::span<const Command> FrameCommands() { return kFrameCommands; }

}  // namespace kvd
