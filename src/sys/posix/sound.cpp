// The native build has no sound services: beeps and wave files are silent, a tone takes
// its time, no MIDI device exists, and every MCI command fails as for a device that is
// not there (code 263, the system's number for an unknown device).
#include <time.h>

#include "sys/sound.h"

namespace kv::sys {

namespace {

constexpr uint32_t kNoMciDevice = 263;

}  // namespace

void DefaultBeep() {}

void Tone(uint32_t, uint32_t milliseconds) {
  struct timespec wait {static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&wait, &wait) != 0) {
  }
}

void PlayWaveFile(const char*, uint32_t) {}
int MidiOutputDeviceCount() { return 0; }
bool OpenMidiMapper(uintptr_t*) { return false; }
void SendMidiMessage(uintptr_t, uint32_t) {}
void CloseMidiDevice(uintptr_t) {}

uint32_t SendMciCommand(const char*, KString& answer) {
  answer = KString("Kein MCI-Ger\xE4t vorhanden.");
  return kNoMciDevice;
}

}  // namespace kv::sys
