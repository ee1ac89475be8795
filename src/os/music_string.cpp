// PLAY music-string: notes and settings in a small macro language, played through the
// MIDI mapper. Blanks are removed; letters count in upper case; after each character
// (with what it consumed) pending window messages are processed once. The settings stay
// from one PLAY to the next.
//
// Octaves reach beyond 0-6 with O, < and >: the octave base is 12 x octave for every
// octave, and a note whose number falls outside 1-127 is not sent, though its time passes.
// Velocities are sent within 0-127, program numbers as their low 7 bits.
#include <cctype>

#include "core/commands.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "os/sound_output.h"

namespace kv {

namespace {

constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kProgramChange = 0xC0;
constexpr int kMaxNumberLength = 3;
constexpr int kChannels = 16;
constexpr int kMaxMidiData = 127;

// The note values of the letters A-G.
constexpr int kNoteValues[] = {9, 11, 0, 2, 4, 5, 7};

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the music string from left to right.
class MusicReader {
 public:
  explicit MusicReader(const KString& text) : text_(text) {}
  bool done() const { return at_ >= text_.size(); }
  char next() { return text_[at_++]; }
  // Consumes the next character when it is `c`.
  bool take(char c) {
    if (done() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool digitFollows() const { return !done() && IsDigit(text_[at_]); }
  // The next character, whatever it is, and the digits right after it, at most three in
  // all, as a decimal number (a sign only in front); 0 when that is no number.
  int32_t number() {
    const int begin = at_;
    if (!done()) ++at_;
    while (at_ - begin < kMaxNumberLength && digitFollows()) ++at_;
    int32_t value = 0;
    bool digits = false, negative = false;
    for (int i = begin; i < at_; ++i) {
      const char c = text_[i];
      if (i == begin && (c == '-' || c == '+')) {
        negative = c == '-';
      } else if (IsDigit(c)) {
        value = value * 10 + (c - '0');
        digits = true;
      } else {
        return 0;
      }
    }
    return !digits ? 0 : negative ? -value : value;
  }

 private:
  const KString& text_;
  int at_ = 0;
};

// Milliseconds of a note: 240000 / tempo / length, times 1.5 when dotted.
int32_t Duration(int32_t tempo, int32_t length, bool dotted) {
  if (tempo * length <= 0) return 0;
  const int32_t d = 240000 / tempo / length;
  return dotted ? d * 3 / 2 : d;
}

// One note (value 0-11 before a sharp or flat) or a pause, with its own length and dot.
void PlayNote(const MusicState& m, StatementClock& clock, MusicReader& in, int value, bool pause) {
  const uint32_t start = clock.elapsed();
  if (in.take('#') || in.take('+')) ++value;
  else if (in.take('-')) --value;
  const int32_t length = in.digitFollows() ? in.number() : m.length;
  const bool dotted = in.take('.');
  const int32_t d = Duration(m.tempo, length, dotted);
  const uint32_t duration = d > 0 ? static_cast<uint32_t>(d) : 0;
  MidiOutput midi(clock);
  if (!midi.open()) return;
  if (pause) return clock.waitUntil(start + duration);
  const int key = 12 * m.octave + value;
  const bool sounds = key >= 1 && key <= kMaxMidiData;
  const int velocity = m.velocity < 0 ? 0 : m.velocity > kMaxMidiData ? kMaxMidiData : m.velocity;
  const uint8_t status = static_cast<uint8_t>(kNoteOn + m.channel);
  auto sound = [&](uint32_t on, uint32_t after) {
    if (sounds) midi.send(status, key, velocity);
    clock.waitUntil(start + on);
    if (sounds) midi.send(status, key, 0);
    clock.waitUntil(start + on + after);
  };
  switch (m.articulation) {
    case 'N': return sound(duration * 7 / 8, duration / 8);
    case 'S': return sound(duration / 2, duration / 2);
    case 'L': return sound(duration, 0);
    default: return;  // no sound and no wait
  }
}

void SendProgram(const MusicState& m, StatementClock& clock, int32_t program) {
  MidiOutput midi(clock);
  if (midi.open()) midi.send(static_cast<uint8_t>(kProgramChange + m.channel), program & kMaxMidiData, 0);
}

// One character of the string and what it consumes.
void Step(MusicState& m, StatementClock& clock, MusicReader& in) {
  const char c = Upper(in.next());
  switch (c) {
    case 'T': m.tempo = in.number(); return;
    case 'L': m.length = in.number(); return;
    case 'O': m.octave = in.number(); return;
    case '>': ++m.octave; return;
    case '<': --m.octave; return;
    case 'V': m.velocity = in.number(); return;
    case 'K': {
      const int32_t channel = in.number();
      m.channel = channel >= 0 && channel < kChannels ? channel : 0;
      return;
    }
    case 'I': return SendProgram(m, clock, in.number());
    case 'M':
      if (!in.done()) m.articulation = Upper(in.next());
      return;
    case 'P': return PlayNote(m, clock, in, 0, true);
    default:
      if (c >= 'A' && c <= 'G') PlayNote(m, clock, in, kNoteValues[c - 'A'], false);
      return;
  }
}

void PlayStatement(Runtime& rt) {
  rt.interp.handled = true;
  StatementClock clock;
  KString text;
  for (char c : ReadText(rt, ' ', kString).view())
    if (c != ' ') text.append(c);
  for (MusicReader in(text); !in.done();) {
    Step(rt.sound.music, clock, in);
    HostProcessPendingMessages(rt);
  }
}

const CommandEntry kMusicCommands[] = {
    {Code(Cmd::kPLAY), PlayStatement},
};

}  // namespace

void RegisterMusicCommands(CommandTable& table) { table.add(kMusicCommands); }

}  // namespace kv
