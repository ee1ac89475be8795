/*
 * Turns a cursor number into a choice by table lookup: a system id, the runtime's own cursor by
 * name, or kind None for numbers outside the table.
 */
#include "ui/model/cursor_table.h"

namespace kv {

namespace {

// IDC_ values of <windows.h>.
enum : uint16_t {
  kArrow = 32512,
  kIBeam = 32513,
  kWait = 32514,
  kCross = 32515,
  kUpArrow = 32516,
  kIcon = 32641,
  kSizeNwse = 32642,
  kSizeNesw = 32643,
  kSizeWe = 32644,
  kSizeNs = 32645,
  kSizeAll = 32646,
  kNo = 32648,
  kAppStarting = 32650,
  kHelp = 32651,
};

constexpr uint16_t kOwnCursor = 0;  // the place of the runtime's own cursor in the table

// The position is the cursor number, so reordering changes what programs get; 5 and 12 both give
// kSizeAll.
constexpr uint16_t kCursors[] = {
    kArrow, kIBeam, kWait,  kCross,  kUpArrow, kSizeAll,    kIcon,  kSizeNwse, kSizeNesw,
    kSizeWe, kSizeNs, kOwnCursor, kSizeAll, kSizeNwse, kNo, kAppStarting, kHelp,
};

}  // namespace

CursorChoice CursorFor(int32_t n) {
  if (n < 0 || n >= static_cast<int32_t>(sizeof kCursors / sizeof kCursors[0])) return {};
  if (kCursors[n] == kOwnCursor) return {CursorChoice::Own, 0, kPrinterCursor};
  return {CursorChoice::System, kCursors[n], nullptr};
}

}  // namespace kv
