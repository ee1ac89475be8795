// The system's sound services: the default beep, tones, wave files, MIDI output through
// the MIDI mapper and MCI command strings. Failures are silent unless a result says so.
#pragma once
#include <cstdint>

#include "core/kstring.h"

namespace kv::sys {

void DefaultBeep();
// Blocks for the duration.
void Tone(uint32_t frequency, uint32_t milliseconds);
// FILE null stops a playing sound; FLAGS as the system numbers them.
void PlayWaveFile(const char* file, uint32_t flags);

int MidiOutputDeviceCount();
// Opens the MIDI mapper; false when it cannot be opened.
bool OpenMidiMapper(uintptr_t* device);
// A short message: status in the low byte, then the two data bytes.
void SendMidiMessage(uintptr_t device, uint32_t message);
void CloseMidiDevice(uintptr_t device);

// Sends an MCI command string; returns its code (0 on success) and in ANSWER the text
// returned, or on failure the system's error text.
uint32_t SendMciCommand(const char* command, KString& answer);

}  // namespace kv::sys
