// TBOX: a box of code page 437 line characters drawn over the console cells. The
// characters are drawn only; the grid's store keeps what was printed there.
#include "core/commands.h"
#include "core/errors.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "ui/model/console_device.h"
#include "ui/model/operands.h"

namespace kv {

namespace {

constexpr int kMsgBoxOutside = 222;

struct BoxCharacters {
  uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

// Styles 0 single, 1 double, 2 double horizontal with single vertical, 3 blank; any
// other style draws single lines.
const BoxCharacters kStyles[] = {
    {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},
    {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3},
    {' ', ' ', ' ', ' ', ' ', ' '},
};

struct Box {
  int32_t row1, col1, row2, col2;
};

// Rows and columns are one-based. A box must lie inside the grid with its corners in
// order: a zero first row or column, or a box turned inside out, would reach cells
// outside the window, so those are refused like a box beyond the last row or column.
bool FitsGrid(const Box& b, const TextConsole& c) {
  return b.row1 >= 1 && b.col1 >= 1 && b.row1 <= b.row2 && b.col1 <= b.col2 && b.row2 <= c.rows() &&
         b.col2 <= c.columns();
}

void DrawBox(ConsoleDevice& device, const Box& b, const BoxCharacters& s) {
  auto cell = [&](int32_t row, int32_t col, uint8_t ch) { device.drawBoxCell(col - 1, row - 1, ch); };
  cell(b.row1, b.col1, s.topLeft);
  cell(b.row1, b.col2, s.topRight);
  cell(b.row2, b.col1, s.bottomLeft);
  cell(b.row2, b.col2, s.bottomRight);
  for (int32_t col = b.col1 + 1; col < b.col2; ++col) {
    cell(b.row1, col, s.horizontal);
    cell(b.row2, col, s.horizontal);
  }
  for (int32_t row = b.row1 + 1; row < b.row2; ++row) {
    cell(row, b.col1, s.vertical);
    cell(row, b.col2, s.vertical);
    for (int32_t col = b.col1 + 1; col < b.col2; ++col) cell(row, col, ' ');
  }
}

// TBOX row1 , col1 - row2 , col2 ; style. The cursor ends on the first inner cell.
void TboxStatement(Runtime& rt) {
  rt.interp.handled = true;
  ForbidWhilePrinting(rt, "TBOX");
  Box b;
  b.row1 = ReadNumber(rt, ',');
  b.col1 = ReadNumber(rt, '-');
  b.row2 = ReadNumber(rt, ',');
  b.col2 = ReadNumber(rt, ';');
  int32_t style = ReadNumber(rt, ' ');
  if (!FitsGrid(b, rt.console)) {
    FatalError(rt, kMsgBoxOutside);
    return;
  }
  // A box is console output: as the program's first, it opens the window to draw in.
  HostEnsureMainWindow(rt);
  DrawBox(HostConsole(rt), b, kStyles[style >= 0 && style <= 3 ? style : 0]);
  rt.console.setCursor(b.col1 + 1, b.row1 + 1);
}

const CommandEntry kTextBoxCommands[] = {
    {static_cast<uint8_t>(Cmd::kTBOX), TboxStatement},
};

}  // namespace

void RegisterTextBoxCommands(CommandTable& table) { table.add(kTextBoxCommands); }

}  // namespace kv
