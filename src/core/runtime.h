// The process-wide state of one run. main() creates one Runtime; tests create one per case.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/commands.h"
#include "core/compiled_lines.h"
#include "core/flow_scan.h"
#include "core/flow_state.h"
#include "core/kstring.h"
#include "core/parameter_lists.h"
#include "core/program.h"
#include "lang/area_memory.h"
#include "lang/evaluator.h"
#include "lang/functions.h"
#include "lang/list_buffer.h"
#include "lang/number_text.h"
#include "lang/parameters.h"
#include "lang/crypt.h"
#include "lang/random.h"
#include "db/table_slots.h"
#include "db/odbc_state.h"
#include "lang/results.h"
#include "lang/system_variables.h"
#include "lang/variables.h"
#include "os/external_calls.h"
#include "os/file_state.h"
#include "ui/model/bitmap_state.h"
#include "os/serial_state.h"
#include "os/sound_state.h"
#include "ui/model/console.h"
#include "ui/model/dialog_state.h"
#include "ui/model/drawing_state.h"
#include "ui/model/events.h"
#include "ui/model/menu_state.h"
#include "ui/model/text_settings.h"
#include "ui/model/window_state.h"

namespace kv {

struct InterpreterState {
  int32_t lineNo = 0;      // line being executed; 0 before the first
  uint8_t token = 0;       // command token of the current line
  bool operatorMark = false;  // infix operators are recognised (the line carries the mark)
  bool handled = false;    // line-handled flag
  uint8_t pumpCounter = 0; // lines since window messages were last processed
  KString args;            // argument text: the line after the token, consumed from the front

  // The end flag (set by END and STOP), the no-pump flag (ERRORMODE -2: no message
  // processing between lines) and the mark of a new menu value share one byte, which the
  // loop tests once after each line.
  bool ended() const { return (lineFlags & kEnded) != 0; }
  void end() { lineFlags |= kEnded; }
  bool noPump() const { return (lineFlags & kNoPump) != 0; }
  void setNoPump(bool on) { lineFlags = static_cast<uint8_t>(on ? lineFlags | kNoPump : lineFlags & ~kNoPump); }
  // The menu value has been set: the loop applies its rule for 255 before the next line.
  void markMenuValueSet() { lineFlags |= kMenuValueSet; }
  // Whether the menu value has been set since the last call; clears the mark.
  bool takeMenuValueSet() {
    const bool set = (lineFlags & kMenuValueSet) != 0;
    lineFlags = static_cast<uint8_t>(lineFlags & ~kMenuValueSet);
    return set;
  }
  // Whether any of the three is set.
  bool anyLineFlag() const { return lineFlags != 0; }

 private:
  static constexpr uint8_t kEnded = 1, kNoPump = 2, kMenuValueSet = 4;
  uint8_t lineFlags = 0;
};

struct ErrorState {
  int32_t mode = 1;       // error mode
  int32_t state = 0;      // 0 none, 1 after a warning, 2 after a fatal error
  int32_t lastError = 0;  // message number of the latest error raised
};

struct Runtime {
  Runtime();

  std::vector<std::string> arguments;  // command-line arguments after the program name
  Program program;
  InterpreterState interp;
  ErrorState errors;
  WindowState window;
  OutputPair output;
  TextConsole console;
  EventState events;
  MenuState menus;
  DrawingState drawing;
  BitmapState bitmaps;
  TextFont textFont;
  LastInput lastInput;
  DialogState dialogs;
  int32_t nextControlId = 1000;  // identifier of the next control the creation functions make
  Results result;
  FlowState flow;
  PartnerCache partners;
  ParameterLists parameterLists;  // the PARAMETERS lines read so far
  CompiledLines compiledLines;
  EvaluatorState evaluator;
  VariableStore variables;
  AreaMemory areaMemory;  // the blocks of the area variables
  ListBuffer list;
  FileState files;
  Parameters parameters;
  PrintFormat format;
  CommandTable commands;
  FunctionTable functions;
  SystemVariableTable systemVariables;
  CryptKey cryptKey;      // SETKEY / @CRYPT$
  RandomGenerator random; // RANDOMIZE / @RND
  db::TableSlots tables;
  db::OdbcState odbc;
  SoundState sound;        // the music string and the last MCI code
  SerialPorts serial;      // the serial ports open
  int32_t fileOpenMode = 2;  // default open mode for files opened by the program
  ExternalCalls external;    // @LOADDLL, FREEDLL and the 16-bit calls
};

// Thrown to end the run: control unwinds to the main routine, which performs the
// end-of-run steps once and returns the exit code.
struct RunEnd {
  int exitCode;
};

// The exit code of a run the user stopped (Ctrl+C, Ctrl+Break, closing the window).
inline constexpr int kExitStoppedByUser = 255;

}  // namespace kv
