// The wait commands over the event state: what each clears first, what ends it, and the
// end of wait. The message pass and the sleep until the next message are passed in, so
// that the same loops run on the window side and in the tests.
#pragma once

namespace kv {

struct Runtime;

struct WaitSteps {
  void (*pass)(Runtime&);   // one message-processing pass
  void (*sleep)(Runtime&);  // blocks until a message may have arrived (or does nothing)
};

// WAITKEY: a key goes down. The last character is cleared as well, so that %KEY holds
// the character typed with that key or 0, never an older one.
void WaitForKey(Runtime& rt, const WaitSteps& steps);
// WAITCHAR and @WAITKEY$: a character or a key.
void WaitForChar(Runtime& rt, const WaitSteps& steps);
// WAITMOUSE: a mouse button or a menu choice; no end of wait.
void WaitForMouse(Runtime& rt, const WaitSteps& steps);
// WAITINPUT: any event; the message number of the last message is kept.
void WaitForInput(Runtime& rt, const WaitSteps& steps);

}  // namespace kv
