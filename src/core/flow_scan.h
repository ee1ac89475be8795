// Forward scans over the line table for the partner of a block statement.
#pragma once
#include <cstdint>

namespace kv {

struct Runtime;

enum class ScanKind {
  IfFalse,    // IF/IFNOT whose body is skipped: stops at ELSE, a true ELSEIF, or ENDIF
  ToEndif,    // ELSE or ELSEIF reached in normal flow
  ToEndwhile, // WHILE with a false condition, BREAK
  ToEndproc,  // PROC reached in normal flow
};

// Scans the lines after the current one. On success the current line number becomes the
// stop line and true is returned; otherwise `errorId` is raised and false is returned.
bool ScanForward(Runtime& rt, ScanKind kind, int errorId);

}  // namespace kv
