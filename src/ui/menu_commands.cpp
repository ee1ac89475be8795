// The menu statements: the menu bar and its drop-downs built item by item, nested
// submenus, floating popups, menus loaded from resources, and items checked, enabled,
// removed and inserted by identifier. A choice arrives later as a menu value.
#include "core/commands.h"
#include "core/errors.h"
#include "core/tokens.h"
#include "lang/conversions.h"
#include "lang/evaluator.h"
#include "ui/model/menu_state.h"
#include "ui/model/operands.h"
#include "ui/win32_ui.h"

namespace kv {

namespace {

constexpr int kMsgMenuNotLoadable = 252;

HMENU Menu(uintptr_t handle) { return As<HMENU>(handle); }

// The menu bar is the main window's own menu: gone with the window.
HMENU MenuBar(const Runtime& rt) { return GetMenu(MainWindow(rt)); }

void RedrawMenuBar(const Runtime& rt) {
  if (HWND window = MainWindow(rt)) DrawMenuBar(window);
}

// A menu text (mode 1). False when the value was no text and the error mode goes on.
bool ReadMenuText(Runtime& rt, char delimiter, KString* text) {
  Evaluate(rt, delimiter, kString);
  if (rt.result.type != Type::String) return false;
  *text = rt.result.text();
  return true;
}

// The main window, and a menu bar for it when it has none.
HMENU EnsureMenuBar(Runtime& rt) {
  EnsureMainWindow(rt);
  HMENU bar = MenuBar(rt);
  if (!bar && MainWindow(rt)) {
    bar = CreateMenu();
    SetMenu(MainWindow(rt), bar);
  }
  return bar;
}

// Every append the system refuses stops the run with 226.
bool Append(Runtime& rt, HMENU menu, UINT flags, UINT_PTR item, const char* text) {
  if (AppendMenuA(menu, flags, item, text)) return true;
  FatalError(rt, kMsgMenuFailed);
  return false;
}

// MENUITEM id , text: an item of the menu bar itself.
void MenuItemStatement(Runtime& rt) {
  rt.interp.handled = true;
  const UINT id = static_cast<UINT>(ReadNumber(rt, ','));
  KString text;
  if (!ReadMenuText(rt, ' ', &text)) return;
  if (Append(rt, EnsureMenuBar(rt), MF_STRING, id, text.c_str())) RedrawMenuBar(rt);
}

// POPUP text: a new drop-down of the menu bar, which receives the items that follow.
void PopupStatement(Runtime& rt) {
  rt.interp.handled = true;
  KString text;
  if (!ReadMenuText(rt, ' ', &text)) return;
  HMENU bar = EnsureMenuBar(rt);
  HMENU dropDown = CreatePopupMenu();
  rt.menus.currentMenu = HandleOf(dropDown);
  if (Append(rt, bar, MF_POPUP, reinterpret_cast<UINT_PTR>(dropDown), text.c_str())) RedrawMenuBar(rt);
}

// SUBPOPUP text: a submenu of the current menu, at most eleven deep.
void SubPopupStatement(Runtime& rt) {
  rt.interp.handled = true;
  KString text;
  if (!ReadMenuText(rt, ' ', &text)) return;
  MenuState& m = rt.menus;
  if (int error = OpenSubmenu(m)) {
    FatalError(rt, error);
    return;
  }
  HMENU submenu = CreatePopupMenu();
  m.currentMenu = HandleOf(submenu);
  Append(rt, Menu(ParentMenu(m)), MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), text.c_str());
}

void EndSubStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (int error = CloseSubmenu(rt.menus)) FatalError(rt, error);
}

void AddItemStatement(Runtime& rt) {
  rt.interp.handled = true;
  const UINT id = static_cast<UINT>(ReadNumber(rt, ','));
  KString text;
  if (!ReadMenuText(rt, ' ', &text)) return;
  Append(rt, Menu(rt.menus.currentMenu), MF_STRING, id, text.c_str());
}

void SeparatorStatement(Runtime& rt) {
  rt.interp.handled = true;
  Append(rt, Menu(rt.menus.currentMenu), MF_SEPARATOR, 0, nullptr);
}

void NewPopupStatement(Runtime& rt) {
  rt.interp.handled = true;
  rt.menus.currentMenu = HandleOf(CreatePopupMenu());
}

