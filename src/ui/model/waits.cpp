#include "ui/model/waits.h"

#include "core/runtime.h"

namespace kv {

namespace {

// A button that went down and up again within one pass still ends a mouse wait:
// the pass removes every waiting message, so the down flag alone would miss a quick click.
bool ButtonPressed(const EventState& e) { return e.leftDown || e.rightDown || e.buttonWentDown; }

template <class Done>
void PassUntil(Runtime& rt, const WaitSteps& steps, Done done) {
  for (;;) {
    steps.pass(rt);
    if (done(rt.events)) return;
    steps.sleep(rt);
  }
}

void TakeWaitKey(Runtime& rt) {
  rt.events.waitKey = rt.events.lastChar;
  EndOfWait(rt);
}

}  // namespace

void WaitForKey(Runtime& rt, const WaitSteps& steps) {
  EventState& e = rt.events;
  e.lastVirtualKey = 0;
  e.lastChar = 0;
  PassUntil(rt, steps, [](const EventState& s) { return s.lastVirtualKey != 0; });
  TakeWaitKey(rt);
}

void WaitForChar(Runtime& rt, const WaitSteps& steps) {
  EventState& e = rt.events;
  e.lastChar = e.lastVirtualKey = 0;
  PassUntil(rt, steps, [](const EventState& s) { return s.lastChar != 0 || s.lastVirtualKey != 0; });
  TakeWaitKey(rt);
}

void WaitForMouse(Runtime& rt, const WaitSteps& steps) {
  EventState& e = rt.events;
  e.rightDown = e.leftDown = e.buttonWentDown = false;
  SetMenuValue(rt, 0);
  PassUntil(rt, steps, [](const EventState& s) { return ButtonPressed(s) || s.menuValue != 0; });
}

void WaitForInput(Runtime& rt, const WaitSteps& steps) {
  EventState& e = rt.events;
  e.helpWatch = true;
  e.rightDown = e.leftDown = e.buttonWentDown = false;
  SetMenuValue(rt, 0);
  e.timerFired = e.helpPressed = false;
  e.childLeftClick = e.childRightClick = false;
  e.lastChar = e.lastVirtualKey = 0;
  // The first six tests each follow a pass of their own.
  auto passed = [&](bool (*test)(const EventState&)) {
    steps.pass(rt);
    return test(e);
  };
  for (;;) {
    if (passed([](const EventState& s) { return s.lastVirtualKey != 0; }) ||
        passed([](const EventState& s) { return s.leftDown || s.buttonWentDown; }) ||
        passed([](const EventState& s) { return s.lastChar != 0; }) ||
        passed([](const EventState& s) { return s.rightDown; }) ||
        passed([](const EventState& s) { return s.childLeftClick; }) ||
        passed([](const EventState& s) { return s.childRightClick; }) || rt.window.paintPending ||
        e.timerFired || e.menuValue != 0)
      break;
    steps.sleep(rt);
  }
  e.lastWaitMessage = static_cast<int32_t>(rt.window.lastMessage.message);
  e.waitKey = e.lastChar;
  e.helpWatch = false;
  EndOfWait(rt);
}

}  // namespace kv
