// Sound output as the statements use it: the system's services, or, while the test-only
// recording sink is on (KV_HOST_RECORD), one line per event in the recording instead:
//   messagebeep 0
//   beep FREQUENCY MILLISECONDS
//   midi STATUS DATA1 DATA2 t=MS     (status in hex, data in decimal, MS since the statement began)
// While recording, two MIDI devices exist, the mapper always opens, and the waits of a
// statement pass at once: its clock moves to the end of each wait.
#pragma once
#include <cstdint>

namespace kv {

// Milliseconds since a statement began, and busy waits on the system's tick count.
class StatementClock {
 public:
  StatementClock();
  uint32_t elapsed() const;
  // Returns once `ms` milliseconds have passed since the start.
  void waitUntil(uint32_t ms);

 private:
  uint32_t start_;
  uint32_t recorded_ = 0;  // the clock while recording
  bool recording_;
};

void DefaultBeep();
void PlayTone(uint32_t frequency, uint32_t milliseconds);
int MidiDeviceCount();

// The MIDI mapper for one statement or note; closed by the destructor.
class MidiOutput {
 public:
  explicit MidiOutput(const StatementClock& clock) : clock_(clock) {}
  ~MidiOutput();
  MidiOutput(const MidiOutput&) = delete;
  MidiOutput& operator=(const MidiOutput&) = delete;

  bool open();
  // A short message; data bytes are sent as their low 7 bits.
  void send(uint8_t status, int data1, int data2);

 private:
  const StatementClock& clock_;
  uintptr_t device_ = 0;
  bool open_ = false;
};

}  // namespace kv
