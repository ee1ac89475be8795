#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "core/runtime.h"
#include "ui/model/events.h"
#include "ui/model/waits.h"

namespace kv {

namespace {

// What the window procedures record in a given pass (counted from 1), and how often the
// wait slept. A wait still running after 50 passes has missed its event.
struct Script {
  std::map<int, std::function<void(Runtime&)>> at;
  int passes = 0;
  int sleeps = 0;
};
Script* g_script = nullptr;

void ScriptedPass(Runtime& rt) {
  Script& s = *g_script;
  ++s.passes;
  ASSERT_LT(s.passes, 50) << "the wait did not end";
  if (s.passes >= 50) throw RunEnd{kExitStoppedByUser};
  auto event = s.at.find(s.passes);
  if (event != s.at.end()) event->second(rt);
}
void CountedSleep(Runtime&) { ++g_script->sleeps; }

constexpr WaitSteps kSteps = {ScriptedPass, CountedSleep};

void RunWait(Runtime& rt, void (*wait)(Runtime&, const WaitSteps&), Script& script) {
  g_script = &script;
  wait(rt, kSteps);
  g_script = nullptr;
}

void Key(Runtime& rt, uint32_t vk, uint32_t c = 0) {
  RecordVirtualKey(rt, vk);
  if (c) RecordChar(rt, c);
}

// A button pressed and released within one pass, as a quick click arrives.
void QuickClick(Runtime& rt, uint32_t down, uint32_t up, int x, int y) {
  const intptr_t at = (y << 16) | x;
  RecordMouse(rt, down, 77, at);
  RecordMouse(rt, up, 77, at);
}

}  // namespace

TEST(Waits, KeyWaitsEndOnTheirKeyAndKeepItsCharacter) {
  struct Case {
    const char* name;
    void (*wait)(Runtime&, const WaitSteps&);
    std::function<void(Runtime&)> event;
    int waitKey;
    int lastVirtualKey;
  };
  const Case cases[] = {
      // Shift alone: a key without a character; the stale character does not survive.
      {"shift", WaitForKey, [](Runtime& rt) { Key(rt, 16); }, 0, 16},
      {"key a", WaitForKey, [](Runtime& rt) { Key(rt, 'A', 'a'); }, 'a', 'A'},
      {"char a", WaitForChar, [](Runtime& rt) { Key(rt, 'A', 'a'); }, 'a', 'A'},
      // A character without a key (a synthetic code) ends WAITCHAR but not WAITKEY.
      {"resize", WaitForChar, [](Runtime& rt) { RecordChar(rt, kKeyResized); }, kKeyResized, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    rt.events.lastChar = 4;  // the resize code of an earlier WM_SIZE
    rt.events.lastVirtualKey = 99;
    RecordChar(rt, 'z');  // typed ahead, in the key buffer
    Script script;
    script.at[3] = c.event;
    RunWait(rt, c.wait, script);
    EXPECT_EQ(script.passes, 3);
    EXPECT_EQ(script.sleeps, 2);
    EXPECT_EQ(rt.events.waitKey, c.waitKey);
    EXPECT_EQ(rt.events.lastVirtualKey, c.lastVirtualKey);
    EXPECT_TRUE(rt.events.keyBuffer.empty());  // end of wait
    EXPECT_TRUE(rt.console.checkEOF);
  }
}

TEST(Waits, WaitKeyIgnoresACharacterWithoutAKey) {
  Runtime rt;
  Script script;
  script.at[1] = [](Runtime& r) { RecordChar(r, kKeyResized); };
  script.at[2] = [](Runtime& r) { Key(r, 16); };
  RunWait(rt, WaitForKey, script);
  EXPECT_EQ(script.passes, 2);
  EXPECT_EQ(rt.events.waitKey, kKeyResized);  // the character that came with the wait
}

TEST(Waits, MouseWaitEndsOnAButtonOrAMenuChoiceWithoutEndOfWait) {
  struct Case {
    const char* name;
    std::function<void(Runtime&)> event;
    int16_t menuValue;
  };
  const Case cases[] = {
      {"quick left click", [](Runtime& rt) { QuickClick(rt, kMsgLeftButtonDown, kMsgLeftButtonUp, 30, 40); }, 0},
      {"quick right click", [](Runtime& rt) { QuickClick(rt, kMsgRightButtonDown, kMsgRightButtonUp, 30, 40); }, 0},
      {"held left button", [](Runtime& rt) { RecordMouse(rt, kMsgLeftButtonDown, 77, (40 << 16) | 30); }, 0},
      {"menu choice", [](Runtime& rt) { RecordCommand(rt, 100, 0); }, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    rt.events.leftDown = rt.events.buttonWentDown = true;  // from before the wait
    rt.events.menuValue = 7;
    RecordChar(rt, 'z');
    Script script;
    script.at[1] = [](Runtime& r) { RecordMouse(r, kMsgMouseMove, 77, (5 << 16) | 5); };  // a move is no end
    script.at[2] = c.event;
    RunWait(rt, WaitForMouse, script);
    EXPECT_EQ(script.passes, 2);
    EXPECT_EQ(rt.events.menuValue, c.menuValue);
    if (!c.menuValue) {
      EXPECT_EQ(rt.events.mouseX, 30);
      EXPECT_EQ(rt.events.mouseY, 40);
    }
    EXPECT_EQ(rt.events.keyBuffer.count(), 1);  // no end of wait
  }
}

TEST(Waits, InputWaitEndsOnAnyEventAndDiscardsTypedAheadKeys) {
  struct Case {
    const char* name;
    std::function<void(Runtime&)> event;
    int passes;  // each of the first six tests has a pass of its own
  };
  const Case cases[] = {
      {"keys typed ahead", [](Runtime& rt) {
         Key(rt, 'A', 'a');
         Key(rt, 'B', 'b');
       }, 1},
      {"quick click", [](Runtime& rt) { QuickClick(rt, kMsgLeftButtonDown, kMsgLeftButtonUp, 1, 1); }, 2},
      {"right button", [](Runtime& rt) { RecordMouse(rt, kMsgRightButtonDown, 77, 0); }, 2},  // any button that went down
      {"child click", [](Runtime& rt) { RecordChildClick(rt, kMsgRightButtonDown, 0); }, 6},
      {"timer", [](Runtime& rt) { RecordTimer(rt, 1); }, 6},
      {"menu", [](Runtime& rt) { RecordCommand(rt, 100, 0); }, 6},
      {"paint", [](Runtime& rt) { rt.window.paintPending = true; }, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    EventState& e = rt.events;
    e.timerFired = e.helpPressed = e.childLeftClick = true;
    e.menuValue = 5;
    e.lastChar = 'q';
    rt.window.lastMessage.message = 0x113;
    Script script;
    script.at[1] = c.event;
    RunWait(rt, WaitForInput, script);
    EXPECT_EQ(script.passes, c.passes);
    EXPECT_EQ(script.sleeps, 0);
    EXPECT_TRUE(e.keyBuffer.empty());
    EXPECT_FALSE(e.helpWatch);
    EXPECT_EQ(e.lastWaitMessage, 0x113);
  }
}

TEST(Waits, InputWaitSeesF1AndLeavesAPendingPaintAlone) {
  Runtime rt;
  Script script;
  script.at[2] = [](Runtime& r) { RecordChar(r, kKeyHelp); };
  RunWait(rt, WaitForInput, script);
  EXPECT_TRUE(rt.events.helpPressed);  // F1 while watched: %FOCUS reads negative
  EXPECT_EQ(rt.events.waitKey, kKeyHelp);
  EXPECT_FALSE(rt.events.helpWatch);

  Runtime painted;
  painted.window.paintPending = true;
  Script none;
  RunWait(painted, WaitForInput, none);
  EXPECT_EQ(none.passes, 6);
  EXPECT_TRUE(painted.window.paintPending);  // %PAINT still reports it
}

}  // namespace kv
