// The state of one running driver script.
#pragma once
#include <windows.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cover.h"
#include "process.h"
#include "script.h"

namespace kvd {

// The character grid that expect_cells looks at (cell_size).
struct CellGrid {
  int width = 0;   // 0: not given yet
  int height = 0;
  int top = 0;     // pixel rows at the top of each cell that are not looked at
};

struct Session {
  Variables vars;
  std::string dir;  // the script's directory: base of relative paths, default working directory
  int timeoutMs = 10000;
  std::vector<std::unique_ptr<Process>> processes;  // every program started; ended at the end
  Process* process = nullptr;                       // the one the statements act on
  HWND window = nullptr;                            // the window the statements act on
  std::set<HWND> answered;                          // message boxes already answered
  CellGrid cells;
  Cover cover;                                      // a window of the driver's own over the current one
};

// Runs one statement; false with *error set when it fails.
bool RunStatement(Session& s, const Statement& st, std::string* error);

}  // namespace kvd