// SHOWPOPUP x , y: the current menu floats at the point of the main window's client area
// until it closes; then it is destroyed (a popup is shown once) and the choice, posted as
// a command, is taken in at once. The menu is forgotten with its handle: a second
// SHOWPOPUP shows nothing and an ADDITEM is refused.
void ShowPopupStatement(Runtime& rt) {
  rt.interp.handled = true;
  POINT at;
  at.x = ReadNumber(rt, ',');
  at.y = ReadNumber(rt, ' ');
  HWND window = MainWindow(rt);
  HMENU popup = Menu(rt.menus.currentMenu);
  ClientToScreen(window, &at);
  TrackPopupMenu(popup, TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
  if (popup) DestroyMenu(popup);
  rt.menus.currentMenu = 0;
  if (window) {
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
  }
  ProcessPendingMessages(rt);
}

// LOADMENU module , name: a menu resource becomes the menu bar. A name that is a number
// names the resource by its identifier.
void LoadMenuStatement(Runtime& rt) {
  rt.interp.handled = true;
  HINSTANCE module = As<HINSTANCE>(static_cast<uintptr_t>(ReadNumber(rt, ',')));
  KString name;
  if (!ReadMenuText(rt, ' ', &name)) return;
  if (!RequireWindow(rt)) return;
  const IntegerConversion number = TextToInteger(name.view());
  const bool byNumber = number.complete && number.value >= 0 && number.value <= 0xFFFF;
  HMENU menu = LoadMenuA(module, byNumber ? MAKEINTRESOURCEA(number.value) : name.c_str());
  if (!menu) {
    FatalError(rt, kMsgMenuNotLoadable, name.view());
    return;
  }
  SetMenu(MainWindow(rt), menu);
}

void CheckMenuStatement(Runtime& rt) {
  rt.interp.handled = true;
  const UINT id = static_cast<UINT>(ReadNumber(rt, ','));
  const bool checked = ReadNumber(rt, ' ') != 0;
  if (HMENU bar = MenuBar(rt)) CheckMenuItem(bar, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
  RedrawMenuBar(rt);
}

// ENABLEMENU id , flags: 0 enabled, 1 greyed, 2 disabled, passed on unchanged.
void EnableMenuStatement(Runtime& rt) {
  rt.interp.handled = true;
  const UINT id = static_cast<UINT>(ReadNumber(rt, ','));
  const UINT flags = static_cast<UINT>(ReadNumber(rt, ' '));
  if (HMENU bar = MenuBar(rt)) EnableMenuItem(bar, id, MF_BYCOMMAND | flags);
  RedrawMenuBar(rt);
}

void RemoveMenuStatement(Runtime& rt) {
  rt.interp.handled = true;
  const UINT id = static_cast<UINT>(ReadNumber(rt, ' '));
  if (HMENU bar = MenuBar(rt)) RemoveMenu(bar, id, MF_BYCOMMAND);
  RedrawMenuBar(rt);
}

// INSERTMENU before , id , text: a new item before the item with identifier `before`.
void InsertMenuStatement(Runtime& rt) {
  rt.interp.handled = true;
  const UINT before = static_cast<UINT>(ReadNumber(rt, ','));
  const UINT id = static_cast<UINT>(ReadNumber(rt, ','));
  KString text;
  if (!ReadMenuText(rt, ' ', &text)) return;
  HMENU bar = MenuBar(rt);
  if (!bar) return;
  if (!InsertMenuA(bar, before, MF_BYCOMMAND | MF_STRING, id, text.c_str())) {
    FatalError(rt, kMsgMenuFailed);
    return;
  }
  RedrawMenuBar(rt);
}

const CommandEntry kMenuCommands[] = {
    {Code(Cmd::kMENUITEM), MenuItemStatement},       {Code(Cmd::kPOPUP), PopupStatement},
    {Code(Cmd::kSUBPOPUP), SubPopupStatement},       {Code(Cmd::kENDSUB), EndSubStatement},
    {Code(Cmd::kADDITEM), AddItemStatement},         {Code(Cmd::kSEPARATOR), SeparatorStatement},
    {Code(Cmd::kNEWPOPUP), NewPopupStatement},       {Code(Cmd::kSHOWPOPUP), ShowPopupStatement},
    {Code(Cmd::kLOADMENU), LoadMenuStatement},       {Code(Cmd::kCHECKMENU), CheckMenuStatement},
    {Code(Cmd::kENABLEMENU), EnableMenuStatement},   {Code(Cmd::kREMOVEMENU), RemoveMenuStatement},
    {Code(Cmd::kINSERTMENU), InsertMenuStatement},
};

}  // namespace

void RegisterMenuCommands(CommandTable& table) { table.add(kMenuCommands); }

}  // namespace kv
