// The console on the main window: its fonts and palette, the console device, spans of
// cells drawn on both devices, scrolling, the caret, CLS's fill and TBOX's characters.
#include <algorithm>

#include "ui/drawing_devices.h"
#include "ui/model/console_device.h"
#include "ui/win32_ui.h"

namespace kv {

namespace {

constexpr int kStockFonts[] = {ANSI_FIXED_FONT, OEM_FIXED_FONT, SYSTEM_FIXED_FONT, SYSTEM_FIXED_FONT};
constexpr int kOemFont = 1;
constexpr int kCaretHeight = 2;

constexpr COLORREF kPalette[16] = {
    0x000000, 0x880000, 0x008800, 0x880088, 0x000088, 0x888800, 0x008888, 0xCCCCCC,
    0x444444, 0xFF0000, 0x00FF00, 0xFF00FF, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFFFFFF,
};

HGDIOBJ StockFont(int index) { return GetStockObject(kStockFonts[index & 3]); }

// The console device: `primary` becomes the main window's own device; both devices get
// the console font and the attribute's colours, opaque. Releasing selects the fonts
// back; colours and background mode stay as the console set them.
class ConsoleDeviceScope {
 public:
  explicit ConsoleDeviceScope(Runtime& rt) : rt_(rt) {
    // Between STARTPAINT and ENDPAINT the text goes to the pair STARTPAINT chose.
    if (!rt.drawing.painting) rt.output.primary = HandleOf(GetDC(As<HWND>(rt.window.handle)));
    const uint8_t attribute = rt.console.attribute;
    HGDIOBJ font = StockFont(rt.console.fontIndex);
    previous_[0] = SelectObject(Primary(rt), font);
    previous_[1] = SelectObject(Secondary(rt), font);
    OnBothDevices(rt, [&](HDC dc) {
      SetTextColor(dc, kPalette[attribute & 15]);
      SetBkColor(dc, kPalette[attribute >> 4]);
      SetBkMode(dc, OPAQUE);
    });
  }
  ~ConsoleDeviceScope() {
    if (previous_[0]) SelectObject(Primary(rt_), previous_[0]);
    if (previous_[1]) SelectObject(Secondary(rt_), previous_[1]);
  }
  ConsoleDeviceScope(const ConsoleDeviceScope&) = delete;
  ConsoleDeviceScope& operator=(const ConsoleDeviceScope&) = delete;

  void selectFont(int index) {
    OnBothDevices(rt_, [&](HDC dc) { SelectObject(dc, StockFont(index)); });
  }
  // Each character is placed in its own cell, whatever advance the font gives it.
  void text(int x, int y, const char* bytes, int count) {
    const int cell = rt_.console.cellWidth;
    std::fill(advances_, advances_ + count, cell);
    OnBothDevices(rt_, [&](HDC dc) { ExtTextOutA(dc, x, y, 0, nullptr, bytes, count, advances_); });
  }
  void wideCharacter(int x, int y, wchar_t ch) {
    OnBothDevices(rt_, [&](HDC dc) { TextOutW(dc, x, y, &ch, 1); });
  }

 private:
  Runtime& rt_;
  HGDIOBJ previous_[2] = {};
  INT advances_[TextConsole::kMaxColumns];
};

// The code page 437 line characters TBOX draws, as Unicode, so that the OEM font shows
// them whatever OEM code page the system has (850 lacks the mixed single and double lines).
wchar_t BoxCharacter(uint8_t code) {
  switch (code) {
    case 0xB3: return 0x2502;
    case 0xB8: return 0x2555;
    case 0xBA: return 0x2551;
    case 0xBB: return 0x2557;
    case 0xBC: return 0x255D;
    case 0xBE: return 0x255B;
    case 0xBF: return 0x2510;
    case 0xC0: return 0x2514;
    case 0xC4: return 0x2500;
    case 0xC8: return 0x255A;
    case 0xC9: return 0x2554;
    case 0xCD: return 0x2550;
    case 0xD4: return 0x2558;
    case 0xD5: return 0x2552;
    case 0xD9: return 0x2518;
    case 0xDA: return 0x250C;
    default: return code;
  }
}

class WindowConsole final : public ConsoleDevice {
 public:
  Runtime* rt = nullptr;

  void showSpan(int row, int left, int right) override {
    const TextConsole& c = rt->console;
    if (!MainWindow(*rt) || right <= left) return;
    ConsoleDeviceScope device(*rt);
    const int x = left * c.cellWidth, y = row * c.cellHeight;
    if (c.fontIndex != c.blankFont) {
      // The taller font paints the whole cell height first.
      char blanks[TextConsole::kMaxColumns];
      std::fill(blanks, blanks + (right - left), ' ');
      device.selectFont(c.blankFont);
      device.text(x, y, blanks, right - left);
      device.selectFont(c.fontIndex);
    }
    device.text(x, y, c.rowCells(row) + left, right - left);
  }

