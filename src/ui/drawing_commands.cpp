// The drawing statements: pen and brush, pixels, lines and shapes on the output pair,
// flood fills, the logical coordinate space, and the redirection into another window or
// the memory bitmap between STARTPAINT and ENDPAINT.
#include "core/commands.h"
#include "core/errors.h"
#include "core/tokens.h"
#include "ui/drawing_devices.h"
#include "ui/model/operands.h"
#include "ui/model/value_handlers.h"

namespace kv {

namespace {

constexpr int kMsgEndPaintWithoutStart = 124;
constexpr int kMsgInvalidWindow = 242;
constexpr int kMsgForbiddenWhilePainting = 249;

COLORREF Colour(const Runtime& rt, int32_t colour) { return ColourRef(rt.drawing.trueColour, colour); }

void UsePenStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (!RequireWindow(rt)) return;
  int32_t style = ReadInt(rt, ',');
  int32_t width = ReadInt(rt, ',');
  int32_t colour = ReadInt(rt, ' ');
  if (rt.output.printing) width = PrintedPenWidth(style, width);
  ReplacePen(rt, CreatePen(style, width, Colour(rt, colour)));
}

void UseBrushStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (!RequireWindow(rt)) return;
  int32_t style = ReadInt(rt, ',');
  int32_t colour = ReadInt(rt, ' ');
  DrawingState& d = rt.drawing;
  const BrushDescription b = DescribeBrush(style, d);
  d.brushStyle = b.style;
  d.brushHatch = b.hatch;
  LOGBRUSH description = {static_cast<UINT>(b.style), Colour(rt, colour), static_cast<ULONG_PTR>(b.hatch)};
  ReplaceBrush(rt, CreateBrushIndirect(&description));
}

// SETPIXEL and FILL: x , y , colour, numbers required; the point is scaled on the page.
template <void (*Draw)(HDC, int, int, COLORREF)>
void PointStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (!RequireWindow(rt)) return;
  int32_t x = ReadInt(rt, ',');
  int32_t y = ReadInt(rt, ',');
  int32_t colour = ReadInt(rt, ' ');
  const COLORREF c = Colour(rt, colour);
  x = Scaled(rt, x);
  y = Scaled(rt, y);
  OnOutputDevices(rt, [&](HDC dc) { Draw(dc, x, y, c); });
}

void SetPixelOn(HDC dc, int x, int y, COLORREF c) { SetPixel(dc, x, y, c); }
// The area around the point bounded by the colour gets the current brush.
void FillOn(HDC dc, int x, int y, COLORREF c) { FloodFill(dc, x, y, c); }

// The lines and shapes: their values in order, each ended by its delimiter; the values
// are scaled on the page. LINE, LINETO and MOVETO require numbers, the shapes take any
// value.
struct Shape {
  const char* delimiters;  // one per value; the last is ' ', the rest of the line
  int mode;
  void (*draw)(HDC, const int32_t* v);
};

constexpr int kMaxShapeValues = 8;

constexpr Shape kLine = {",-, ", kNumeric, [](HDC dc, const int32_t* v) {
                           MoveToEx(dc, v[0], v[1], nullptr);
                           LineTo(dc, v[2], v[3]);
                         }};
constexpr Shape kLineTo = {", ", kNumeric, [](HDC dc, const int32_t* v) { LineTo(dc, v[0], v[1]); }};
constexpr Shape kMoveTo = {", ", kNumeric, [](HDC dc, const int32_t* v) { MoveToEx(dc, v[0], v[1], nullptr); }};
constexpr Shape kRectangle = {",-, ", kAnyType, [](HDC dc, const int32_t* v) { Rectangle(dc, v[0], v[1], v[2], v[3]); }};
constexpr Shape kEllipse = {",-, ", kAnyType, [](HDC dc, const int32_t* v) { Ellipse(dc, v[0], v[1], v[2], v[3]); }};
constexpr Shape kRoundRect = {",-,;, ", kAnyType, [](HDC dc, const int32_t* v) {
                                RoundRect(dc, v[0], v[1], v[2], v[3], v[4], v[5]);
                              }};
