// Icons and cursors: the runtime's own icons, a module's, a file's and the system's drawn
// on the output pair, the main window's class icon, the mouse cursor and whether it shows,
// and the string resources of a module.
#include <windows.h>
// shellapi.h needs the types of windows.h
#include <shellapi.h>

#include "core/commands.h"
#include "core/errors.h"
#include "core/tokens.h"
#include "sys/win32/late_bound.h"
#include "ui/drawing_devices.h"
#include "ui/model/cursor_table.h"
#include "ui/model/operands.h"
#include "ui/model/value_handlers.h"
#include "ui/resource_argument.h"

namespace kv {

namespace {

constexpr int kMsgIconMissing = 224;
constexpr int kMsgSystemIconMissing = 225;
constexpr int kMsgCursorMissing = 230;
constexpr int kSystemIconCount = 5;  // application, hand, question, exclamation, asterisk
constexpr WORD kFirstSystemIcon = 32512;
constexpr UINT kCountIcons = static_cast<UINT>(-1);
constexpr int kStringBufferSize = KString::kMax + 1;
constexpr int kMaxCursorCountSteps = 100000;

HINSTANCE OwnModule() { return GetModuleHandleA(nullptr); }

// A name operand in mode 0: a number stands by its text.
KString ReadName(Runtime& rt, char delimiter) {
  Evaluate(rt, delimiter, kAnyType);
  return rt.result.text();
}

HINSTANCE ReadModule(Runtime& rt) { return As<HINSTANCE>(static_cast<uintptr_t>(ReadNumber(rt, ','))); }

// Draws the icon at (x, y) on the output pair; false when there is none or a device
// refused it (without any device nothing is drawn and nothing refused).
bool DrawIconAt(const Runtime& rt, HICON icon, int32_t x, int32_t y) {
  if (!icon) return false;
  bool drawn = true;
  OnOutputDevices(rt, [&](HDC dc) { drawn = (!dc || DrawIcon(dc, x, y, icon)) && drawn; });
  return drawn;
}

// x , y after the icon's name or number, to the end of the line.
POINT ReadPlace(Runtime& rt) {
  POINT p;
  p.x = ReadNumber(rt, ',');
  p.y = ReadNumber(rt, ' ');
  return p;
}

// DRAWICON name , x , y and DRAWEXTICON module , name , x , y: a shared icon resource.
void DrawResourceIcon(Runtime& rt, HINSTANCE module) {
  const KString name = ReadName(rt, ',');
  const POINT at = ReadPlace(rt);
  if (!DrawIconAt(rt, LoadIconA(module, ResourceArgument(name)), at.x, at.y))
    Warning(rt, kMsgIconMissing, name.view());
}

void DrawIconStatement(Runtime& rt) {
  rt.interp.handled = true;
  DrawResourceIcon(rt, OwnModule());
}

void DrawExtIconStatement(Runtime& rt) {
  rt.interp.handled = true;
  DrawResourceIcon(rt, ReadModule(rt));
}

// DRAWFILEICON file , index , x , y. The system gives 1 for a file without icons, so
// 0 and 1 both mean there is no icon.
void DrawFileIconStatement(Runtime& rt) {
  rt.interp.handled = true;
  const KString file = ReadName(rt, ',');
  const int32_t index = ReadNumber(rt, ',');
  const POINT at = ReadPlace(rt);
  HICON icon = KV_LATE_BOUND(sys::kShell32, ExtractIconA)(OwnModule(), file.c_str(), static_cast<UINT>(index));
  const bool extracted = reinterpret_cast<uintptr_t>(icon) > 1;
  const bool drawn = extracted && DrawIconAt(rt, icon, at.x, at.y);
  if (extracted) DestroyIcon(icon);
  if (!drawn) Warning(rt, kMsgIconMissing, file.view());
}

// DRAWSYSICON n , x , y: n 0 to 4, the system icons from IDI_APPLICATION on.
void DrawSysIconStatement(Runtime& rt) {
  rt.interp.handled = true;
  const int32_t n = ReadNumber(rt, ',');
  const POINT at = ReadPlace(rt);
  const bool known = n >= 0 && n < kSystemIconCount;
  HICON icon = known ? LoadIconA(nullptr, MAKEINTRESOURCEA(kFirstSystemIcon + n)) : nullptr;
  if (!DrawIconAt(rt, icon, at.x, at.y)) Warning(rt, kMsgSystemIconMissing);
}

void SetClassHandle(const Runtime& rt, int index, HANDLE handle) {
  if (HWND window = MainWindow(rt)) SetClassLongPtrA(window, index, reinterpret_cast<LONG_PTR>(handle));
}

// SETICON name: the name is always a name, even when it is made of digits. An icon that
// does not exist leaves the main window without a class icon after the warning.
void SetIconStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (!RequireWindow(rt)) return;
  const KString name = ReadText(rt, ' ', kString);
  HICON icon = LoadIconA(OwnModule(), name.c_str());
  if (!icon) Warning(rt, kMsgIconMissing, name.view());
  SetClassHandle(rt, GCLP_HICON, icon);
}

void UseCursor(const Runtime& rt, HCURSOR cursor) {
  SetCursor(cursor);
  SetClassHandle(rt, GCLP_HCURSOR, cursor);
}

void MouseCursorStatement(Runtime& rt) {
  rt.interp.handled = true;
  const CursorChoice choice = CursorFor(ReadNumber(rt, ' '));
  if (choice.kind == CursorChoice::None) return FatalError(rt, kMsgCursorMissing);
  UseCursor(rt, choice.kind == CursorChoice::Own ? LoadCursorA(OwnModule(), choice.name)
                                                  : LoadCursorA(nullptr, MAKEINTRESOURCEA(choice.systemId)));
}

// EXTCURSOR module , name. A cursor that does not exist changes nothing: the mouse keeps
// the cursor it has rather than losing it.
void ExtCursorStatement(Runtime& rt) {
  rt.interp.handled = true;
  HINSTANCE module = ReadModule(rt);
  const KString name = ReadName(rt, ' ');
  if (HCURSOR cursor = LoadCursorA(module, ResourceArgument(name))) UseCursor(rt, cursor);
}

// SHOWMOUSE flag: the display count goes to 0 or above (shown) or below 0 (hidden).
// Each call moves the count by one; the bound only guards against a system whose count
// does not move.
void ShowMouseStatement(Runtime& rt) {
  rt.interp.handled = true;
  const bool show = ReadNumber(rt, ' ') != 0;
  for (int i = 0; i < kMaxCursorCountSteps; ++i)
    if ((ShowCursor(show) >= 0) == show) return;
}

// @ICONCOUNT(file): how many icons the file holds, 0 for none or no such file.
void IconCountFunction(Runtime& rt) {
  const KString file = TextArgument(rt, ')', kRawString);
  ReturnInteger(rt, static_cast<int32_t>(reinterpret_cast<uintptr_t>(KV_LATE_BOUND(sys::kShell32, ExtractIconA)(OwnModule(), file.c_str(),
                                                                                      kCountIcons))));
}

// @LOADSTRING$(module, id): the string resource, empty when there is none.
void LoadStringFunction(Runtime& rt) {
  HINSTANCE module = As<HINSTANCE>(static_cast<uintptr_t>(IntegerArgument(rt, ',')));
  const int32_t id = IntegerArgument(rt, ')');
  char text[kStringBufferSize] = "";
  const int n = LoadStringA(module, static_cast<UINT>(id), text, sizeof text);
  ReturnText(rt, std::string_view(text, n > 0 ? static_cast<size_t>(n) : 0));
}

const CommandEntry kIconCommands[] = {
    {static_cast<uint8_t>(Cmd::kDRAWICON), DrawIconStatement},
    {static_cast<uint8_t>(Cmd::kDRAWEXTICON), DrawExtIconStatement},
    {static_cast<uint8_t>(Cmd::kDRAWFILEICON), DrawFileIconStatement},
    {static_cast<uint8_t>(Cmd::kDRAWSYSICON), DrawSysIconStatement},
    {static_cast<uint8_t>(Cmd::kSETICON), SetIconStatement},
    {static_cast<uint8_t>(Cmd::kMOUSECURSOR), MouseCursorStatement},
    {static_cast<uint8_t>(Cmd::kEXTCURSOR), ExtCursorStatement},
    {static_cast<uint8_t>(Cmd::kSHOWMOUSE), ShowMouseStatement},
};

const FunctionEntry kIconFunctions[] = {
    {static_cast<uint8_t>(Fn::kICONCOUNT), IconCountFunction},
    {static_cast<uint8_t>(Fn::kLOADSTRING_S), LoadStringFunction},
};

}  // namespace

void RegisterIconCommands(CommandTable& table) { table.add(kIconCommands); }

void RegisterIconValues(ValueTables& tables) { tables.functions.add(kIconFunctions); }

}  // namespace kv
