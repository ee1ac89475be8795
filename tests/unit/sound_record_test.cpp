// The sound statements on kelvcon with the recording sink (KV_HOST_RECORD): the MIDI
// messages of PLAY and MIDINOTES with their times in the statement, the tones of SOUND and
// the default beep. While recording, waits pass at once, so the times are exact.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kvc/cli.h"
#include "temp_dir.h"

namespace kv {
namespace {

struct Case {
  const char* program;
  std::vector<std::string> recorded;
};

// Runs the program source on kelvcon with the sink; the lines it recorded.
std::vector<std::string> Recorded(const std::string& source) {
  test::TempDir dir;
  std::ofstream(dir / "p.kvs") << source << "\nEND\n";
  std::ostringstream err;
  EXPECT_EQ(tools::RunKvcwrite({"-o", dir / "p.kvc", dir / "p.kvs"}, err), 0) << err.str();
  const std::string command =
      "KV_HOST_RECORD='" + (dir / "rec.txt") + "' '" KV_KELVCON "' '" + (dir / "p.kvc") + "' </dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << source;
  std::ifstream in(dir / "rec.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(SoundRecord, MusicStringsAndChords) {
  const Case cases[] = {
      // Three quarter notes in octave 4, each off after 7/8 of its 500 ms.
      {"PLAY \"C D E\"",
       {"midi 90 48 100 t=0", "midi 90 48 0 t=437", "midi 90 50 100 t=499", "midi 90 50 0 t=936",
        "midi 90 52 100 t=998", "midi 90 52 0 t=1435"}},
      // An eighth at tempo 240 lasts 125 ms (legato: off at its end).
      {"PLAY \"T240 L8 ML C C\"",
       {"midi 90 48 100 t=0", "midi 90 48 0 t=125", "midi 90 48 100 t=125", "midi 90 48 0 t=250"}},
      // A dotted quarter lasts 750 ms; the next note has the default length again.
      {"PLAY \"C4. C\"",
       {"midi 90 48 100 t=0", "midi 90 48 0 t=656", "midi 90 48 100 t=749", "midi 90 48 0 t=1186"}},
      // Note number 0 is not sent, but its time passes; staccato is off after half the time.
      {"PLAY \"O0 C D MS E\"",
       {"midi 90 2 100 t=499", "midi 90 2 0 t=936", "midi 90 4 100 t=998", "midi 90 4 0 t=1248"}},
      // Channels outside 0-15 become 0; a pause waits; an unknown articulation plays nothing.
      {"PLAY \"K5 C K20 P D MX E MN F\"",
       {"midi 95 48 100 t=0", "midi 95 48 0 t=437", "midi 90 50 100 t=999", "midi 90 50 0 t=1436",
        "midi 90 53 100 t=1498", "midi 90 53 0 t=1935"}},
      // Octaves beyond 6, programs and velocities stay within the MIDI data bytes.
      {"PLAY \"O9 C O10 B+ I200 V200 L1 ML O4 C\"",
       {"midi 90 108 100 t=0", "midi 90 108 0 t=437", "midi C0 72 0 t=998", "midi 90 48 127 t=998",
        "midi 90 48 0 t=2998"}},
      {"MIDINOTES 61;-61,60,1", {"midi 90 60 127 t=0", "midi 91 60 0 t=0", "midi 90 60 0 t=49"}},
      // Instruments: position 3 (the percussion channel) gets none; negative values too.
      {"MIDINOTES 1;2;-3;4;5,-1,0",
       {"midi C0 1 0 t=0", "midi C1 2 0 t=0", "midi C2 125 0 t=0", "midi C4 5 0 t=0"}},
      // Values 3 and 9 trade channels; with tempo 0 the notes go on sounding.
      {"MIDINOTES 0;0;0;4;0;0;0;0;0;10,0,0", {"midi 99 3 127 t=0", "midi 93 9 127 t=0"}},
      {"MIDINOTES 61,-2,1", {}},
      {"SOUND 440, 1000\nSOUND 1000, 2.7\nSOUND 50, -5\nBEEP",
       {"beep 440 379", "beep 1000 1", "beep 50 0", "messagebeep 0"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Recorded(c.program), c.recorded) << c.program;
}

}  // namespace
}  // namespace kv
