// Forward scans over the line table for the partner of a block statement.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

struct Runtime;

enum class ScanKind {
  IfFalse,    // IF/IFNOT whose body is skipped: stops at ELSE, a true ELSEIF, or ENDIF
  ToEndif,    // ELSE or ELSEIF reached in normal flow
  ToEndwhile, // WHILE with a false condition, BREAK
  ToEndproc,  // PROC reached in normal flow
};

// The stop line found by a scan from each line, per kind of scan.
struct PartnerCache {
  static constexpr int32_t kUnknown = 0;
  static constexpr int32_t kNoPartner = -1;
  std::array<std::vector<int32_t>, 4> stops;
  bool enabled = true;  // off only to measure what remembering saves
  void reset(int lineCount);
  int32_t& entry(ScanKind kind, int line) { return stops[static_cast<size_t>(kind)][static_cast<size_t>(line)]; }
};

// Scans the lines after the current one. On success the current line number becomes the
// stop line and true is returned; otherwise `errorId` is raised and false is returned.
bool ScanForward(Runtime& rt, ScanKind kind, int errorId);

// The stop line of a scan from `start` when the scan finds it without evaluating anything
// (no ELSEIF condition on the way) and there is one; 0 otherwise, or when stop lines are
// not remembered.
int32_t PlainStop(Runtime& rt, ScanKind kind, int start);

}  // namespace kv
