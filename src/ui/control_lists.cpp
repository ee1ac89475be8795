// The list buffer and the controls: its entries added to a list or combo box or set as a
// window's text, and the titles of the top-level windows appended to it.
#include "core/commands.h"
#include "core/errors.h"
#include "core/tokens.h"
#include "lang/function_results.h"
#include "ui/model/dialog_texts.h"
#include "ui/model/operands.h"
#include "ui/model/value_handlers.h"
#include "ui/win32_ui.h"
#include "ui/window_operands.h"

namespace kv {

namespace {

constexpr int kMsgTooManyEntries = 232;
constexpr int kTitleRoom = KString::kMax;  // a title is read with its NUL into 255 bytes

// Every entry added in order; the result is the last answer. With an empty list buffer
// no message is sent and the function leaves the registers as its argument left them,
// the handle in the integer result.
template <UINT kAddMessage>
void AddListFunction(Runtime& rt) {
  HWND control = ReadWindow(rt, ')');
  if (rt.list.count() == 0) return;
  LRESULT answer = 0;
  for (int i = 0; i < rt.list.count(); ++i)
    answer = SendMessageA(control, kAddMessage, 0, reinterpret_cast<LPARAM>(rt.list.at(i).c_str()));
  ReturnInteger(rt, static_cast<int32_t>(answer));
}

void SetTextFromListFunction(Runtime& rt) {
  HWND window = ReadWindow(rt, ')');
  static std::string text;  // reused: the text may be 64 KB long
  bool leftOut = false;
  JoinEntriesForWindowText(rt.list, &text, &leftOut);
  SetWindowTextA(window, text.c_str());
  ReturnInteger(rt, leftOut ? 0 : 1);
}

// The walk follows the top-level windows in Z order, invisible ones too. Titles are read
// as the window manager keeps them, so that a window of another program that does not
// answer cannot hold the statement.
void AddWindowTitlesStatement(Runtime& rt) {
  rt.interp.handled = true;
  KString prefix = ReadText(rt, ' ', kAnyType);
  for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    char title[kTitleRoom] = "";
    int n = GetWindowTextA(w, title, kTitleRoom);
    std::string_view text(title, n > 0 ? static_cast<size_t>(n) : 0);
    if (!TitleMatches(text, prefix.view())) continue;
    if (!rt.list.append(text)) {
      FatalError(rt, kMsgTooManyEntries);
      return;
    }
  }
}

const FunctionEntry kControlListFunctions[] = {
    {static_cast<uint8_t>(Fn::kLISTADDLIST), AddListFunction<LB_ADDSTRING>},
    {static_cast<uint8_t>(Fn::kCOMBOADDLIST), AddListFunction<CB_ADDSTRING>},
    {static_cast<uint8_t>(Fn::kSETTEXTFROMLIST), SetTextFromListFunction},
};

const CommandEntry kControlListCommands[] = {
    {static_cast<uint8_t>(Cmd::kADDWINDOWTITLES), AddWindowTitlesStatement},
};

}  // namespace

void RegisterControlListCommands(CommandTable& table) { table.add(kControlListCommands); }
void RegisterControlLists(ValueTables& tables) { tables.functions.add(kControlListFunctions); }

}  // namespace kv
