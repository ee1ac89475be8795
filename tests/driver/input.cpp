/*
 * Turns text, key names and mouse positions into INPUT records and injects them with SendInput.
 * TypeText and PressKey share PressWithModifiers, which wraps a key in its modifiers; KeyInput and
 * MouseInputAt only return a record, which the caller sends. Injected keys go to whatever window
 * is in the foreground and nothing here checks that, so Activate has to succeed first.
 */
#include "input.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "text.h"

namespace kvd {

namespace {

struct KeyName {
  const char* name;
  WORD vk;
};

constexpr KeyName kKeyNames[] = {
    {"ENTER", VK_RETURN}, {"RETURN", VK_RETURN}, {"TAB", VK_TAB},       {"ESC", VK_ESCAPE},
    {"ESCAPE", VK_ESCAPE}, {"SPACE", VK_SPACE},  {"BACK", VK_BACK},     {"BACKSPACE", VK_BACK},
    {"DEL", VK_DELETE},    {"DELETE", VK_DELETE}, {"INS", VK_INSERT},   {"INSERT", VK_INSERT},
    {"HOME", VK_HOME},     {"END", VK_END},       {"PGUP", VK_PRIOR},   {"PGDN", VK_NEXT},
    {"LEFT", VK_LEFT},     {"RIGHT", VK_RIGHT},   {"UP", VK_UP},        {"DOWN", VK_DOWN},
    {"PAUSE", VK_PAUSE},   {"CANCEL", VK_CANCEL},
};

constexpr DWORD kActivateTimeoutMs = 2000;

INPUT KeyEvent(WORD vk, bool up) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return in;
}

// With KEYEVENTF_UNICODE the scan code field carries the character and the virtual key must stay
// 0.
INPUT CharEvent(wchar_t c, bool up) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wScan = c;
  in.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
  return in;
}

// One call for the whole list keeps other input from slipping in between its events. The list is
// emptied so that the caller can fill it again.
void Send(std::vector<INPUT>& events) {
  if (!events.empty()) SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
  events.clear();
}

// Modifier bits as VkKeyScan reports them: 1 shift, 2 ctrl, 4 alt.
void PressWithModifiers(WORD vk, int modifiers, std::vector<INPUT>& events) {
  // The order follows the bits, and releasing runs backwards: modifiers 3 gives shift down, ctrl
  // down, key down, key up, ctrl up, shift up.
  const WORD mods[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
  for (int i = 0; i < 3; ++i)
    if (modifiers & (1 << i)) events.push_back(KeyEvent(mods[i], false));
  events.push_back(KeyEvent(vk, false));
  events.push_back(KeyEvent(vk, true));
  for (int i = 2; i >= 0; --i)
    if (modifiers & (1 << i)) events.push_back(KeyEvent(mods[i], true));
}

// Only s is converted to upper case, so the prefix must be given in upper case.
bool StartsWithNoCase(const std::string& s, const char* prefix, size_t* length) {
  size_t n = 0;
  while (prefix[n]) {
    if (n >= s.size() || std::toupper(static_cast<unsigned char>(s[n])) != prefix[n]) return false;
    ++n;
  }
  *length = n;
  return true;
}

bool KeyCode(const std::string& name, WORD* vk) {
  std::string upper;
  for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const KeyName& k : kKeyNames)
    if (upper == k.name) {
      *vk = k.vk;
      return true;
    }
  // The virtual keys of letters and digits equal their upper-case ASCII codes.
  if (upper.size() == 1 && std::isalnum(static_cast<unsigned char>(upper[0]))) {
    *vk = static_cast<WORD>(upper[0]);
    return true;
  }
  if (upper.size() >= 2 && upper[0] == 'F') {
    // "F5" gives VK_F1 + 4. A number outside 1 to 24 falls through and ends as an unknown key.
    int n = std::atoi(upper.c_str() + 1);
    if (n >= 1 && n <= 24) {
      *vk = static_cast<WORD>(VK_F1 + n - 1);
      return true;
    }
  }
  if (upper.rfind("VK=", 0) == 0) {
    // Base 0 also accepts hexadecimal: "vk=0x41" is 65, the A key.
    long v = std::strtol(upper.c_str() + 3, nullptr, 0);
    if (v > 0 && v < 256) {
      *vk = static_cast<WORD>(v);
      return true;
    }
  }
  return false;
}

}  // namespace

