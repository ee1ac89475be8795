// The seam between the portable runtime and the program that hosts it. kelvrun.exe
// defines these in ui/; the native tests and console host define their own.
#pragma once
#include <string>

#include "core/kstring.h"

namespace kv {

struct Runtime;
class CommandTable;
class ConsoleDevice;
struct ValueTables;

enum class BoxIcon { Error, Warning, Information };
enum class BoxButtons { Ok, OkCancel };
enum class BoxAnswer { Ok, Cancel };

struct BoxRequest {
  std::string caption;
  std::string body;
  BoxIcon icon = BoxIcon::Error;
  BoxButtons buttons = BoxButtons::Ok;
  bool ownedByMainWindow = true;  // false: shown without owner (loader failures)
};

// Shows a modal message box and returns the button chosen.
BoxAnswer HostMessageBox(Runtime& rt, const BoxRequest& box);
// Removes and dispatches all waiting window messages.
void HostProcessPendingMessages(Runtime& rt);
// The message pass of the interpreter loop after every 21st line. A host may skip it while
// a pass was made only moments ago, as long as stops, repaints and events still come
// through within a few milliseconds.
void HostLineMessagePass(Runtime& rt);
// One step of the console's key reader while the key buffer is empty: with a window, a
// message-processing pass (the window procedures put typed keys into the buffer); a host
// without one reads the next key from its own input.
void HostAwaitKey(Runtime& rt);
// Raises the cursor display count until the mouse cursor is visible.
void HostShowCursor(Runtime& rt);
// Invalidates the main window's client area without erasing and updates it at once.
void HostRepaintMainWindow(Runtime& rt);
// The standard open-file dialog; false when cancelled.
bool HostOpenFileDialog(Runtime& rt, const char* filter, const std::string& caption, std::string* path);
// The path of the running executable.
std::string HostModulePath(Runtime& rt);
// End-of-run steps of the window side: end an open print job, release the output
// surface and drawing objects, destroy the main window. Safe to call when none exist.
void HostEndOfRun(Runtime& rt);
// After a stop by the user: a main window that still exists stays open, with its title
// and a working close command, until the user closes it.
void HostHoldStoppedWindow(Runtime& rt);

// Creates the main window if it does not exist yet.
void HostEnsureMainWindow(Runtime& rt);
// The surface that shows the text console.
ConsoleDevice& HostConsole(Runtime& rt);
// The statements, functions and system variables that need the host's windows.
void HostRegisterCommands(CommandTable& table);
void HostRegisterValues(ValueTables& tables);

}  // namespace kv
