// The process-wide state of one run. main() creates one Runtime; tests create one per case.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/commands.h"
#include "core/kstring.h"
#include "core/program.h"
#include "db/table_slots.h"
#include "lang/results.h"

namespace kv {

struct InterpreterState {
  int32_t lineNo = 0;      // line being executed; 0 before the first
  KString line;            // copy of the current line
  uint8_t token = 0;       // command token of the current line
  KString args;            // argument text: the line after the token, consumed from the front
  bool handled = false;    // line-handled flag
  bool endFlag = false;    // set by END and STOP
  uint8_t pumpCounter = 0; // lines since window messages were last processed
  bool noPump = false;     // ERRORMODE -2: no message processing between lines
};

struct ErrorState {
  int32_t mode = 1;       // error mode
  int32_t state = 0;      // 0 none, 1 after a warning, 2 after a fatal error
  int32_t lastError = 0;  // message number of the latest error raised
};

// The few event fields the interpreter loop itself touches; the window code owns the rest.
struct EventState {
  int32_t menuValue = 0;
};

struct Runtime {
  Runtime();

  std::vector<std::string> arguments;  // command-line arguments after the program name
  Program program;
  InterpreterState interp;
  ErrorState errors;
  EventState events;
  Results result;
  CommandTable commands;
  db::TableSlots tables;
  int32_t fileOpenMode = 2;  // default open mode for files opened by the program
  uintptr_t mainWindow = 0;  // handle of the main window, 0 while none exists
};

// Thrown to end the run: control unwinds to the main routine, which performs the
// end-of-run steps once and returns the exit code.
struct RunEnd {
  int exitCode;
};

}  // namespace kv
