/*
 * Beeps and tones call the system directly. Everything else goes through winmm, which is loaded by
 * the first such call. A MIDI handle travels as an integer from opening through sending to
 * closing.
 */
#include <windows.h>
#include <mmsystem.h>

#include "sys/sound.h"
#include "sys/win32/late_bound.h"

namespace kv::sys {

void DefaultBeep() { MessageBeep(0); }
void Tone(uint32_t frequency, uint32_t milliseconds) { Beep(frequency, milliseconds); }
void PlayWaveFile(const char* file, uint32_t flags) { KV_LATE_BOUND(kWinMm, sndPlaySoundA)(file, flags); }

int MidiOutputDeviceCount() { return static_cast<int>(KV_LATE_BOUND(kWinMm, midiOutGetNumDevs)()); }

bool OpenMidiMapper(uintptr_t* device) {
  HMIDIOUT out = nullptr;
  // On failure *device keeps the value it had.
  if (KV_LATE_BOUND(kWinMm, midiOutOpen)(&out, MIDI_MAPPER, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) return false;
  *device = reinterpret_cast<uintptr_t>(out);
  return true;
}

void SendMidiMessage(uintptr_t device, uint32_t message) {
  KV_LATE_BOUND(kWinMm, midiOutShortMsg)(reinterpret_cast<HMIDIOUT>(device), message);
}

void CloseMidiDevice(uintptr_t device) { KV_LATE_BOUND(kWinMm, midiOutClose)(reinterpret_cast<HMIDIOUT>(device)); }

uint32_t SendMciCommand(const char* command, KString& answer) {
  char text[KString::kMax + 1] = {};
  MCIERROR code = KV_LATE_BOUND(kWinMm, mciSendStringA)(command, text, sizeof text, nullptr);
  // On failure the error text replaces whatever the command left in the buffer; a code that has no
  // text gives an empty answer.
  if (code != 0 && !KV_LATE_BOUND(kWinMm, mciGetErrorStringA)(code, text, sizeof text)) text[0] = 0;
  text[KString::kMax] = 0;
  answer = KString(text);
  return code;
}

}  // namespace kv::sys
