// The host seam for native tests: records message boxes and answers them as told,
// creates a window-less console and records what the console draws.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/host.h"

namespace kv::test {

struct SpanDraw {
  int row, left, right;
  std::string text;  // the cells drawn, read from the store when drawn
};

struct BoxCell {
  int x, y;
  uint8_t character;
};

struct ScreenClear {
  bool withColour;
  int32_t colour;
};

inline constexpr uint32_t kNoKey = 0xFFFFFFFF;

struct HostLog {
  std::vector<BoxRequest> boxes;          // every message box shown, in order
  std::deque<BoxAnswer> answers;          // answers to give; Ok when empty
  std::vector<std::string> dialogPaths;   // paths the open dialog returns; cancelled when empty
  std::string modulePath = "kelvrun.exe";
  int pumps = 0;
  std::vector<int32_t> passLines;  // the current line at each message pass between lines
  int endOfRuns = 0;
  int stoppedHolds = 0;
  // Keys typed: each message pass records the next one as a character (kNoKey: none).
  std::deque<uint32_t> keys;
  // Menu choices: each message pass records the next one as a menu command.
  std::deque<int16_t> menuChoices;
  // A run still waiting after this many passes is stopped as if the user had closed it.
  int pumpLimit = 1000000;
  int windowsCreated = 0;
  std::vector<SpanDraw> spans;
  int scrolls = 0;
  int beeps = 0;
  std::vector<bool> carets;
  std::vector<ScreenClear> clears;
  int colourChanges = 0;
  std::vector<BoxCell> boxCells;
};

// The log of the running test; reset by ResetHost().
HostLog& Host();
void ResetHost();

}  // namespace kv::test
