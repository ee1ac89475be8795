// What the window procedures record for the program to observe: keys, mouse, menu
// choices, control commands, the timer, and the 64-key buffer the console reads.
#pragma once
#include <cstdint>

namespace kv {

struct Runtime;

class KeyBuffer {
 public:
  static constexpr int kCapacity = 64;
  int count() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Appends a code; a full buffer drops it.
  void push(uint8_t key);
  // Removes and returns the oldest code (0 when empty).
  uint8_t pop();
  void clear() { count_ = 0; }

 private:
  uint8_t keys_[kCapacity] = {};
  int16_t count_ = 0;
};

struct EventState {
  KeyBuffer keyBuffer;
  uint8_t lastChar = 0;
  uint8_t lastVirtualKey = 0;
  uint8_t waitKey = 0;
  uint16_t mouseX = 0, mouseY = 0;
  bool leftDown = false, rightDown = false;
  bool childLeftClick = false, childRightClick = false;
  // A button went down since a mouse wait began (it may be up again by the wait's test).
  bool buttonWentDown = false;
  int16_t menuValue = 0;
  uintptr_t focusWindow = 0;
  bool hasFocus = false;
  bool timerActive = false;
  uintptr_t timerWindow = 0;
  bool timerFired = false;
  bool helpWatch = false, helpPressed = false;
  bool inputSeen = false;
  uintptr_t partnerWindow = 0;
  int32_t lastWaitMessage = 0;
  // Ctrl+C or Ctrl+Break was recorded while breaks are enabled: the next message pass
  // stops the program (window procedures cannot unwind through the window manager).
  bool stopRequested = false;
};

// Synthetic key codes, recorded like typed characters.
enum SyntheticKey : uint8_t {
  kKeyNotification = 1,
  kKeyCancel = 2,
  kKeyResized = 4,
  kKeyHelp = 5,
  kKeyEnter = 13,
  kKeyControlEvent = 255,
};

// Message numbers the recording operations tell apart (the window manager's values).
enum MouseMessage : uint32_t {
  kMsgMouseMove = 0x0200,
  kMsgLeftButtonDown = 0x0201,
  kMsgLeftButtonUp = 0x0202,
  kMsgRightButtonDown = 0x0204,
  kMsgRightButtonUp = 0x0205,
};

inline constexpr int16_t kBuiltInMenuItem = 32767;  // the "\xA9" item of the menu "LEER"
inline constexpr int16_t kBuiltInMenuValue = 255;

// Every change of the menu value goes through here, so that the interpreter loop sees it.
void SetMenuValue(Runtime& rt, int16_t value);
void RecordChar(Runtime& rt, uint32_t c);
void RecordVirtualKey(Runtime& rt, uint32_t key);
// A menu choice (lParam 0) or a control's command.
void RecordCommand(Runtime& rt, uintptr_t wParam, intptr_t lParam);
void RecordTimer(Runtime& rt, uintptr_t id);
// Mouse position from lParam, and the button flags; the caller has already given the
// focus to `window` for button messages.
void RecordMouse(Runtime& rt, uint32_t message, uintptr_t window, intptr_t lParam);
bool IsMouseButtonMessage(uint32_t message);
// WM_PARENTNOTIFY as the main window records it (event = low word of wParam).
void RecordChildClick(Runtime& rt, uint32_t event, intptr_t lParam);
// The dialog-style windows' way: the left button only moves the position, and only when
// the caller found a focused static control; the right button is a right click.
void RecordDialogChildClick(Runtime& rt, uint32_t event, intptr_t lParam, bool focusedIsStatic);
void PartnerMessage(Runtime& rt, uintptr_t wParam);
// The end of every key wait: typed-ahead keys are discarded and Ctrl+Z ends typed lines.
void EndOfWait(Runtime& rt);

}  // namespace kv