  // The window's client area and the backing bitmap move up together, so that a later
  // repaint from the backing bitmap shows the rows where the window shows them.
  void scrollUp() override {
    HWND window = MainWindow(*rt);
    if (!window) return;
    const WindowState& w = rt->window;
    const int step = rt->console.cellHeight;
    HDC backing = As<HDC>(rt->output.backingDevice);
    BitBlt(backing, 0, 0, w.screenWidth, w.screenHeight - step, backing, 0, step, SRCCOPY);
    ScrollWindow(window, 0, -step, nullptr, nullptr);
    UpdateWindow(window);
  }

  void beep() override { MessageBeep(0); }

  void showCaret(bool on) override {
    HWND window = MainWindow(*rt);
    if (!window) return;
    if (!on) {
      DestroyCaret();
      return;
    }
    const TextConsole& c = rt->console;
    CreateCaret(window, nullptr, c.cellWidth, kCaretHeight);
    SetCaretPos(c.cursorX * c.cellWidth, c.cursorY * c.cellHeight + c.caretOffset);
    ShowCaret(window);
  }

  void clearScreen(bool withColour, int32_t colour) override {
    HWND window = MainWindow(*rt);
    if (!window) return;
    // With a colour the program's brush is replaced by a solid one, as USEBRUSH does;
    // without one the fill is white and the program's brush stays its current one.
    if (withColour) {
      LOGBRUSH description = {BS_SOLID, ColourRef(rt->drawing.trueColour, colour), 0};
      ReplaceBrush(*rt, CreateBrushIndirect(&description));
      rt->drawing.brushStyle = kBrushSolid;
    } else {
      OnBothDevices(*rt, [](HDC dc) { SelectObject(dc, GetStockObject(WHITE_BRUSH)); });
    }
    const WindowState& w = rt->window;
    OnBothDevices(*rt, [&](HDC dc) { PatBlt(dc, 0, 0, w.screenWidth, w.screenHeight, PATCOPY); });
    if (!withColour) SelectCurrentObjects(*rt);
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
  }

  void applyColours() override {
    if (MainWindow(*rt)) ConsoleDeviceScope device(*rt);
  }

  // Drawn twice, the second time one pixel lower, so that vertical lines close the gap
  // the overlapping rows leave.
  void drawBoxCell(int32_t x, int32_t y, uint8_t character) override {
    if (!MainWindow(*rt)) return;
    TextConsole& c = rt->console;
    const uint8_t font = c.fontIndex;
    c.fontIndex = kOemFont;
    {
      ConsoleDeviceScope device(*rt);
      const wchar_t ch = BoxCharacter(character);
      device.wideCharacter(x * c.cellWidth, y * c.cellHeight, ch);
      device.wideCharacter(x * c.cellWidth, y * c.cellHeight + 1, ch);
    }
    c.fontIndex = font;
  }

};

}  // namespace

ConsoleDevice& HostConsole(Runtime& rt) {
  static WindowConsole console;
  console.rt = &rt;
  return console;
}

// The cell is as wide as the widest and as high as the tallest of the console fonts up
// to `blankFont`, less two pixels, so that consecutive rows overlap by two pixels. The
// width is the fonts' character width: the stock fixed fonts of Windows have equal
// average and maximum widths, but the fonts Wine substitutes for them report a maximum
// more than twice their 8-pixel advance (18 for the system fixed font), which would
// spread 80 columns over 1440 pixels.
void MeasureCell(Runtime& rt) {
  TextConsole& c = rt.console;
  c.cellWidth = 1;
  c.cellHeight = 1;
  c.caretOffset = 0;
  if (!rt.window.handle) return;
  const int n = c.blankFont;
  ConsoleDeviceScope device(rt);
  for (int i = 1; i <= n; ++i) {
    device.selectFont(i);
    TEXTMETRICA m;
    if (!GetTextMetricsA(Primary(rt), &m)) continue;
    if (m.tmAveCharWidth > c.cellWidth) c.cellWidth = m.tmAveCharWidth;
    if (m.tmHeight + m.tmExternalLeading > c.cellHeight) {
      c.cellHeight = m.tmHeight + m.tmExternalLeading - 2;
      c.blankFont = static_cast<uint8_t>(i);
    }
    if (m.tmAscent > c.caretOffset) c.caretOffset = static_cast<int16_t>(m.tmAscent);
  }
}

}  // namespace kv
