// @SENDKEYS and @SENDKEY: key strokes synthesised as if typed, for the runtime's own
// controls and for other programs' windows.
#include "core/tokens.h"
#include "lang/function_results.h"
#include "ui/model/key_sequence.h"
#include "ui/model/value_handlers.h"
#include "ui/window_operands.h"

namespace kv {

namespace {

constexpr BYTE kAltScanCode = 1;
constexpr DWORD kForegroundWaitMs = 1000;
constexpr UINT kWindows1252 = 1252;

bool OfThisProcess(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process == GetCurrentProcessId();
}

// The window is in the foreground and its program has taken the activation: its thread
// has an active window, so that keys arriving now have a window to go to.
bool TakesKeys(HWND window) {
  if (GetForegroundWindow() != window) return false;
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && info.hwndActive == window;
}

// Activation reaches only the runtime's own windows; another program's window is brought
// to the foreground instead, and the keys wait until it is there (or a second has passed),
// so that they do not land in the runtime's own window.
void Activate(HWND window) {
  if (!window || OfThisProcess(window)) {
    SetActiveWindow(window);
    return;
  }
  SetForegroundWindow(window);
  const DWORD start = GetTickCount();
  while (!TakesKeys(window) && IsWindow(window) && GetTickCount() - start < kForegroundWaitMs) Sleep(10);
}

void KeyEvent(BYTE vk, bool up) {
  const BYTE scan = vk == VK_MENU ? kAltScanCode : static_cast<BYTE>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  keybd_event(vk, scan, up ? KEYEVENTF_KEYUP : 0, 0);
}

void PressAndRelease(BYTE vk) {
  KeyEvent(vk, false);
  KeyEvent(vk, true);
}

wchar_t Wide(uint8_t character) {
  wchar_t wide = 0;
  const char narrow = static_cast<char>(character);
  MultiByteToWideChar(kWindows1252, 0, &narrow, 1, &wide, 1);
  return wide;
}

// A character the keyboard layout has no key for goes out as that character.
void TypeCharacter(uint8_t character) {
  const wchar_t wide = Wide(character);
  INPUT events[2] = {};
  for (int i = 0; i < 2; ++i) {
    events[i].type = INPUT_KEYBOARD;
    events[i].ki.wScan = wide;
    events[i].ki.dwFlags = KEYEVENTF_UNICODE | (i ? KEYEVENTF_KEYUP : 0);
  }
  SendInput(2, events, sizeof(INPUT));
}

void Modifiers(const KeyStroke& k, bool up) {
  if (k.alt) KeyEvent(VK_MENU, up);
  if (k.shift) KeyEvent(VK_SHIFT, up);
  if (k.ctrl) KeyEvent(VK_CONTROL, up);
}

// The first enabled edit control of a window.
HWND FirstEnabledEdit(HWND window) {
  for (HWND edit = FindWindowExA(window, nullptr, "Edit", nullptr); edit;
       edit = FindWindowExA(window, edit, "Edit", nullptr))
    if (IsWindowEnabled(edit)) return edit;
  return nullptr;
}

// The keys go to the focus; without one to the active window's first enabled edit
// control, or else to the active window itself.
HWND KeyTarget() {
  if (HWND focus = GetFocus()) return focus;
  HWND active = GetActiveWindow();
  if (HWND edit = FirstEnabledEdit(active)) return edit;
  return active;
}

void SendStroke(Runtime& rt, const KeyStroke& k) {
  SetActiveWindow(KeyTarget());
  for (int n = 0; n < k.count; ++n) {
    Modifiers(k, false);
    if (k.virtualKey)
      PressAndRelease(k.virtualKey);
    else
      TypeCharacter(k.character);
    Modifiers(k, true);
    ProcessPendingMessages(rt);
  }
}

// The layout's key for a character, or -1 when no key types it. Some layouts offer the
// key of the plain letter for a letter with an accent (Wine does for "\xE4"): a key counts
// only when, with its shift state, it types the character itself.
int16_t LayoutKey(uint8_t character) {
  const SHORT scanned = VkKeyScanA(static_cast<char>(character));
  if (scanned == -1 || character < 0x80) return scanned;
  BYTE state[256] = {};
  if (scanned & 0x100) state[VK_SHIFT] = 0x80;
  if (scanned & 0x200) state[VK_CONTROL] = 0x80;
  if (scanned & 0x400) state[VK_MENU] = 0x80;
  const UINT vk = LOBYTE(scanned);
  wchar_t typed[4] = {};
  const int n = ToUnicode(vk, MapVirtualKeyA(vk, MAPVK_VK_TO_VSC), state, typed, 4, 0);
  return n == 1 && typed[0] == Wide(character) ? scanned : -1;
}

// A window that has the focus already is not activated again.
HWND UnlessFocused(HWND window) { return window == GetFocus() ? nullptr : window; }

void SendKeysFunction(Runtime& rt) {
  HWND window = UnlessFocused(ReadWindow(rt, ','));
  const KString keys = TextArgument(rt, ')');
  if (window) Activate(window);
  KeySequence sequence;
  ReadKeySequence(keys.view(), LayoutKey, &sequence);
  for (int i = 0; i < sequence.count; ++i) SendStroke(rt, sequence.strokes[i]);
  ReturnInteger(rt, 1);
}

// @SENDKEY hwnd , virtual key: one press and release. It gives 1, as @SENDKEYS does.
void SendKeyFunction(Runtime& rt) {
  HWND window = UnlessFocused(ReadWindow(rt, ','));
  const BYTE vk = static_cast<BYTE>(ReadNumber(rt, ')'));
  Activate(window ? window : GetFocus());
  PressAndRelease(vk);
  ReturnInteger(rt, 1);
}

const FunctionEntry kSendKeyFunctions[] = {
    {Code(Fn::kSENDKEYS), SendKeysFunction},
    {Code(Fn::kSENDKEY), SendKeyFunction},
};

}  // namespace

void RegisterSendKeyValues(ValueTables& tables) { tables.functions.add(kSendKeyFunctions); }

}  // namespace kv
