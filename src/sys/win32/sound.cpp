/*
 * Wraps the Windows calls for beeps, wave files, MIDI output and MCI commands. A MIDI handle
 * travels as a plain integer: OpenMidiMapper fills it in, SendMidiMessage uses it and
 * CloseMidiDevice ends it.
 */
#include <windows.h>
#include <mmsystem.h>

#include "sys/sound.h"

namespace kv::sys {

void DefaultBeep() { MessageBeep(0); }
void Tone(uint32_t frequency, uint32_t milliseconds) { Beep(frequency, milliseconds); }
void PlayWaveFile(const char* file, uint32_t flags) { sndPlaySoundA(file, flags); }

int MidiOutputDeviceCount() { return static_cast<int>(midiOutGetNumDevs()); }

bool OpenMidiMapper(uintptr_t* device) {
  HMIDIOUT out = nullptr;
  // On failure `*device` is not written, so the caller may use it only after a true result.
  if (midiOutOpen(&out, MIDI_MAPPER, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) return false;
  *device = reinterpret_cast<uintptr_t>(out);
  return true;
}

void SendMidiMessage(uintptr_t device, uint32_t message) {
  midiOutShortMsg(reinterpret_cast<HMIDIOUT>(device), message);
}

void CloseMidiDevice(uintptr_t device) { midiOutClose(reinterpret_cast<HMIDIOUT>(device)); }

uint32_t SendMciCommand(const char* command, KString& answer) {
  char text[KString::kMax + 1] = {};
  MCIERROR code = mciSendStringA(command, text, sizeof text, nullptr);
  // After an error the answer holds the error's text instead of the command's reply, or is empty
  // when the code has no text.
  if (code != 0 && !mciGetErrorStringA(code, text, sizeof text)) text[0] = 0;
  text[KString::kMax] = 0;
  answer = KString(text);
  return code;
}

}  // namespace kv::sys
