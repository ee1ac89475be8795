// The dialogs over texts: @INPUT$ asks for one line, @LISTBOX$ offers the list buffer to
// choose an entry from, @EDITBOX edits the list buffer as lines of text.
#include <algorithm>

#include "core/tokens.h"
#include "lang/conversions.h"
#include "lang/function_results.h"
#include "lang/names.h"
#include "ui/dialog_boxes.h"
#include "ui/model/dialog_texts.h"
#include "ui/model/operands.h"
#include "ui/model/value_handlers.h"

namespace kv {

namespace {

constexpr int kPromptId = 100;
constexpr int kFieldId = 101;  // the edit field or the list box of each template
constexpr int kCopyId = 102, kCutId = 103, kPasteId = 104;
constexpr int kInputRoom = 255;      // the input field holds 254 characters and its NUL
constexpr int kPixelsPerCharacter = 9;  // the list box's horizontal extent per character

// ---- @INPUT$ prompt , caption , default

struct InputRequest {
  KString prompt, caption, text;
};

INT_PTR CALLBACK InputDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    InputRequest* r = KeepRequest<InputRequest>(dialog, lParam);
    HWND field = GetDlgItem(dialog, kFieldId);
    SetWindowTextA(dialog, r->caption.c_str());
    SetDlgItemTextA(dialog, kPromptId, r->prompt.c_str());
    SendMessageA(field, EM_LIMITTEXT, kInputRoom - 1, 0);
    SetWindowTextA(field, r->text.c_str());
    SendMessageA(field, EM_SETSEL, 0, -1);
    EnableOkWhileFilled(dialog, field);
    SetFocus(field);
    return FALSE;  // the focus is set
  }
  if (message != WM_COMMAND) return FALSE;
  if (LOWORD(wParam) == kFieldId) {
    if (HIWORD(wParam) == EN_CHANGE) EnableOkWhileFilled(dialog, GetDlgItem(dialog, kFieldId));
    return TRUE;
  }
  return EndOnOkOrCancel(dialog, wParam, [&] {
    char text[kInputRoom] = "";
    GetDlgItemTextA(dialog, kFieldId, text, kInputRoom);
    RequestOf<InputRequest>(dialog)->text = Trim(text);
  });
}

// The confirmed text also leaves its numeric conversions in the number registers.
void InputFunction(Runtime& rt) {
  InputRequest r;
  r.prompt = TextArgument(rt, ',');
  r.caption = TextArgument(rt, ',');
  r.text = TextArgument(rt, ')');
  const bool ok = RunDialog(rt, "INPUT", InputDialogProc, &r);
  RecordDialogEnd(rt, ok);
  if (!ok) r.text.clear();
  if (ok) rt.dialogs.lastInputText = r.text;
  rt.result.integer = rt.result.integer2 = TextToInteger(r.text.view()).value;
  rt.result.real = TextToFloat(r.text.view()).value;
  ReturnText(rt, r.text.view());
}

// ---- @LISTBOX$ caption , style

struct ListRequest {
  Runtime* rt;
  KString caption;
  KString answer;  // the entry last selected
};

void FillList(const ListBuffer& list, HWND box) {
  int longest = 0;
  for (int i = 0; i < list.count(); ++i) longest = std::max(longest, list.at(i).size());
  SendMessageA(box, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(kPixelsPerCharacter * longest), 0);
  for (int i = 0; i < list.count(); ++i) SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(list.at(i).c_str()));
}

