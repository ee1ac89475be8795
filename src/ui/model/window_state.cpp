/*
 * Unpacks a style number into the window's creation parameters, and checks window and print state
 * for statements, raising a fatal error where that state rules them out.
 */
#include "ui/model/window_state.h"

#include "core/errors.h"
#include "core/runtime.h"

namespace kv {

namespace {

constexpr int kMsgNeedsWindow = 237;
constexpr int kMsgForbiddenWhilePrinting = 221;

enum StyleBit : uint32_t {
  kBitFrameElements = 0x00F,  // shifted left by 16: maximize, minimize, thick frame, system menu
  kBitNoMenu = 0x010,
  kBitNullBrush = 0x020,
  kBitPopup = 0x040,
  kBitSysKeyAsCommand = 0x080,
  kBitSysCommandAsCommand = 0x100,
  kBitDialogMode = 0x200,
};

}  // namespace

void ApplyWindowStyle(WindowState& w, uint32_t bits) {
  // Bits 0 to 3 become 0x00010000 to 0x00080000, so 5 gives maximize box and thick frame. The
  // assignment drops all earlier style bits.
  w.creationStyle = (bits & kBitFrameElements) << 16;
  if (bits & kBitPopup) w.creationStyle |= kStylePopup;
  w.noMenu = bits & kBitNoMenu;
  w.nullBrush = bits & kBitNullBrush;
  w.sysKeyAsCommand = bits & kBitSysKeyAsCommand;
  w.sysCommandAsCommand = bits & kBitSysCommandAsCommand;
  w.dialogMode = bits & kBitDialogMode;
}

bool RequireWindow(Runtime& rt) {
  if (rt.window.created || rt.drawing.painting) return true;
  FatalError(rt, kMsgNeedsWindow);
  return false;
}

// Returns nothing, so a caller that must stop afterwards has to test the printing flag itself.
void ForbidWhilePrinting(Runtime& rt, const char* statement) {
  if (rt.output.printing) FatalError(rt, kMsgForbiddenWhilePrinting, statement);
}

}  // namespace kv
