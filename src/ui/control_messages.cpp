// The functions and commands that work a control through its handle: each one message
// or call, whose answer is the result. Handles and indexes are not checked: the window
// manager's answer for one that is not valid (0, -1) is what the program gets.
#include "core/commands.h"
#include "core/tokens.h"
#include "lang/function_results.h"
#include "ui/model/operands.h"
#include "ui/model/value_handlers.h"
#include "ui/win32_ui.h"
#include "ui/window_operands.h"

namespace kv {

namespace {

constexpr int kTextRoom = KString::kMax;  // bytes a read window text may fill, its NUL included

LPARAM TextParam(const KString& text) { return reinterpret_cast<LPARAM>(text.c_str()); }

void ReturnAnswer(Runtime& rt, LRESULT answer) { ReturnInteger(rt, static_cast<int32_t>(answer)); }

// A function of one handle that sends one message without parameters.
template <UINT kMessage>
void SendToWindow(Runtime& rt) {
  HWND window = ReadWindow(rt, ')');
  ReturnAnswer(rt, SendMessageA(window, kMessage, 0, 0));
}

// A function of a handle and a text: the message carries the text as lParam.
template <UINT kMessage>
void SendText(Runtime& rt) {
  HWND window = ReadWindow(rt, ',');
  KString text = TextArgument(rt, ')', kString);
  ReturnAnswer(rt, SendMessageA(window, kMessage, 0, TextParam(text)));
}

// A function of a handle, an index and a text.
template <UINT kMessage>
void SendIndexAndText(Runtime& rt) {
  HWND window = ReadWindow(rt, ',');
  WPARAM index = static_cast<WPARAM>(ReadNumber(rt, ','));
  KString text = TextArgument(rt, ')', kString);
  ReturnAnswer(rt, SendMessageA(window, kMessage, index, TextParam(text)));
}

// A function of a handle and an index.
template <UINT kMessage>
void SendIndex(Runtime& rt) {
  HWND window = ReadWindow(rt, ',');
  WPARAM index = static_cast<WPARAM>(ReadNumber(rt, ')'));
  ReturnAnswer(rt, SendMessageA(window, kMessage, index, 0));
}

void SendMessageFunction(Runtime& rt) {
  HWND window = ReadWindow(rt, ',');
  UINT message = static_cast<UINT>(ReadNumber(rt, ','));
  WPARAM wParam = static_cast<WPARAM>(ReadNumber(rt, ','));
  LPARAM lParam = ReadNumber(rt, ')');
  ReturnAnswer(rt, SendMessageA(window, message, wParam, lParam));
}

void GetDlgItemFunction(Runtime& rt) {
  HWND window = ReadWindow(rt, ',');
  int id = ReadNumber(rt, ')');
  ReturnAnswer(rt, static_cast<LRESULT>(HandleOf(GetDlgItem(window, id))));
}

// The text a message copied into a buffer; a negative or too large count copies nothing.
void ReturnCopied(Runtime& rt, const char* buffer, LRESULT copied, int room) {
  ReturnText(rt, copied > 0 && copied < room ? std::string_view(buffer, static_cast<size_t>(copied)) : "");
}

void GetTextFunction(Runtime& rt) {
  HWND window = ReadWindow(rt, ')');
  char buffer[kTextRoom] = "";
  ReturnCopied(rt, buffer, SendMessageA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)),
               kTextRoom);
}

// The item's length is asked first: one of 256 characters or more reads as empty.
void ListGetTextFunction(Runtime& rt) {
  HWND list = ReadWindow(rt, ',');
  WPARAM index = static_cast<WPARAM>(ReadNumber(rt, ')'));
  char buffer[KString::kMax + 1] = "";
  LRESULT length = SendMessageA(list, LB_GETTEXTLEN, index, 0);
  LRESULT copied = length >= 0 && length <= KString::kMax
                       ? SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(buffer))
                       : LB_ERR;
  ReturnCopied(rt, buffer, copied, KString::kMax + 1);
}