bool Activate(HWND w) {
  if (GetForegroundWindow() == w) return true;
  SetForegroundWindow(w);
  DWORD start = GetTickCount();
  // The switch may take effect only after SetForegroundWindow has returned, so the result is
  // polled.
  while (GetForegroundWindow() != w) {
    if (GetTickCount() - start > kActivateTimeoutMs) return false;
    Sleep(10);
  }
  return true;
}

void TypeText(const std::string& text, int paceMs) {
  std::vector<INPUT> events;
  for (wchar_t c : Cp1252ToWide(text)) {
    // Keys of the layout only for ASCII: for other letters Wine offers the key of the
    // letter without its accent.
    SHORT scan = c >= 0x20 && c < 0x7F ? VkKeyScanW(c) : -1;
    if (c == L'\r' || c == L'\n') {
      PressWithModifiers(VK_RETURN, 0, events);
    } else if (c == L'\t') {
      PressWithModifiers(VK_TAB, 0, events);
    } else if (scan != -1) {
      // The low byte is the virtual key, the high byte the modifiers. On a US layout "A" gives
      // 0x0141: key 0x41 with shift.
      PressWithModifiers(LOBYTE(scan), HIBYTE(scan) & 7, events);
    } else {
      events.push_back(CharEvent(c, false));
      events.push_back(CharEvent(c, true));
    }
    // Sent character by character so that the pace falls between them.
    Send(events);
    if (paceMs > 0) Sleep(static_cast<DWORD>(paceMs));
  }
}

bool ParseKeyName(const std::string& keyName, WORD* vk, int* modifiers, std::string* error) {
  static const struct {
    const char* prefix;
    int bit;
  } kPrefixes[] = {{"SHIFT+", 1}, {"CTRL+", 2}, {"ALT+", 4}};
  std::string rest = keyName;
  *modifiers = 0;
  // Repeats until a round strips nothing, so prefixes may come in any order. "alt+ctrl+C" loses
  // alt+ in the first round and ctrl+ in the second, leaving "C" with modifiers 6.
  for (bool more = true; more;) {
    more = false;
    for (const auto& p : kPrefixes) {
      size_t n = 0;
      if (StartsWithNoCase(rest, p.prefix, &n)) {
        *modifiers |= p.bit;
        rest = rest.substr(n);
        more = true;
      }
    }
  }
  if (KeyCode(rest, vk)) return true;
  *error = "unknown key " + keyName;
  return false;
}

bool PressKey(const std::string& keyName, std::string* error) {
  WORD vk = 0;
  int modifiers = 0;
  if (!ParseKeyName(keyName, &vk, &modifiers, error)) return false;
  std::vector<INPUT> events;
  PressWithModifiers(vk, modifiers, events);
  Send(events);
  return true;
}

INPUT KeyInput(WORD vk, bool up) { return KeyEvent(vk, up); }

INPUT MouseInputAt(HWND w, int x, int y, DWORD flag) {
  POINT p{x, y};
  ClientToScreen(w, &p);
  SetCursorPos(p.x, p.y);
  // Every event carries the position itself: a cursor moved only by SetCursorPos may be
  // moved back by a late pointer event of the display before the button arrives.
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  INPUT in = {};
  in.type = INPUT_MOUSE;
  // Absolute positions divide the primary screen into 65536 steps each way. The added half pixel
  // aims at the pixel's middle, so rounding cannot hit its neighbour: at width 1024 a pixel is 64
  // steps, and x = 100 gives 6400 + 32 = 6432.
  in.mi.dx = MulDiv(p.x, 65536, width) + 32768 / width;
  in.mi.dy = MulDiv(p.y, 65536, height) + 32768 / height;
  in.mi.dwFlags = flag | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return in;
}

void Click(HWND w, int x, int y, bool right, bool twice) {
  std::vector<INPUT> events;
  // A double click is down, up, down, up in a single Send, so no delay of the driver can separate
  // the two clicks.
  for (int n = 0; n < (twice ? 2 : 1); ++n)
    for (DWORD flag : {right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN,
                       right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP})
      events.push_back(MouseInputAt(w, x, y, flag));
  Send(events);
}

}  // namespace kvd
