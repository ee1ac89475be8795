// The functions that create controls, dialog windows and extra windows and return their
// handles. Controls that take an identifier get the next one of the control id counter,
// whether or not the window manager made the control.
#include "core/tokens.h"
#include "lang/function_results.h"
#include "ui/model/operands.h"
#include "ui/model/value_handlers.h"
#include "ui/win32_ui.h"
#include "ui/window_operands.h"

namespace kv {

namespace {

constexpr char kDialogTemplate[] = "LDIALOG";

struct ControlKind {
  const char* windowClass;
  DWORD style;        // besides WS_CHILD and WS_VISIBLE
  bool takesId;       // gets the next control identifier (else 0)
  bool getsFont;      // gets the control font while it is switched on
  bool scrollRange;   // a scroll bar: its range is set to 0..100
};

constexpr DWORD kListStyle =
    WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT;

constexpr ControlKind kButton = {"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, true, true, false};
constexpr ControlKind kDefButton = {"BUTTON", WS_TABSTOP | BS_DEFPUSHBUTTON, true, true, false};
constexpr ControlKind kCheckBox = {"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, true, true, false};
constexpr ControlKind kRadioButton = {"BUTTON", WS_TABSTOP | BS_AUTORADIOBUTTON, true, true, false};
constexpr ControlKind kGroupBox = {"BUTTON", WS_GROUP | WS_TABSTOP | BS_GROUPBOX, true, true, false};
constexpr ControlKind kText = {"STATIC", SS_LEFT, false, true, false};
constexpr ControlKind kIcon = {"STATIC", SS_ICON, false, false, false};
constexpr ControlKind kEdit = {"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, true, true, false};
constexpr ControlKind kMultiEdit = {
    "EDIT", WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_WANTRETURN, true, true, false};
constexpr ControlKind kListBox = {"LISTBOX", kListStyle, true, true, false};
constexpr ControlKind kSortedList = {"LISTBOX", kListStyle | LBS_SORT, true, true, false};
constexpr ControlKind kComboBox = {
    "COMBOBOX", WS_TABSTOP | WS_BORDER | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS, true, true, false};
constexpr ControlKind kHScroll = {"SCROLLBAR", WS_TABSTOP | WS_BORDER | SBS_HORZ, true, false, true};
constexpr ControlKind kVScroll = {"SCROLLBAR", WS_TABSTOP | SBS_VERT, true, false, true};

HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

void ReturnWindow(Runtime& rt, HWND window) { ReturnInteger(rt, static_cast<int32_t>(HandleOf(window))); }

// The arguments most creation functions take: parent, text, x, y, width, height.
struct Placed {
  HWND parent;
  KString text;
  int32_t x, y, width, height;
};

// Parent, text, x and y; with a size also width and height.
Placed ReadPlaced(Runtime& rt, bool withSize = true) {
  Placed p = {};
  p.parent = ReadWindow(rt, ',');
  p.text = TextArgument(rt, ',', kString);
  p.x = ReadNumber(rt, ',');
  p.y = ReadNumber(rt, withSize ? ',' : ')');
  if (!withSize) return p;
  p.width = ReadNumber(rt, ',');
  p.height = ReadNumber(rt, ')');
  return p;
}

// The absolute value of a height whose sign chooses a variant (the most negative number
// stays as it is, without overflow).
int32_t Magnitude(int32_t value) {
  return value < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value;
}

// The identifier for a new control; the counter grows whether or not it is made.
int32_t TakeId(Runtime& rt, const ControlKind& kind) { return kind.takesId ? rt.nextControlId++ : 0; }

void GiveControlFont(const Runtime& rt, HWND window) {
  if (rt.textFont.controlFont) SendMessageA(window, WM_SETFONT, static_cast<WPARAM>(rt.textFont.font), TRUE);
}

HWND MakeChild(const ControlKind& kind, DWORD extraStyle, const Placed& p, int32_t x, int32_t y, int32_t width,
               int32_t height, int32_t id) {
  return CreateWindowExA(0, kind.windowClass, p.text.c_str(), WS_CHILD | WS_VISIBLE | kind.style | extraStyle, x, y,
                         width, height, p.parent, As<HMENU>(static_cast<uintptr_t>(id)), Instance(), nullptr);
}

HWND Finish(const Runtime& rt, const ControlKind& kind, HWND window) {
  if (kind.getsFont) GiveControlFont(rt, window);
  return window;
}

// Buttons, texts, lists, combo boxes and scroll bars: made in place with their identifier.
template <const ControlKind& kKind>
void CreatePlainControl(Runtime& rt) {
  Placed p = ReadPlaced(rt);
  int32_t id = TakeId(rt, kKind);
  HWND window = MakeChild(kKind, 0, p, p.x, p.y, p.width, p.height, id);
  if (kKind.scrollRange) SetScrollRange(window, SB_CTL, 0, 100, FALSE);
  ReturnWindow(rt, Finish(rt, kKind, window));
}

// Edit controls are made empty-sized, get a sunken border, and are then moved and sized;
// the sign of the height chooses the variant, its absolute value is the height.
template <const ControlKind& kKind, DWORD kNegativeStyle, DWORD kPositiveStyle>
void CreateEditControl(Runtime& rt) {
  Placed p = ReadPlaced(rt);
  DWORD variant = p.height <= 0 ? kNegativeStyle : kPositiveStyle;
  int32_t height = Magnitude(p.height);
  HWND window = MakeChild(kKind, variant, p, 0, 0, 0, 0, TakeId(rt, kKind));
  SetWindowLongA(window, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
  SetWindowPos(window, nullptr, p.x, p.y, p.width, height, SWP_NOZORDER);
  ReturnWindow(rt, Finish(rt, kKind, window));
}

void CreateIconFunction(Runtime& rt) {
  Placed p = ReadPlaced(rt, false);
  // The static control loads the named icon from the runtime's resources itself.
  ReturnWindow(rt, MakeChild(kIcon, 0, p, p.x, p.y, 0, 0, 0));
}

// @CREATEDIALOG: a modeless dialog from LDIALOG, owned by the parent, placed in screen
// pixels and shown.
void CreateDialogFunction(Runtime& rt) {
  Placed p = ReadPlaced(rt);
  HWND dialog = CreateDialogParamA(Instance(), kDialogTemplate, p.parent, DialogBoxProc, 0);
  if (dialog) {
    SetWindowTextA(dialog, p.text.c_str());
    SetWindowPos(dialog, nullptr, p.x, p.y, p.width, p.height, SWP_NOZORDER);
    ShowWindow(dialog, SW_SHOWNORMAL);
    GiveControlFont(rt, dialog);
  }
  ReturnWindow(rt, dialog);
}

// @CREATEWINDOW: a top-level "DIALOG" window, or a "FENSTER" one for a negative height,
// with the main window's creation style (without what the main window adds).
void CreateWindowFunction(Runtime& rt) {
  Placed p = ReadPlaced(rt);
  const char* windowClass = p.height < 0 ? kMainClass : kDialogClass;
  int32_t height = Magnitude(p.height);
  HWND window = CreateWindowExA(0, windowClass, p.text.c_str(), rt.window.creationStyle, p.x, p.y, p.width, height,
                                p.parent, nullptr, Instance(), nullptr);
  if (window) ShowWindow(window, SW_SHOWNORMAL);
  ReturnWindow(rt, window);
}

// @CREATECONTROL(class, text, style, x, y, width, height, parent, identifier, instance).
void CreateAnyControlFunction(Runtime& rt) {
  KString windowClass = TextArgument(rt, ',', kString);
  KString text = TextArgument(rt, ',', kString);
  DWORD style = static_cast<DWORD>(ReadNumber(rt, ','));
  int32_t x = ReadNumber(rt, ',');
  int32_t y = ReadNumber(rt, ',');
  int32_t width = ReadNumber(rt, ',');
  int32_t height = ReadNumber(rt, ',');
  HWND parent = ReadWindow(rt, ',');
  int32_t id = ReadNumber(rt, ',');
  HINSTANCE instance = As<HINSTANCE>(static_cast<uintptr_t>(ReadNumber(rt, ')')));
  HWND window = CreateWindowExA(0, windowClass.c_str(), text.c_str(), style, x, y, width, height, parent,
                                As<HMENU>(static_cast<uintptr_t>(id)), instance, nullptr);
  GiveControlFont(rt, window);
  ReturnWindow(rt, window);
}

const FunctionEntry kControlCreationFunctions[] = {
    {static_cast<uint8_t>(Fn::kCREATEBUTTON), CreatePlainControl<kButton>},
    {static_cast<uint8_t>(Fn::kCREATEDEFBUTTON), CreatePlainControl<kDefButton>},
    {static_cast<uint8_t>(Fn::kCREATECHECKBOX), CreatePlainControl<kCheckBox>},
    {static_cast<uint8_t>(Fn::kCREATERADIOBUTTON), CreatePlainControl<kRadioButton>},
    {static_cast<uint8_t>(Fn::kCREATEGROUPBOX), CreatePlainControl<kGroupBox>},
    {static_cast<uint8_t>(Fn::kCREATETEXT), CreatePlainControl<kText>},
    {static_cast<uint8_t>(Fn::kCREATEICON), CreateIconFunction},
    {static_cast<uint8_t>(Fn::kCREATEEDIT), CreateEditControl<kEdit, ES_PASSWORD, 0>},
    {static_cast<uint8_t>(Fn::kCREATEMULTIEDIT), CreateEditControl<kMultiEdit, 0, WS_HSCROLL>},
    {static_cast<uint8_t>(Fn::kCREATELISTBOX), CreatePlainControl<kListBox>},
    {static_cast<uint8_t>(Fn::kCREATESORTEDLIST), CreatePlainControl<kSortedList>},
    {static_cast<uint8_t>(Fn::kCREATECOMBOBOX), CreatePlainControl<kComboBox>},
    {static_cast<uint8_t>(Fn::kCREATEHSCROLL), CreatePlainControl<kHScroll>},
    {static_cast<uint8_t>(Fn::kCREATEVSCROLL), CreatePlainControl<kVScroll>},
    {static_cast<uint8_t>(Fn::kCREATEDIALOG), CreateDialogFunction},
    {static_cast<uint8_t>(Fn::kCREATEWINDOW), CreateWindowFunction},
    {static_cast<uint8_t>(Fn::kCREATECONTROL), CreateAnyControlFunction},
};

}  // namespace

void RegisterControlCreation(ValueTables& tables) { tables.functions.add(kControlCreationFunctions); }

}  // namespace kv
