// The text clipboard: CLEARCLIP, SETCLIP and @GETCLIP$. Each statement opens the clipboard
// on behalf of the main window and closes it again; when no main window exists, a hidden
// window of the runtime stands in, since a clipboard opened without an owner refuses data.
// A clipboard that another program holds open is not waited for: nothing happens.
#include <windows.h>

#include <cstring>

#include "core/commands.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "lang/function_results.h"
#include "ui/model/value_handlers.h"

namespace kv {

namespace {

HWND HiddenOwner() {
  static HWND owner =
      CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr);
  return owner;
}

bool OpenForRuntime(const Runtime& rt) {
  return OpenClipboard(rt.window.created ? reinterpret_cast<HWND>(rt.window.handle) : HiddenOwner()) != 0;
}

void ClearClipStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (!OpenForRuntime(rt)) return;
  EmptyClipboard();
  CloseClipboard();
}

// The clipboard is emptied first: otherwise the other forms of an older text (its
// Unicode text) would stay, and programs that read those would get the old text.
void SetClipStatement(Runtime& rt) {
  rt.interp.handled = true;
  const KString text = ReadText(rt, ' ', kAnyType);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, static_cast<SIZE_T>(text.size()) + 1);
  if (!block) return;
  if (void* data = GlobalLock(block)) {
    std::memcpy(data, text.c_str(), static_cast<size_t>(text.size()) + 1);
    GlobalUnlock(block);
  }
  if (!OpenForRuntime(rt)) {
    GlobalFree(block);
    return;
  }
  EmptyClipboard();
  if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
  CloseClipboard();
}

// The text up to its first zero byte, at most 255 characters and never beyond the block.
void GetClipFunction(Runtime& rt) {
  KString text;
  if (OpenForRuntime(rt)) {
    // The OEM form is offered whenever any text is on the clipboard.
    HANDLE block = IsClipboardFormatAvailable(CF_OEMTEXT) ? GetClipboardData(CF_TEXT) : nullptr;
    if (const char* data = block ? static_cast<const char*>(GlobalLock(block)) : nullptr) {
      const size_t room = GlobalSize(block);
      size_t n = 0;
      while (n < room && n < static_cast<size_t>(KString::kMax) && data[n] != 0) ++n;
      text.assign(data, n);
      GlobalUnlock(block);
    }
    CloseClipboard();
  }
  ReturnText(rt, text.view());
}

const CommandEntry kClipboardCommands[] = {
    {Code(Cmd::kCLEARCLIP), ClearClipStatement},
    {Code(Cmd::kSETCLIP), SetClipStatement},
};

const FunctionEntry kClipboardFunctions[] = {
    {Code(Fn::kGETCLIP_S), GetClipFunction},
};

}  // namespace

void RegisterClipboardCommands(CommandTable& table) { table.add(kClipboardCommands); }
void RegisterClipboardValues(ValueTables& tables) { tables.functions.add(kClipboardFunctions); }

}  // namespace kv
