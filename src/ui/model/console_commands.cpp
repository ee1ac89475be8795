// The console statements beside PRINT and INPUT: clearing, cursor, colours, font,
// and the functions and system variables that read or move the cursor.
#include "core/commands.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "ui/model/console_device.h"
#include "ui/model/console_io.h"
#include "ui/model/operands.h"
#include "ui/model/value_handlers.h"

namespace kv {

namespace {

constexpr int kFontCount = 4;

// CLS [colour]: blanks the grid and fills both surfaces, with a new solid brush of the
// colour when one is given.
void ClsStatement(Runtime& rt) {
  rt.interp.handled = true;
  ForbidWhilePrinting(rt, "CLS");
  const bool withColour = HasArgument(rt.interp.args);
  const int32_t colour = withColour ? ReadNumber(rt, ' ') : 0;
  ConsoleClear(rt);
  HostConsole(rt).clearScreen(withColour, colour);
}

void LocateStatement(Runtime& rt) {
  rt.interp.handled = true;
  int32_t row = ReadInt(rt, ',');
  int32_t column = ReadInt(rt, ' ');
  rt.console.setCursor(column, row);
}

void ColorStatement(Runtime& rt) {
  rt.interp.handled = true;
  ForbidWhilePrinting(rt, "COLOR");
  int32_t foreground = ReadInt(rt, ',');
  int32_t background = ReadInt(rt, ' ');
  rt.console.attribute = static_cast<uint8_t>((background & 15) << 4 | (foreground & 15));
  HostConsole(rt).applyColours();
}

// FONT index: 0 ANSI fixed, 1 OEM fixed, 2 and 3 system fixed; 4 and more change
// nothing, negative values keep their low two bits.
void FontStatement(Runtime& rt) {
  rt.interp.handled = true;
  ForbidWhilePrinting(rt, "FONT");
  int32_t index = ReadNumber(rt, ' ');
  if (index < kFontCount) rt.console.fontIndex = static_cast<uint8_t>(index & 3);
}

// @TAB$(n): moves the cursor to column n of its row, or of the next row when it is
// already beyond n; the cursor stays inside the grid (on the last row the next row is
// the last row). Returns the empty text.
void TabFunction(Runtime& rt) {
  int32_t n = ReadNumber(rt, ')');
  TextConsole& c = rt.console;
  int32_t row = c.cursorY + 1;
  if (c.cursorX + 1 > n) ++row;
  c.setCursor(n, row);
  ReturnText(rt, {});
}

// @SCREENCHAR(row, column), one-based: the stored character code, 0 outside the grid.
void ScreenCharFunction(Runtime& rt) {
  int64_t row = ReadNumber(rt, ',');
  int64_t column = ReadNumber(rt, ')');
  const TextConsole& c = rt.console;
  bool inside = row >= 1 && row <= c.rows() && column >= 1 && column <= c.columns();
  ReturnInteger(rt, inside ? c.cell(static_cast<int32_t>(column - 1), static_cast<int32_t>(row - 1)) : 0);
}

void CursorRow(Runtime& rt) { ReturnInteger(rt, rt.console.cursorY + 1); }
void CursorColumn(Runtime& rt) { ReturnInteger(rt, rt.console.cursorX + 1); }

const CommandEntry kConsoleCommands[] = {
    {static_cast<uint8_t>(Cmd::kCLS), ClsStatement},
    {static_cast<uint8_t>(Cmd::kLOCATE), LocateStatement},
    {static_cast<uint8_t>(Cmd::kCOLOR), ColorStatement},
    {static_cast<uint8_t>(Cmd::kFONT), FontStatement},
};

const FunctionEntry kConsoleFunctions[] = {
    {static_cast<uint8_t>(Fn::kTAB_S), TabFunction},
    {static_cast<uint8_t>(Fn::kSCREENCHAR), ScreenCharFunction},
};

const SystemVariableEntry kConsoleSystemVariables[] = {
    {static_cast<uint8_t>(Sys::kCURSORROW), CursorRow},
    {static_cast<uint8_t>(Sys::kCURSORCOL), CursorColumn},
};

}  // namespace

void RegisterConsoleCommands(CommandTable& table) { table.add(kConsoleCommands); }
void RegisterConsoleValues(ValueTables& tables) {
  tables.functions.add(kConsoleFunctions);
  tables.systemVariables.add(kConsoleSystemVariables);
}

}  // namespace kv