constexpr Shape kPie = {",-,;,;, ", kAnyType, [](HDC dc, const int32_t* v) {
                          Pie(dc, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
                        }};
constexpr Shape kArc = {",-,;,;, ", kAnyType, [](HDC dc, const int32_t* v) {
                          Arc(dc, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
                        }};
constexpr Shape kChord = {",-,;,;, ", kAnyType, [](HDC dc, const int32_t* v) {
                            Chord(dc, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
                          }};

// Without a window and without STARTPAINT there is no device, and nothing is drawn.
template <const Shape& S>
void ShapeStatement(Runtime& rt) {
  rt.interp.handled = true;
  int32_t v[kMaxShapeValues] = {};
  for (int i = 0; S.delimiters[i] && i < kMaxShapeValues; ++i) {
    Evaluate(rt, S.delimiters[i], S.mode);
    v[i] = Scaled(rt, rt.result.integer);
  }
  OnOutputDevices(rt, [&](HDC dc) { S.draw(dc, v); });
}

SIZE ClientSize(HWND window) {
  RECT r = {};
  GetClientRect(window, &r);
  return {r.right, r.bottom};
}

// The size SCREEN maps its extent onto: the client area of the main window or of the
// STARTPAINT target; the memory bitmap's size for the memory bitmap.
SIZE PaintedSize(const Runtime& rt) {
  const DrawingState& d = rt.drawing;
  if (!d.painting) return ClientSize(MainWindow(rt));
  if (d.paintTarget != kMemoryBitmapTarget) return ClientSize(As<HWND>(static_cast<uintptr_t>(d.paintTarget)));
  BITMAP b = {};
  GetObjectA(As<HGDIOBJ>(rt.bitmaps.memoryBitmap), sizeof b, &b);
  return {b.bmWidth, b.bmHeight};
}

// SCREEN w , h: logical coordinates 0..w and 0..h span the client area as it is now.
void ScreenStatement(Runtime& rt) {
  rt.interp.handled = true;
  ForbidWhilePrinting(rt, "SCREEN");
  if (!RequireWindow(rt)) return;
  int32_t w = ReadNumber(rt, ',');
  int32_t h = ReadNumber(rt, ' ');
  const SIZE viewport = PaintedSize(rt);
  OnBothDevices(rt, [&](HDC dc) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, w, h, nullptr);
    SetViewportExtEx(dc, viewport.cx, viewport.cy, nullptr);
  });
}

void PointPairAt(Runtime& rt, uintptr_t device) { rt.output.primary = rt.output.secondary = device; }

// STARTPAINT hwnd: the main window leaves the pair as it is; -1 draws into the memory
// bitmap (no device while there is none), any other window into its own device. A
// handle that is no window (0 among them: the whole screen's device is no target) is
// refused and nothing is redirected.
void StartPaintStatement(Runtime& rt) {
  rt.interp.handled = true;
  ForbidWhilePrinting(rt, "STARTPAINT");
  DrawingState& d = rt.drawing;
  if (d.painting) return FatalError(rt, kMsgForbiddenWhilePainting, "STARTPAINT");
  const intptr_t target = ReadNumber(rt, ' ');
  HWND window = As<HWND>(static_cast<uintptr_t>(target));
  if (target == kMemoryBitmapTarget) {
    PointPairAt(rt, rt.bitmaps.memoryDevice);
  } else if (window != MainWindow(rt) || !window) {
    HDC device = window && IsWindow(window) ? GetDC(window) : nullptr;
    if (!device) return FatalError(rt, kMsgInvalidWindow);
    d.paintDevice = HandleOf(device);
    PointPairAt(rt, d.paintDevice);
  }
  d.paintTarget = target;
  d.painting = true;
}

// ENDPAINT: the target's device is released and the main window's pair comes back,
// holding the program's current pen and brush (a replacement made meanwhile went only
// into the target).
void EndPaintStatement(Runtime& rt) {
  rt.interp.handled = true;
  DrawingState& d = rt.drawing;
  if (!d.painting) return FatalError(rt, kMsgEndPaintWithoutStart);
  if (d.paintDevice) {
    HDC device = As<HDC>(d.paintDevice);
    DeselectOwnObjects(rt, device);
    ReleaseDC(As<HWND>(static_cast<uintptr_t>(d.paintTarget)), device);
  }
  rt.output.primary = rt.output.windowDevice;
  rt.output.secondary = rt.output.backingDevice;
  SelectCurrentObjects(rt);
  d.painting = false;
  d.paintTarget = 0;
  d.paintDevice = 0;
  ProcessPendingMessages(rt);
}

// The program owns the handle it gives; it is not examined.
void DeleteObjectStatement(Runtime& rt) {
  rt.interp.handled = true;
  DeleteObject(As<HGDIOBJ>(static_cast<uintptr_t>(ReadNumber(rt, ' '))));
}

// @GETPIXEL(x, y): the colour of `primary` there as a colour number; -1 where there is
// no pixel to read (outside the device, or no device), which no colour number is.
void GetPixelFunction(Runtime& rt) {
  int32_t x = IntegerArgument(rt, ',');
  int32_t y = IntegerArgument(rt, ')');
  const COLORREF c = GetPixel(Primary(rt), x, y);
  ReturnInteger(rt, c == CLR_INVALID ? -1 : ColourNumber(rt.drawing.trueColour, c), Type::Long);
}

const CommandEntry kDrawingCommands[] = {
    {static_cast<uint8_t>(Cmd::kUSEPEN), UsePenStatement},
    {static_cast<uint8_t>(Cmd::kUSEBRUSH), UseBrushStatement},
    {static_cast<uint8_t>(Cmd::kSETPIXEL), PointStatement<SetPixelOn>},
    {static_cast<uint8_t>(Cmd::kFILL), PointStatement<FillOn>},
    {static_cast<uint8_t>(Cmd::kLINE), ShapeStatement<kLine>},
    {static_cast<uint8_t>(Cmd::kLINETO), ShapeStatement<kLineTo>},
    {static_cast<uint8_t>(Cmd::kMOVETO), ShapeStatement<kMoveTo>},
    {static_cast<uint8_t>(Cmd::kRECTANGLE), ShapeStatement<kRectangle>},
    {static_cast<uint8_t>(Cmd::kROUNDRECT), ShapeStatement<kRoundRect>},
    {static_cast<uint8_t>(Cmd::kPIE), ShapeStatement<kPie>},
    {static_cast<uint8_t>(Cmd::kARC), ShapeStatement<kArc>},
    {static_cast<uint8_t>(Cmd::kCHORD), ShapeStatement<kChord>},
    {static_cast<uint8_t>(Cmd::kELLIPSE), ShapeStatement<kEllipse>},
    {static_cast<uint8_t>(Cmd::kSCREEN), ScreenStatement},
    {static_cast<uint8_t>(Cmd::kSTARTPAINT), StartPaintStatement},
    {static_cast<uint8_t>(Cmd::kENDPAINT), EndPaintStatement},
    {static_cast<uint8_t>(Cmd::kDELETEOBJECT), DeleteObjectStatement},
};

const FunctionEntry kDrawingFunctions[] = {
    {static_cast<uint8_t>(Fn::kGETPIXEL), GetPixelFunction},
};

}  // namespace

void RegisterDrawingCommands(CommandTable& table) { table.add(kDrawingCommands); }

void RegisterDrawingValues(ValueTables& tables) { tables.functions.add(kDrawingFunctions); }

}  // namespace kv
