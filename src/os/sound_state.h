// The state of the sound statements: the music string's settings, kept between PLAY
// statements, and the return code of the last MCI command string.
#pragma once
#include <cstdint>

namespace kv {

struct MusicState {
  int32_t tempo = 120;       // quarter notes per minute
  int32_t velocity = 100;    // note-on velocity, at most 127 when a note is played
  int32_t length = 4;        // default note length: 1 whole, 2 half, 4 quarter, ...
  int32_t octave = 4;
  char articulation = 'N';   // N normal, L legato, S staccato
  int32_t channel = 0;       // MIDI channel 0-15
};

struct SoundState {
  MusicState music;
  int32_t mciError = 0;  // %MCIERROR
};

}  // namespace kv
