// The window statements, functions and system variables: position, size, title, style,
// repaint policy, scroll-bar controls, and the handles and metrics a program can read.
#include "core/commands.h"
#include "core/errors.h"
#include "core/tokens.h"
#include "ui/main_window.h"
#include "ui/model/operands.h"
#include "ui/model/value_handlers.h"
#include "ui/resource_argument.h"

namespace kv {

namespace {

constexpr int kMsgInvalidValue = 200;
constexpr int kMsgNegativeSize = 223;

// Position and size as WINDOW and WINDOWPOS read them. A zero passes negative(); a single value
// below zero is enough to make it true.
struct Placement {
  int32_t x, y, w, h;
  bool negative() const { return x < 0 || y < 0 || w < 0 || h < 0; }
};

// x , y - w , h, the last one ending at `last`.
Placement ReadPlacement(Runtime& rt, char last) {
  // The minus sign is a delimiter here, not an operator: "10,20-300,200" gives x 10, y 20, w 300,
  // h 200. The four reads must stay in this order, since each continues where the one before
  // stopped.
  Placement p;
  p.x = ReadNumber(rt, ',');
  p.y = ReadNumber(rt, '-');
  p.w = ReadNumber(rt, ',');
  p.h = ReadNumber(rt, last);
  return p;
}

// Paints the whole screen-sized surface of both devices, not just the window's present size, so
// areas uncovered by later growth are white too. PATCOPY uses the selected brush, and the stock
// brush stays selected afterwards; stock objects need no deletion.
void FillWhite(Runtime& rt) {
  const WindowState& w = rt.window;
  OnBothDevices(rt, [&](HDC dc) {
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    PatBlt(dc, 0, 0, w.screenWidth, w.screenHeight, PATCOPY);
  });
}

// WINDOW x , y - w , h: the main window's place and size, and the text grid from the size.
void WindowStatement(Runtime& rt) {
  rt.interp.handled = true;
  Placement p = ReadPlacement(rt, ' ');
  if (p.negative()) Warning(rt, kMsgNegativeSize);
  // Grid and window state take the new values before EnsureMainWindow runs, so a window created
  // below finds its placement already stored.
  rt.console.setGridFromSize(p.w, p.h);
  WindowState& w = rt.window;
  w.left = p.x;
  w.top = p.y;
  w.width = p.w;
  w.height = p.h;
  // Only a newly created window gets the white fill. A later WINDOW statement moves and resizes
  // the existing one and leaves the drawn content alone.
  if (!w.created) {
    EnsureMainWindow(rt);
    if (w.created && !w.nullBrush) FillWhite(rt);
  }
  HWND window = MainWindow(rt);
  SetWindowPos(window, nullptr, p.x, p.y, p.w, p.h, SWP_NOZORDER);
  // FALSE skips erasing the background, and UpdateWindow has WM_PAINT handled before the statement
  // ends. With autoPaint above 0 that paint copies the backing device to the window.
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

// WINDOWPOS hwnd = x , y - w , h [ ; order ]: without an order (or with 0) the Z order
// stays; otherwise the window goes behind `order` (-1 topmost, -2 not topmost, 1 bottom).
void WindowPosStatement(Runtime& rt) {
  rt.interp.handled = true;
  HWND window = As<HWND>(static_cast<uintptr_t>(ReadNumber(rt, '=')));
  Placement p = ReadPlacement(rt, ';');
  // Whatever is left of the arguments after the placement is the order. An empty rest means none
  // was given and must not be evaluated.
  int32_t order = rt.interp.args.empty() ? 0 : ReadNumber(rt, ' ');
  if (p.negative()) Warning(rt, kMsgNegativeSize);
  // The signed order widens with its sign, so -1 becomes the handle value HWND_TOPMOST and -2
  // HWND_NOTOPMOST. For 0, SWP_NOZORDER makes Windows ignore the insert-after handle.
  SetWindowPos(window, As<HWND>(static_cast<uintptr_t>(order)), p.x, p.y, p.w, p.h, order ? 0 : SWP_NOZORDER);
}

// WINDOWTITLE text: kept for a window created later; a value that is no text leaves
// the title as it was.
void WindowTitleStatement(Runtime& rt) {
  rt.interp.handled = true;
  Evaluate(rt, kWholeText, kString);
  if (rt.result.type != Type::String) return;
  rt.window.title = rt.result.text();
  if (HWND window = MainWindow(rt)) SetWindowTextA(window, rt.window.title.c_str());
}

// Shared by the three show statements, which differ only in the Windows show command. UpdateWindow
// lets a pending paint happen at once instead of at the next message pass.
void Show(Runtime& rt, int how) {
  rt.interp.handled = true;
  HWND window = MainWindow(rt);
  ShowWindow(window, how);
  UpdateWindow(window);
}
void ShowMaxStatement(Runtime& rt) { Show(rt, SW_SHOWMAXIMIZED); }
void ShowMinStatement(Runtime& rt) { Show(rt, SW_SHOWMINIMIZED); }
void ShowNormalStatement(Runtime& rt) { Show(rt, SW_SHOWNORMAL); }

void SetStyleStatement(Runtime& rt) {
  rt.interp.handled = true;
  HWND window = As<HWND>(static_cast<uintptr_t>(ReadNumber(rt, ',')));
  LONG style = ReadNumber(rt, ' ');
  // The number replaces the whole style word, so bits left out are cleared. To change a single
  // bit, a program starts from the value @GETSTYLE returns.
  SetWindowLongA(window, GWL_STYLE, style);
  // TRUE also erases the background, so nothing drawn under the old style remains in the client
  // area.
  InvalidateRect(window, nullptr, TRUE);
}

void WindowStyleStatement(Runtime& rt) {
  rt.interp.handled = true;
  // Works on the stored window state and takes no window handle. RegisterMainClass reads the
  // procedure and brush choice from that state once, when the class is registered.
  ApplyWindowStyle(rt.window, static_cast<uint32_t>(ReadNumber(rt, ' ')));
}

void AutoPaintStatement(Runtime& rt) {
  rt.interp.handled = true;
  int32_t mode = ReadNumber(rt, ' ');
  if (mode < 0 || mode > 2) Warning(rt, kMsgInvalidValue);
  // The paint handlers compare by threshold. At 0 a paint message for the main window or a dialog
  // only sets paintPending; at 1 the main window is copied from the backing device while dialogs
  // still set the flag; at 2 dialogs stop setting it. A negative mode acts like 0 and one above 2
  // like 2.
  rt.window.autoPaint = mode;
}

void RepaintStatement(Runtime& rt) {
  rt.interp.handled = true;
  ForbidWhilePrinting(rt, "REPAINT");
  // This only marks the window for painting; the copy happens when WM_PAINT is processed. With
  // autoPaint at 0 or below the statement does nothing, since painting is left to the program.
  if (rt.window.autoPaint > 0) InvalidateRect(MainWindow(rt), nullptr, FALSE);
}

void SetScrollPosStatement(Runtime& rt) {
  rt.interp.handled = true;
  HWND bar = As<HWND>(static_cast<uintptr_t>(ReadNumber(rt, ',')));
  int position = ReadNumber(rt, ' ');
  // SB_CTL says that the handle is a scroll-bar control itself, not a window with built-in bars.
  // TRUE redraws the bar at the new position.
  SetScrollPos(bar, SB_CTL, position, TRUE);
}

void SetScrollRangeStatement(Runtime& rt) {
  rt.interp.handled = true;
  HWND bar = As<HWND>(static_cast<uintptr_t>(ReadNumber(rt, ',')));
  int min = ReadNumber(rt, ',');
  int max = ReadNumber(rt, ' ');
  SetScrollRange(bar, SB_CTL, min, max, TRUE);
}

// Reads the last argument of a function, up to its closing parenthesis. It consumes argument text,
// so a function calls it once and keeps the handle if it is needed again.
HWND WindowArgument(Runtime& rt) { return As<HWND>(static_cast<uintptr_t>(ReadNumber(rt, ')'))); }

void GetStyleFunction(Runtime& rt) { ReturnInteger(rt, GetWindowLongA(WindowArgument(rt), GWL_STYLE)); }

// A client rectangle starts at 0, 0, so bottom and right are the height and width. The rectangle
// is zeroed first, so a handle Windows rejects yields 0.
RECT ClientRect(HWND window) {
  RECT r = {};
  GetClientRect(window, &r);
  return r;
}
void ClientHeightFunction(Runtime& rt) { ReturnInteger(rt, ClientRect(WindowArgument(rt)).bottom); }
void ClientWidthFunction(Runtime& rt) { ReturnInteger(rt, ClientRect(WindowArgument(rt)).right); }

void GetScrollPosFunction(Runtime& rt) { ReturnInteger(rt, GetScrollPos(WindowArgument(rt), SB_CTL)); }

// @LOADDIALOG(module, parent, template): a modeless dialog from a template resource.
void LoadDialogFunction(Runtime& rt) {
  HINSTANCE module = As<HINSTANCE>(static_cast<uintptr_t>(ReadNumber(rt, ',')));
  HWND parent = As<HWND>(static_cast<uintptr_t>(ReadNumber(rt, ',')));
  Evaluate(rt, ')', kString);
  const KString name = rt.result.text();
  HWND dialog = CreateDialogParamA(module, ResourceArgument(name), parent, DialogBoxProc, 0);
  if (dialog) ShowWindow(dialog, SW_SHOWNORMAL);
  ReturnInteger(rt, static_cast<int32_t>(HandleOf(dialog)));
}

// @FINDWINDOW(title): the first top-level window in Z order whose caption begins with
// the text, compared without regard to case.
void FindWindowFunction(Runtime& rt) {
  Evaluate(rt, ')', kString);
  KString prefix = rt.result.text();
  CharUpperBuffA(prefix.data(), static_cast<DWORD>(prefix.size()));
  HWND found = nullptr;
  for (HWND w = GetWindow(GetWindow(GetDesktopWindow(), GW_CHILD), GW_HWNDFIRST); w && !found;
       w = GetWindow(w, GW_HWNDNEXT)) {
    char caption[KString::kMax + 1] = "";
    int n = static_cast<int>(SendMessageA(w, WM_GETTEXT, sizeof caption, reinterpret_cast<LPARAM>(caption)));
    if (n < prefix.size()) continue;
    CharUpperBuffA(caption, static_cast<DWORD>(prefix.size()));
    if (prefix.view() == std::string_view(caption, static_cast<size_t>(prefix.size()))) found = w;
  }
  ReturnInteger(rt, static_cast<int32_t>(HandleOf(found)));
}

// Window handles have only 32 significant bits even in a 64-bit process, so they survive the trip
// through a program's integer.
void ReturnHandle(Runtime& rt, uintptr_t handle) { ReturnInteger(rt, static_cast<int32_t>(handle)); }

// Returns the stored value without the check of rt.window.created that MainWindow makes.
void MainWindowHandle(Runtime& rt) { ReturnHandle(rt, rt.window.handle); }
void PrimaryDevice(Runtime& rt) { ReturnHandle(rt, rt.output.primary); }
void SecondaryDevice(Runtime& rt) { ReturnHandle(rt, rt.output.secondary); }

// Screen coordinates, with right and bottom just outside the window. Without a main window all
// four edges read as 0.
RECT WindowRect(const Runtime& rt) {
  RECT r = {};
  if (HWND window = MainWindow(rt)) GetWindowRect(window, &r);
  return r;
}
void WindowTop(Runtime& rt) { ReturnInteger(rt, WindowRect(rt).top); }
void WindowBottom(Runtime& rt) { ReturnInteger(rt, WindowRect(rt).bottom); }
void WindowLeft(Runtime& rt) { ReturnInteger(rt, WindowRect(rt).left); }
void WindowRight(Runtime& rt) { ReturnInteger(rt, WindowRect(rt).right); }

// Reading clears the flag: after one or more paint messages the first read gives 1, and further
// reads give 0 until another paint message sets it.
void PaintPending(Runtime& rt) {
  ReturnInteger(rt, rt.window.paintPending ? 1 : 0);
  rt.window.paintPending = false;
}

// An information context answers queries about the display without being a device to draw on. It
// is created and deleted on each call, so a changed screen mode shows at the next read.
int DisplayCaps(int index) {
  HDC info = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  int value = GetDeviceCaps(info, index);
  // Colour depth is bits per plane times planes: 1 bit on 4 planes gives 4, 32 bits on 1 plane
  // gives 32.
  if (index == BITSPIXEL) value *= GetDeviceCaps(info, PLANES);
  DeleteDC(info);
  return value;
}
void ScreenWidth(Runtime& rt) { ReturnInteger(rt, DisplayCaps(HORZRES)); }
void ScreenHeight(Runtime& rt) { ReturnInteger(rt, DisplayCaps(VERTRES)); }
void BitsPerPixel(Runtime& rt) { ReturnInteger(rt, DisplayCaps(BITSPIXEL)); }
void DesktopWindow(Runtime& rt) { ReturnHandle(rt, HandleOf(GetDesktopWindow())); }
void ModuleInstance(Runtime& rt) { ReturnHandle(rt, HandleOf(GetModuleHandleA(nullptr))); }

// Each table pairs a token code with its handler; a handler is reachable from a program only
// through its entry here.
const CommandEntry kWindowCommands[] = {
    {static_cast<uint8_t>(Cmd::kWINDOW), WindowStatement},
    {static_cast<uint8_t>(Cmd::kWINDOWPOS), WindowPosStatement},
    {static_cast<uint8_t>(Cmd::kWINDOWTITLE), WindowTitleStatement},
    {static_cast<uint8_t>(Cmd::kSHOWMAX), ShowMaxStatement},
    {static_cast<uint8_t>(Cmd::kSHOWMIN), ShowMinStatement},
    {static_cast<uint8_t>(Cmd::kSHOWNORMAL), ShowNormalStatement},
    {static_cast<uint8_t>(Cmd::kSETSTYLE), SetStyleStatement},
    {static_cast<uint8_t>(Cmd::kWINDOWSTYLE), WindowStyleStatement},
    {static_cast<uint8_t>(Cmd::kAUTOPAINT), AutoPaintStatement},
    {static_cast<uint8_t>(Cmd::kREPAINT), RepaintStatement},
    {static_cast<uint8_t>(Cmd::kSETSCROLLPOS), SetScrollPosStatement},
    {static_cast<uint8_t>(Cmd::kSETSCROLLRANGE), SetScrollRangeStatement},
};

const FunctionEntry kWindowFunctions[] = {
    {static_cast<uint8_t>(Fn::kGETSTYLE), GetStyleFunction},
    {static_cast<uint8_t>(Fn::kCLIENTHEIGHT), ClientHeightFunction},
    {static_cast<uint8_t>(Fn::kCLIENTWIDTH), ClientWidthFunction},
    {static_cast<uint8_t>(Fn::kGETSCROLLPOS), GetScrollPosFunction},
    {static_cast<uint8_t>(Fn::kLOADDIALOG), LoadDialogFunction},
    {static_cast<uint8_t>(Fn::kFINDWINDOW), FindWindowFunction},
};

const SystemVariableEntry kWindowSystemVariables[] = {
    {static_cast<uint8_t>(Sys::kHWND), MainWindowHandle},
    {static_cast<uint8_t>(Sys::kHDC), PrimaryDevice},
    {static_cast<uint8_t>(Sys::kHDC2), SecondaryDevice},
    {static_cast<uint8_t>(Sys::kWINTOP), WindowTop},
    {static_cast<uint8_t>(Sys::kWINBOTTOM), WindowBottom},
    {static_cast<uint8_t>(Sys::kWINLEFT), WindowLeft},
    {static_cast<uint8_t>(Sys::kWINRIGHT), WindowRight},
    {static_cast<uint8_t>(Sys::kPAINT), PaintPending},
    {static_cast<uint8_t>(Sys::kSCREENWIDTH), ScreenWidth},
    {static_cast<uint8_t>(Sys::kSCREENHEIGHT), ScreenHeight},
    {static_cast<uint8_t>(Sys::kBITSPIXEL), BitsPerPixel},
    {static_cast<uint8_t>(Sys::kDESKTOP), DesktopWindow},
    {static_cast<uint8_t>(Sys::kHINSTANCE), ModuleInstance},
};

}  // namespace

void RegisterWindowCommands(CommandTable& table) { table.add(kWindowCommands); }

void RegisterWindowValues(ValueTables& tables) {
  tables.functions.add(kWindowFunctions);
  tables.systemVariables.add(kWindowSystemVariables);
}

}  // namespace kv
