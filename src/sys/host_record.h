// The recording sink for what cannot happen on a test machine (a MIDI synthesizer, a beep,
// a shutdown). For tests only: when the environment variable KV_HOST_RECORD names a file,
// hosts append one line per such event there instead of doing it; unset (the default),
// nothing is recorded and the real call is made.
#pragma once

namespace kv::sys {

// True when KV_HOST_RECORD names a file (read once).
bool HostRecording();

// Appends LINE and a line feed to the recording file; does nothing when not recording.
void RecordHostEvent(const char* line);

}  // namespace kv::sys
