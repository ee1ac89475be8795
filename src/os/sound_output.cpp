/*
 * Each output call asks anew whether the host is recording, then either calls the system or writes
 * a text line. StatementClock asks once, when built, and keeps to that answer. Recorded MIDI lines
 * take their time from that clock, which only waitUntil moves.
 */
#include "os/sound_output.h"

#include <cstdio>

#include "sys/clock.h"
#include "sys/host_record.h"
#include "sys/sound.h"

namespace kv {

namespace {

constexpr int kRecordedMidiDevices = 2;

}  // namespace

StatementClock::StatementClock() : start_(sys::TickCount()), recording_(sys::HostRecording()) {}

uint32_t StatementClock::elapsed() const { return recording_ ? recorded_ : sys::TickCount() - start_; }

void StatementClock::waitUntil(uint32_t ms) {
  if (recording_) {
    // The recorded clock never runs back: after a wait until 500, one until 300 leaves it at 500.
    if (ms > recorded_) recorded_ = ms;
    return;
  }
  while (sys::TickCount() - start_ < ms) {
  }
}

void DefaultBeep() {
  if (!sys::HostRecording()) return sys::DefaultBeep();
  sys::RecordHostEvent("messagebeep 0");
}

void PlayTone(uint32_t frequency, uint32_t milliseconds) {
  if (!sys::HostRecording()) return sys::Tone(frequency, milliseconds);
  char line[48];
  std::snprintf(line, sizeof line, "beep %u %u", frequency, milliseconds);
  sys::RecordHostEvent(line);
}

int MidiDeviceCount() { return sys::HostRecording() ? kRecordedMidiDevices : sys::MidiOutputDeviceCount(); }

MidiOutput::~MidiOutput() {
  if (open_ && !sys::HostRecording()) sys::CloseMidiDevice(device_);
}

bool MidiOutput::open() {
  // A second call keeps the device already open.
  if (!open_) open_ = sys::HostRecording() || sys::OpenMidiMapper(&device_);
  return open_;
}

void MidiOutput::send(uint8_t status, int data1, int data2) {
  if (!open_) return;
  const uint32_t d1 = static_cast<uint32_t>(data1) & 0x7F, d2 = static_cast<uint32_t>(data2) & 0x7F;
  // The status goes in the low byte: 0x90, 60, 100 give 0x643C90.
  if (!sys::HostRecording()) return sys::SendMidiMessage(device_, status | d1 << 8 | d2 << 16);
  char line[64];
  std::snprintf(line, sizeof line, "midi %02X %u %u t=%u", status, d1, d2, clock_.elapsed());
  sys::RecordHostEvent(line);
}

}  // namespace kv