// The room for the line is written into the buffer's first word.
void EditGetLineFunction(Runtime& rt) {
  HWND edit = ReadWindow(rt, ',');
  WPARAM line = static_cast<WPARAM>(ReadNumber(rt, ')'));
  char buffer[KString::kMax + 1] = "";
  const WORD room = KString::kMax;
  memcpy(buffer, &room, sizeof room);
  ReturnCopied(rt, buffer, SendMessageA(edit, EM_GETLINE, line, reinterpret_cast<LPARAM>(buffer)),
               KString::kMax + 1);
}

void SetControlFontStatement(Runtime& rt) {
  rt.interp.handled = true;
  HWND window = ReadWindow(rt, ',');
  WPARAM font = static_cast<WPARAM>(ReadNumber(rt, ' '));
  SendMessageA(window, WM_SETFONT, font, TRUE);
}

void EnableWindowStatement(Runtime& rt) {
  rt.interp.handled = true;
  HWND window = ReadWindow(rt, ',');
  EnableWindow(window, ReadNumber(rt, ' ') != 0);
}

void SetWindowTextStatement(Runtime& rt) {
  rt.interp.handled = true;
  HWND window = ReadWindow(rt, ',');
  KString text = TextArgument(rt, ' ', kString);
  SetWindowTextA(window, text.c_str());
}

void SetCheckStatement(Runtime& rt) {
  rt.interp.handled = true;
  HWND button = ReadWindow(rt, ',');
  SendMessageA(button, BM_SETCHECK, ReadNumber(rt, ' ') != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
}

const FunctionEntry kControlMessageFunctions[] = {
    {static_cast<uint8_t>(Fn::kSENDMESSAGE), SendMessageFunction},
    {static_cast<uint8_t>(Fn::kGETDLGITEM), GetDlgItemFunction},
    {static_cast<uint8_t>(Fn::kGETTEXT_S), GetTextFunction},
    {static_cast<uint8_t>(Fn::kGETCHECK), SendToWindow<BM_GETCHECK>},
    {static_cast<uint8_t>(Fn::kLISTADDSTRING), SendText<LB_ADDSTRING>},
    {static_cast<uint8_t>(Fn::kLISTINSERTSTRING), SendIndexAndText<LB_INSERTSTRING>},
    {static_cast<uint8_t>(Fn::kLISTDELETESTRING), SendIndex<LB_DELETESTRING>},
    {static_cast<uint8_t>(Fn::kLISTGETCOUNT), SendToWindow<LB_GETCOUNT>},
    {static_cast<uint8_t>(Fn::kLISTGETCURSEL), SendToWindow<LB_GETCURSEL>},
    {static_cast<uint8_t>(Fn::kLISTGETTEXT_S), ListGetTextFunction},
    {static_cast<uint8_t>(Fn::kLISTFINDSTRING), SendIndexAndText<LB_FINDSTRING>},
    {static_cast<uint8_t>(Fn::kCOMBOADDSTRING), SendText<CB_ADDSTRING>},
    {static_cast<uint8_t>(Fn::kCOMBODELETESTRING), SendIndex<CB_DELETESTRING>},
    {static_cast<uint8_t>(Fn::kEDITGETLINECOUNT), SendToWindow<EM_GETLINECOUNT>},
    {static_cast<uint8_t>(Fn::kEDITGETLINE_S), EditGetLineFunction},
};

const CommandEntry kControlMessageCommands[] = {
    {static_cast<uint8_t>(Cmd::kSETCONTROLFONT), SetControlFontStatement},
    {static_cast<uint8_t>(Cmd::kENABLEWINDOW), EnableWindowStatement},
    {static_cast<uint8_t>(Cmd::kSETWINDOWTEXT), SetWindowTextStatement},
    {static_cast<uint8_t>(Cmd::kSETCHECK), SetCheckStatement},
};

}  // namespace

void RegisterControlMessageCommands(CommandTable& table) { table.add(kControlMessageCommands); }
void RegisterControlMessages(ValueTables& tables) { tables.functions.add(kControlMessageFunctions); }

}  // namespace kv
