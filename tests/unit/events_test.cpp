/*
 * Checks the model side of window handling without a real window: each test feeds raw message
 * parameters to a function and inspects the plain state it leaves. The Record functions write to
 * the events of a Runtime, which keep their values from call to call, so several tests use a
 * second Runtime where a flag set earlier would hide the result. The window style, scroll bar and
 * colour tests check conversions from numbers.
 */
#include <gtest/gtest.h>

#include "core/runtime.h"
#include "ui/model/drawing_state.h"
#include "ui/model/events.h"
#include "ui/model/scroll_bar.h"
#include "ui/model/window_state.h"

namespace kv {

TEST(RecordChar, KeepsTheLastCharacterAndBuffersUpTo64) {
  Runtime rt;
  RecordChar(rt, 0);
  EXPECT_EQ(rt.events.lastChar, 1);  // code 0 is recorded as 1
  // The 1 recorded above already takes one of the 64 places, so 63 of these 70 letters fit and the
  // last 7 are dropped.
  for (int i = 0; i < 70; ++i) RecordChar(rt, 'a' + i % 26);
  EXPECT_EQ(rt.events.keyBuffer.count(), 64);    // the rest were dropped
  EXPECT_EQ(rt.events.lastChar, 'a' + 69 % 26);  // but lastChar follows every key
  EXPECT_EQ(rt.events.keyBuffer.pop(), 1);       // oldest first
  EXPECT_EQ(rt.events.keyBuffer.pop(), 'a');
  // The end of a wait empties the buffer. A pop then gives 0, which cannot be mistaken for a typed
  // code 0, since that is stored as 1.
  EndOfWait(rt);
  EXPECT_TRUE(rt.events.keyBuffer.empty());
  EXPECT_EQ(rt.events.keyBuffer.pop(), 0);
  EXPECT_TRUE(rt.console.checkEOF);
}

TEST(RecordChar, HelpKeyCountsOnlyWhileWatched) {
  Runtime rt;
  RecordChar(rt, kKeyHelp);
  EXPECT_FALSE(rt.events.helpPressed);
  rt.events.helpWatch = true;
  RecordChar(rt, kKeyHelp);
  EXPECT_TRUE(rt.events.helpPressed);
  // The flag follows the latest character, so another key clears it even while the watch is on.
  RecordChar(rt, 'x');
  EXPECT_FALSE(rt.events.helpPressed);
}

TEST(Breaks, CtrlCAndCtrlBreakRequestAStopOnlyWhileEnabled) {
  Runtime rt;
  // Just the low 8 bits are kept: 0x141 becomes 0x41.
  RecordVirtualKey(rt, 0x141);
  EXPECT_EQ(rt.events.lastVirtualKey, 0x41);
  RecordChar(rt, 3);
  EXPECT_TRUE(rt.events.stopRequested);
  // A Ctrl+C that requests a stop is not buffered as input.
  EXPECT_TRUE(rt.events.keyBuffer.empty());

  Runtime breakKey;
  RecordVirtualKey(breakKey, 3);
  EXPECT_TRUE(breakKey.events.stopRequested);

  Runtime off;
  off.window.breakEnabled = false;
  RecordChar(off, 3);
  RecordVirtualKey(off, 3);
  EXPECT_FALSE(off.events.stopRequested);
  EXPECT_EQ(off.events.lastChar, 3);
  EXPECT_EQ(off.events.lastVirtualKey, 3);
}

TEST(RecordCommand, MenuChoicesAndControls) {
  struct Case {
    uintptr_t wParam;
    intptr_t lParam;
    // The low word of wParam read as signed 16 bits: 0xF060 is 61536, and 61536 - 65536 = -4000;
    // 0x00011000 loses its high word and leaves 0x1000.
    int16_t menuValue;
  } cases[] = {
      {101, 0, 101},
      {32767, 0, 255},      // the built-in item
      {0xF060, 0, -4000},   // a system command turned into a menu choice
      {0x00011000, 0, 0x1000},
      {1005, 0x1234, -1005},  // a control: its negated identifier
  };
  for (const Case& c : cases) {
    Runtime rt;
    // Set beforehand so that clearing by a menu choice, and keeping by a control, can both be
    // seen.
    rt.events.leftDown = true;
    rt.events.mouseX = 9;
    RecordCommand(rt, c.wParam, c.lParam);
    EXPECT_EQ(rt.events.menuValue, c.menuValue);
    EXPECT_EQ(rt.events.focusWindow, static_cast<uintptr_t>(c.lParam));
    EXPECT_EQ(rt.events.leftDown, c.lParam != 0);  // a menu choice clears the mouse state
    EXPECT_EQ(rt.events.mouseX, c.lParam != 0 ? 9 : 0);
  }
}

TEST(RecordMouse, ButtonsExcludeEachOther) {
  Runtime rt;
  const intptr_t at = (20 << 16) | 10;
  RecordMouse(rt, kMsgMouseMove, 7, at);
  EXPECT_EQ(rt.events.mouseX, 10);
  EXPECT_EQ(rt.events.mouseY, 20);
  EXPECT_EQ(rt.events.focusWindow, 0u);  // a move does not touch the focus note
  RecordMouse(rt, kMsgLeftButtonDown, 7, at);
  EXPECT_TRUE(rt.events.leftDown);
  EXPECT_EQ(rt.events.focusWindow, 7u);
  RecordMouse(rt, kMsgRightButtonDown, 7, at);
  EXPECT_TRUE(rt.events.rightDown);
  EXPECT_FALSE(rt.events.leftDown);
  RecordMouse(rt, kMsgRightButtonUp, 7, at);
  EXPECT_FALSE(rt.events.rightDown);

  RecordChildClick(rt, kMsgRightButtonDown, (5 << 16) | 6);
  EXPECT_TRUE(rt.events.childRightClick);
  EXPECT_EQ(rt.events.mouseX, 6);
  RecordChildClick(rt, kMsgLeftButtonDown, 0);
  EXPECT_TRUE(rt.events.childLeftClick);
  EXPECT_FALSE(rt.events.childRightClick);

  Runtime dialog;
  // The last argument decides whether the position is recorded; with either value the child click
  // flag stays unset, unlike with RecordChildClick.
  RecordDialogChildClick(dialog, kMsgLeftButtonDown, (5 << 16) | 6, false);
  EXPECT_EQ(dialog.events.mouseX, 0);
  RecordDialogChildClick(dialog, kMsgLeftButtonDown, (5 << 16) | 6, true);
  EXPECT_EQ(dialog.events.mouseX, 6);
  EXPECT_FALSE(dialog.events.childLeftClick);
}

TEST(WindowStyle, SetsEveryCreationParameterFromTheBits) {
  WindowState w;
  ApplyWindowStyle(w, 0x3FF);
  EXPECT_EQ(w.creationStyle, 0x800F0000u);
  EXPECT_TRUE(w.noMenu && w.nullBrush && w.sysKeyAsCommand && w.sysCommandAsCommand && w.dialogMode);
  // The same state is reused without a reset, to show that each call replaces the earlier
  // settings. 0x5 lands in the style as 0x5 << 16, while 0x10 below sets noMenu and adds no style
  // bit.
  ApplyWindowStyle(w, 0x5);  // zero bits remove what they stand for
  EXPECT_EQ(w.creationStyle, 0x00050000u);
  EXPECT_FALSE(w.noMenu || w.nullBrush || w.sysKeyAsCommand || w.sysCommandAsCommand || w.dialogMode);
  ApplyWindowStyle(w, 0x10);
  EXPECT_EQ(w.creationStyle, 0u);
  EXPECT_TRUE(w.noMenu);
}

TEST(ScrollBar, PositionsForEachCode) {
  struct Case {
    // The codes are the Win32 scroll bar requests: 0 and 1 move by a line, 2 and 3 by a page, 4
    // and 5 take the thumb position, 6 and 7 go to the ends, and 8 changes nothing. A page is 10
    // for the range 0 to 99, so 5 becomes 15, and results are held within the range: 95 gives 99.
    uint32_t code;
    int32_t thumb, p, min, max, expected;
  } cases[] = {
      {0, 0, 5, 0, 99, 4},   {0, 0, 0, 0, 99, 0},   {1, 0, 5, 0, 99, 6},   {1, 0, 99, 0, 99, 99},
      {2, 0, 5, 0, 99, 0},   {3, 0, 5, 0, 99, 15},  {3, 0, 95, 0, 99, 99}, {3, 0, 2, 0, 4, 3},  // page >= 1
      {4, 42, 5, 0, 99, 42}, {5, 17, 5, 0, 99, 17}, {6, 0, 5, 3, 99, 3},   {7, 0, 5, 3, 99, 99},
      {8, 0, 5, 0, 99, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScrolledPosition(c.code, c.thumb, c.p, c.min, c.max), c.expected) << c.code << " " << c.p;
}

TEST(ColourNumbers, FifteenBitColoursAndTrueColour) {
  struct Case {
    // Five bits per channel with red lowest: 31 is full red, 992 (31 << 5) full green, 31744 (31
    // << 10) full blue. Zero stays 0, but 1 already gives 0x0F and 31 gives 0xFF, so a plain shift
    // by 3 would fail here.
    int32_t colour;
    uint32_t ref;
  } cases[] = {
      {0, 0x000000}, {31, 0x0000FF}, {992, 0x00FF00}, {31744, 0xFF0000}, {32767, 0xFFFFFF}, {1, 0x00000F},
  };
  for (const Case& c : cases) EXPECT_EQ(ColourRef(false, c.colour), c.ref) << c.colour;
  EXPECT_EQ(ColourRef(true, 0x123456), 0x123456u);
}

}  // namespace kv
