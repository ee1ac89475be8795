// Finding, checking, descrambling and loading the program file into the line table.
#pragma once
#include <cstdint>
#include <string>

#include "sys/file.h"

namespace kv {

struct Program;
struct Runtime;

// Message ids of the loader.
enum LoaderMessage {
  kMsgFileNotFound = 209,
  kMsgOpenCaption = 800,
  kMsgUsage = 803,
  kMsgTooManyLines = 901,
  kMsgLineTooLong = 902,
  kMsgNotProgram = 905,
  kMsgDamaged = 906,
};

struct LoadOutcome {
  int message = 0;  // 0: success
  std::string extra;
  int exitCode = 0;
  bool ok() const { return message == 0; }
};

struct ProgramLocation {
  std::string path;
  uint32_t headerOffset = 0;
};

// The command-line check: the file's first 11 bytes are " QWZ-KELVOS".
bool IsProgramFile(const std::string& name);
// Reads the appended-program offset stored at byte 128 of an executable (0 if unreadable).
uint32_t AppendedProgramOffset(const std::string& executable);
// Chooses the program file from the command line, the executable or the open dialog.
LoadOutcome FindProgram(Runtime& rt, ProgramLocation* where);
// Reads the header at `headerOffset` and every line record into `program`.
LoadOutcome ReadProgram(sys::ByteSource& source, uint64_t headerOffset, Program& program);
// The whole loading step. On failure it shows the loader's message box and ends the run.
void LoadProgram(Runtime& rt);

}  // namespace kv
