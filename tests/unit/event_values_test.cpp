/*
 * Records window events in a fresh Runtime and reads them back as a program would, through the
 * table of system variable handlers. Read runs one handler and returns the integer it leaves in
 * the shared result. Some handlers change the event state as they report it, so the order of the
 * reads is part of each test.
 */
#include <gtest/gtest.h>

#include "core/tokens.h"
#include "ui/model/events.h"
#include "ui/model/value_handlers.h"

namespace kv {

namespace {

int32_t Read(Runtime& rt, Sys code) {
  rt.systemVariables[static_cast<uint8_t>(code)](rt);
  return rt.result.integer;
}

}  // namespace

// %MOUSEKEY consumes the button it reports, %MOUSEBUTTON does not; %TIMER and
// %INPUTSEEN read once.
TEST(EventSystemVariables, ReadingConsumesOnlyWhereItShould) {
  Runtime rt;
  // The position packs y above x: (40 << 16) | 30 reads back as x 30 and y 40, even after the
  // button has been consumed.
  RecordMouse(rt, kMsgLeftButtonDown, 9, (40 << 16) | 30);
  EXPECT_EQ(Read(rt, Sys::kMOUSEBUTTON), 1);
  EXPECT_EQ(Read(rt, Sys::kMOUSEBUTTON), 1);
  EXPECT_EQ(Read(rt, Sys::kMOUSEKEY), 1);
  EXPECT_EQ(Read(rt, Sys::kMOUSEKEY), 0);
  EXPECT_EQ(Read(rt, Sys::kMOUSEBUTTON), 0);
  EXPECT_EQ(Read(rt, Sys::kMOUSEX), 30);
  EXPECT_EQ(Read(rt, Sys::kMOUSEY), 40);

  RecordMouse(rt, kMsgRightButtonDown, 9, 0);
  EXPECT_EQ(Read(rt, Sys::kMOUSEBUTTON), 2);

  RecordTimer(rt, 2);  // another timer's tick is not the program's
  EXPECT_EQ(Read(rt, Sys::kTIMER), 0);
  RecordTimer(rt, 1);
  EXPECT_EQ(Read(rt, Sys::kTIMER), 1);
  EXPECT_EQ(Read(rt, Sys::kTIMER), 0);

  rt.events.inputSeen = true;
  EXPECT_EQ(Read(rt, Sys::kINPUTSEEN), 1);
  EXPECT_EQ(Read(rt, Sys::kINPUTSEEN), 0);
}

TEST(EventSystemVariables, TheLastMessageAndTheMenuValue) {
  Runtime rt;
  rt.window.lastMessage = {0x1234, 1024, 0xFFFFFFFFu, -9};
  rt.events.lastWaitMessage = 1024;
  EXPECT_EQ(Read(rt, Sys::kMSGWINDOW), 0x1234);
  EXPECT_EQ(Read(rt, Sys::kMSGID), 1024);
  EXPECT_EQ(Read(rt, Sys::kMSGWPARAM), -1);  // 32-bit values read as signed
  EXPECT_EQ(Read(rt, Sys::kMSGLPARAM), -9);
  EXPECT_EQ(Read(rt, Sys::kWAITMESSAGE), 1024);
  RecordCommand(rt, 32767, 0);
  EXPECT_EQ(Read(rt, Sys::kMENUITEM), 255);
  // A nonzero last argument marks a control, whose identifier is reported negated.
  RecordCommand(rt, 1005, 0x77);
  EXPECT_EQ(Read(rt, Sys::kMENUITEM), -1005);
}

}  // namespace kv
