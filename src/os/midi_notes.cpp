// MIDINOTES note; note; ...; note, tempo, length: up to 16 notes at once, one per channel,
// or with tempo -1 the instruments of the channels. Value i plays on channel i, except
// that 3 and 9 trade places (9 is the percussion channel).
#include "core/commands.h"
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "lang/text_scan.h"
#include "os/sound_output.h"

namespace kv {

namespace {

constexpr int kMaxNotes = 16;
constexpr int kNoSound = 234;
constexpr int kPercussionPosition = 3;
constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kProgramChange = 0xC0;
constexpr int kFullVelocity = 127;

uint8_t ChannelOf(int position) {
  return static_cast<uint8_t>(position == 3 ? 9 : position == 9 ? 3 : position);
}

void MidiNotesStatement(Runtime& rt) {
  rt.interp.handled = true;
  StatementClock clock;
  int8_t notes[kMaxNotes];
  int count = 0;
  while (count < kMaxNotes - 1 && FindAtDepthZero(rt.interp.args.view(), rt.functions, ';') >= 0)
    notes[count++] = static_cast<int8_t>(ReadInt(rt, ';'));
  notes[count++] = static_cast<int8_t>(ReadInt(rt, ','));
  const int32_t tempo = ReadInt(rt, ',');
  const int32_t length = ReadInt(rt, ' ') & 0xFF;
  MidiOutput midi(clock);
  if (MidiDeviceCount() < 2 || !midi.open()) return Warning(rt, kNoSound);
  if (tempo == -1) {
    // Program numbers are data bytes: only their low 7 bits are sent.
    for (int i = 0; i < count; ++i)
      if (i != kPercussionPosition) midi.send(kProgramChange + ChannelOf(i), notes[i], 0);
    return;
  }
  if (tempo < 0) return;
  for (int i = 0; i < count; ++i) {
    const int v = notes[i];
    if (v != 0) midi.send(kNoteOn + ChannelOf(i), (v > 0 ? v : -v) - 1, v > 0 ? kFullVelocity : 0);
  }
  if (tempo == 0) return;  // the notes go on sounding
  const uint32_t beat = static_cast<uint32_t>(2000 / tempo);
  clock.waitUntil(beat + static_cast<uint32_t>(length) * (beat / 2));
  for (int i = 0; i < count; ++i)
    if (notes[i] > 0) midi.send(kNoteOn + ChannelOf(i), notes[i] - 1, 0);
}

const CommandEntry kMidiNotesCommands[] = {
    {Code(Cmd::kMIDINOTES), MidiNotesStatement},
};

}  // namespace

void RegisterMidiNotesCommands(CommandTable& table) { table.add(kMidiNotesCommands); }

}  // namespace kv