// The selected entry becomes the answer; an entry of 256 characters or more (only a
// program's own messages can make one) gives none.
void TakeSelection(ListRequest* r, HWND box) {
  LRESULT index = SendMessageA(box, LB_GETCURSEL, 0, 0);
  r->rt->dialogs.lastListIndex = static_cast<int32_t>(index);
  char text[KString::kMax + 1] = "";
  LRESULT length = SendMessageA(box, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (index < 0 || length < 0 || length > KString::kMax) return;
  LRESULT n = SendMessageA(box, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  r->answer.assign(text, n > 0 ? static_cast<size_t>(n) : 0);
}

INT_PTR CALLBACK ListDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ListRequest* r = KeepRequest<ListRequest>(dialog, lParam);
    SetWindowTextA(dialog, r->caption.c_str());
    FillList(r->rt->list, GetDlgItem(dialog, kFieldId));
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  if (LOWORD(wParam) == kFieldId) {
    if (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK)
      TakeSelection(RequestOf<ListRequest>(dialog), GetDlgItem(dialog, kFieldId));
    if (HIWORD(wParam) == LBN_DBLCLK) EndDialog(dialog, IDOK);
    return TRUE;
  }
  return EndOnOkOrCancel(dialog, wParam, [] {});
}

// Styles 1 to 8 choose LISTBOX1 to LISTBOX8, any other the small sorted LISTBOX7.
const char* ListTemplate(int32_t style) {
  static constexpr const char* kTemplates[] = {"LISTBOX1", "LISTBOX2", "LISTBOX3", "LISTBOX4",
                                               "LISTBOX5", "LISTBOX6", "LISTBOX7", "LISTBOX8"};
  return style >= 1 && style <= 8 ? kTemplates[style - 1] : kTemplates[6];
}

void ListBoxFunction(Runtime& rt) {
  ListRequest r{&rt, TextArgument(rt, ','), {}};
  const int32_t style = ReadNumber(rt, ')');
  // Nothing is selected until the user selects an entry.
  rt.dialogs.lastListIndex = -1;
  const bool ok = RunDialog(rt, ListTemplate(style), ListDialogProc, &r);
  RecordDialogEnd(rt, ok);
  KString result = ok ? KString(Trim(r.answer.view())) : KString();
  if (ok) rt.dialogs.lastListText = result;
  ReturnText(rt, result.view());
}

// ---- @EDITBOX caption , style

struct EditRequest {
  Runtime* rt;
  KString caption;
};

// The edit field may hold every entry of the list buffer: its limit is raised far above
// the 32 KB an edit control starts with.
constexpr LPARAM kEditLimit = 0x7FFFFFFE;

void UpdateEditButtons(HWND dialog, HWND field, bool textChanged) {
  if (textChanged) EnableOkWhileFilled(dialog, field);
  DWORD start = 0, end = 0;
  SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  for (int id : {kCopyId, kCutId}) EnableWindow(GetDlgItem(dialog, id), start != end);
}

// OK replaces the list buffer with the field's lines, as far as the list buffer holds them.
void StoreLines(ListBuffer& list, HWND field) {
  static std::string text;  // reused: the text may be megabytes long
  text.assign(static_cast<size_t>(GetWindowTextLengthA(field)) + 1, '\0');
  int n = GetWindowTextA(field, text.data(), static_cast<int>(text.size()));
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  list.clear();
  ForEachLine(text, [&](const KString& line) { return list.append(line.view()); });
}

INT_PTR CALLBACK EditDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND field = GetDlgItem(dialog, kFieldId);
  if (message == WM_INITDIALOG) {
    EditRequest* r = KeepRequest<EditRequest>(dialog, lParam);
    static std::string text;
    JoinEntriesAsLines(r->rt->list, &text);
    SetWindowTextA(dialog, r->caption.c_str());
    SendMessageA(field, EM_SETLIMITTEXT, kEditLimit, 0);
    SetWindowTextA(field, text.c_str());
    SendMessageA(field, EM_SETSEL, 0, -1);
    UpdateEditButtons(dialog, field, true);
    SetFocus(field);
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  static constexpr UINT kClipboardMessages[] = {WM_COPY, WM_CUT, WM_PASTE};
  switch (LOWORD(wParam)) {
    case kFieldId:
      UpdateEditButtons(dialog, field, HIWORD(wParam) == EN_CHANGE);
      return TRUE;
    case kCopyId:
    case kCutId:
    case kPasteId:
      SendMessageA(field, kClipboardMessages[LOWORD(wParam) - kCopyId], 0, 0);
      return TRUE;
    default:
      return EndOnOkOrCancel(dialog, wParam, [&] { StoreLines(RequestOf<EditRequest>(dialog)->rt->list, field); });
  }
}

void EditBoxFunction(Runtime& rt) {
  EditRequest r{&rt, TextArgument(rt, ',')};
  const int32_t style = ReadNumber(rt, ')');
  const bool ok = RunDialog(rt, style == 2 ? "EDITBOX2" : "EDITBOX1", EditDialogProc, &r);
  RecordDialogEnd(rt, ok);
  ReturnInteger(rt, ok ? 1 : 0);
}

const FunctionEntry kInputDialogFunctions[] = {
    {static_cast<uint8_t>(Fn::kINPUT_S), InputFunction},
    {static_cast<uint8_t>(Fn::kLISTBOX_S), ListBoxFunction},
    {static_cast<uint8_t>(Fn::kEDITBOX), EditBoxFunction},
};

}  // namespace

void RegisterInputDialogs(ValueTables& tables) { tables.functions.add(kInputDialogFunctions); }

}  // namespace kv
