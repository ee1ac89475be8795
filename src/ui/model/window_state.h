// The main window's creation parameters and lifecycle flags, and the output surface
// every primitive draws on. Window handles and device contexts are plain integers here.
#pragma once
#include <cstdint>

#include "core/kstring.h"

namespace kv {

struct Runtime;

struct WindowMessage {
  uintptr_t window = 0;
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

// The style bits the window manager knows (values of <windows.h>).
enum : uint32_t {
  kStyleMaximizeBox = 0x00010000,
  kStyleMinimizeBox = 0x00020000,
  kStyleThickFrame = 0x00040000,
  kStyleSysMenu = 0x00080000,
  kStyleAlwaysAdded = 0x2000,  // OR-ed into the creation style
  kStylePopup = 0x80000000,
};

inline constexpr char kDefaultTitle[] = "QWZ-KELVOS\xB2 RUNTIME 6.5-NT";

struct WindowState {
  uintptr_t handle = 0;  // the main window; owner of message boxes and dialogs
  bool created = false;  // from the main window's WM_CREATE until its WM_DESTROY
  int32_t left = 0, top = 0;
  int32_t width = 640, height = 480;
  uint32_t creationStyle = kStyleSysMenu | kStyleThickFrame | kStyleMinimizeBox | kStyleMaximizeBox;
  KString title{kDefaultTitle};
  bool noMenu = false;
  bool nullBrush = false;
  bool sysKeyAsCommand = false;
  bool sysCommandAsCommand = false;
  bool dialogMode = false;
  bool breakEnabled = true;
  int16_t screenWidth = 0, screenHeight = 0;  // measured when the window is created
  int32_t autoPaint = 2;                      // 0: no repaint, 1 and 2: repaint from the backing bitmap
  bool paintPending = false;
  uintptr_t currentDialog = 0;
  WindowMessage lastMessage;
};

// The two device slots every primitive draws on, first `primary`, then `secondary`.
struct OutputPair {
  uintptr_t primary = 0;
  uintptr_t secondary = 0;
  uintptr_t windowDevice = 0;   // the main window's own device context
  uintptr_t backingDevice = 0;  // the memory device holding the backing bitmap
  uintptr_t backingBitmap = 0;
  bool printing = false;        // set while a print job owns both slots
  uintptr_t printer = 0;        // the printer device of the open job
  uintptr_t savedPrimary = 0;   // the two slots as they were before the job started
  uintptr_t savedSecondary = 0;
};

// WINDOWSTYLE: sets every creation parameter from the bits.
void ApplyWindowStyle(WindowState& w, uint32_t bits);

// Stops with 237 when a statement needs a window and neither the main window nor a
// STARTPAINT target exists. Returns whether a device is there to draw on.
bool RequireWindow(Runtime& rt);

// 221 for console and window statements while a print job is open.
void ForbidWhilePrinting(Runtime& rt, const char* statement);

}  // namespace kv
