#include "ui/model/events.h"

#include <cstring>

#include "core/runtime.h"

namespace kv {

namespace {

constexpr uint32_t kCtrlC = 3;
constexpr uint32_t kVirtualKeyCancel = 3;  // Ctrl+Break

uint16_t LowWord(intptr_t v) { return static_cast<uint16_t>(static_cast<uintptr_t>(v) & 0xFFFF); }
uint16_t HighWord(intptr_t v) { return static_cast<uint16_t>((static_cast<uintptr_t>(v) >> 16) & 0xFFFF); }

void TakePosition(EventState& e, intptr_t lParam) {
  e.mouseX = LowWord(lParam);
  e.mouseY = HighWord(lParam);
}

}  // namespace

void KeyBuffer::push(uint8_t key) {
  if (count_ < kCapacity) keys_[count_++] = key;
}

uint8_t KeyBuffer::pop() {
  if (count_ == 0) return 0;
  uint8_t key = keys_[0];
  // The count drops first, so with three keys exactly the two behind the first move down; the
  // ranges overlap, which memmove allows.
  std::memmove(keys_, keys_ + 1, static_cast<size_t>(--count_));
  return key;
}

void RecordChar(Runtime& rt, uint32_t c) {
  EventState& e = rt.events;
  if (c == kCtrlC && rt.window.breakEnabled) {
    e.stopRequested = true;
    return;
  }
  // Code 0 is stored as 1, because pop returns 0 for an empty buffer.
  e.lastChar = c == 0 ? 1 : static_cast<uint8_t>(c);
  // The next recorded character that is not the help key clears the flag again.
  e.helpPressed = c == kKeyHelp && e.helpWatch;
  e.keyBuffer.push(e.lastChar);
}

void RecordVirtualKey(Runtime& rt, uint32_t key) {
  if (key == kVirtualKeyCancel && rt.window.breakEnabled) {
    rt.events.stopRequested = true;
    return;
  }
  rt.events.lastVirtualKey = static_cast<uint8_t>(key & 0xFF);
}

void SetMenuValue(Runtime& rt, int16_t value) {
  rt.events.menuValue = value;
  rt.interp.markMenuValueSet();
}

void RecordCommand(Runtime& rt, uintptr_t wParam, intptr_t lParam) {
  EventState& e = rt.events;
  e.focusWindow = static_cast<uintptr_t>(lParam);
  int16_t id = static_cast<int16_t>(wParam & 0xFFFF);
  if (lParam != 0) {
    SetMenuValue(rt, static_cast<int16_t>(-id));
    return;
  }
  e.mouseX = e.mouseY = 0;
  e.leftDown = e.rightDown = false;
  SetMenuValue(rt, id == kBuiltInMenuItem ? kBuiltInMenuValue : id);
}

void RecordTimer(Runtime& rt, uintptr_t id) {
  if (id == 1) rt.events.timerFired = true;
}

bool IsMouseButtonMessage(uint32_t message) {
  return message == kMsgLeftButtonDown || message == kMsgLeftButtonUp || message == kMsgRightButtonDown ||
         message == kMsgRightButtonUp;
}

void RecordMouse(Runtime& rt, uint32_t message, uintptr_t window, intptr_t lParam) {
  EventState& e = rt.events;
  TakePosition(e, lParam);
  switch (message) {
    case kMsgLeftButtonDown:
      e.leftDown = true;
      e.rightDown = false;
      e.buttonWentDown = true;
      break;
    case kMsgLeftButtonUp:
      e.leftDown = false;
      break;
    case kMsgRightButtonDown:
      e.rightDown = true;
      e.leftDown = false;
      e.buttonWentDown = true;
      break;
    case kMsgRightButtonUp:
      e.rightDown = false;
      break;
    default:
      // Returning here also keeps a mere move from changing focusWindow.
      return;  // a move changes only the position
  }
  e.focusWindow = window;
}

void RecordChildClick(Runtime& rt, uint32_t event, intptr_t lParam) {
  EventState& e = rt.events;
  if (event == kMsgLeftButtonDown) {
    e.childLeftClick = true;
    e.childRightClick = false;
    TakePosition(e, lParam);
  } else if (event == kMsgRightButtonDown) {
    e.childRightClick = true;
    e.childLeftClick = false;
    TakePosition(e, lParam);
  }
}

void RecordDialogChildClick(Runtime& rt, uint32_t event, intptr_t lParam, bool focusedIsStatic) {
  EventState& e = rt.events;
  if (event == kMsgLeftButtonDown) {
    // Unlike in RecordChildClick, the click flags stay as they were.
    if (focusedIsStatic) TakePosition(e, lParam);
  } else if (event == kMsgRightButtonDown) {
    e.childRightClick = true;
    e.childLeftClick = false;
    TakePosition(e, lParam);
  }
}

void PartnerMessage(Runtime& rt, uintptr_t wParam) { rt.events.partnerWindow = wParam; }

void EndOfWait(Runtime& rt) {
  rt.events.keyBuffer.clear();
  rt.console.checkEOF = true;
}

}  // namespace kv
