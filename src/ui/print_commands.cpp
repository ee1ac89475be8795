// Printing on the default printer: a job that redirects the output pair to the printer's
// page (STARTPRINT, NEWPAGE, ENDPRINT) and the one-shot copies of the main window's
// contents or of any window (SCREENCOPY, WINCOPY).
#include "core/commands.h"
#include "core/errors.h"
#include "core/tokens.h"
#include "ui/default_printer.h"
#include "ui/model/cursor_table.h"
#include "ui/model/operands.h"
#include "ui/print_job.h"

namespace kv {

namespace {

constexpr int kMsgNoJob = 120;
constexpr int kMsgCannotPrint = 235;
constexpr int kMsgHardCopyFailed = 236;
constexpr int kMsgInvalidWindow = 242;
constexpr int kMsgBetweenStartPaint = 249;

constexpr char kJobName[] = "DruckSeite";
constexpr char kScreenCopyName[] = "ScreenCopy";
constexpr char kWindowCopyName[] = "WindowCopy";

bool StartDocument(HDC printer, const char* name) {
  DOCINFOA doc = {};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = name;
  if (StartDocA(printer, &doc) <= 0) return false;
  if (StartPage(printer) > 0) return true;
  AbortDoc(printer);
  return false;
}

// A printer device with one document started, or the reason why not: 235 when there is
// no default printer or the spooler refuses the document or its first page. Nothing is
// redirected before this succeeds.
HDC OpenPrinterDocument(Runtime& rt, const char* name) {
  HDC printer = CreateDefaultPrinter();
  if (printer && StartDocument(printer, name)) return printer;
  if (printer) DeleteDC(printer);
  FatalError(rt, kMsgCannotPrint);
  return nullptr;
}

// Ends the open page (when there is one) and the document.
bool FinishDocument(HDC printer, bool pageOpen = true) {
  bool pageDone = !pageOpen || EndPage(printer) > 0;
  bool docDone = EndDoc(printer) > 0;
  return pageDone && docDone;
}

// The job's end: the printer device is deleted and the window's output pair restored.
bool CloseJob(Runtime& rt, bool pageOpen) {
  OutputPair& o = rt.output;
  if (!o.printing) return true;
  HDC printer = As<HDC>(o.printer);
  bool done = FinishDocument(printer, pageOpen);
  DeleteDC(printer);
  o.primary = o.savedPrimary;
  o.secondary = o.savedSecondary;
  o.printer = o.savedPrimary = o.savedSecondary = 0;
  o.printing = false;
  return done;
}

// A one-shot copy's job, its memory bitmap and the printer cursor. Whatever way the
// command ends (a warning cancelled by the user ends the run), the document is ended and
// every device and bitmap released.
class CopyJob {
 public:
  CopyJob() : cursor_(ShowPrinterCursor()) {}
  ~CopyJob() {
    finish();
    if (cursor_) SetCursor(previousCursor_);
  }
  CopyJob(const CopyJob&) = delete;
  CopyJob& operator=(const CopyJob&) = delete;

  bool open(Runtime& rt, const char* name) {
    printer_ = OpenPrinterDocument(rt, name);
    return printer_ != nullptr;
  }
  HDC printer() const { return printer_; }

  // A memory device holding a copy of w x h pixels of `source`; null when it failed.
  HDC snapshot(HDC source, int w, int h) {
    memory_ = CreateCompatibleDC(source);
    bitmap_ = CreateCompatibleBitmap(source, w, h);
    if (!memory_ || !bitmap_) return nullptr;
    previousBitmap_ = SelectObject(memory_, bitmap_);
    // What the source does not cover (the window's frame, for the main window's own
    // device) prints as white paper, not as the new bitmap's black.
    PatBlt(memory_, 0, 0, w, h, WHITENESS);
    return BitBlt(memory_, 0, 0, w, h, source, 0, 0, SRCCOPY) ? memory_ : nullptr;
  }

  // Ends the page and the document and releases everything; false when the spooler
  // refused them.
  bool finish() {
    bool done = true;
    if (printer_) {
      done = FinishDocument(printer_);
      DeleteDC(printer_);
      printer_ = nullptr;
    }
    if (memory_) {
      if (previousBitmap_) SelectObject(memory_, previousBitmap_);
      DeleteDC(memory_);
      memory_ = nullptr;
    }
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = nullptr;
    return done;
  }

 private:
  HCURSOR ShowPrinterCursor() {
    HCURSOR cursor = LoadCursorA(GetModuleHandleA(nullptr), kPrinterCursor);
    if (cursor) previousCursor_ = SetCursor(cursor);
    return cursor;
  }

  HCURSOR previousCursor_ = nullptr;
  HCURSOR cursor_;
  HDC printer_ = nullptr;
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previousBitmap_ = nullptr;
};

// While a job is open: fatal error 221 naming the statement, and true.
bool RefusedWhilePrinting(Runtime& rt, const char* statement) {
  if (!rt.output.printing) return false;
  ForbidWhilePrinting(rt, statement);
  return true;
}

void RequirePrintJob(Runtime& rt) {
  if (!rt.output.printing) FatalError(rt, kMsgNoJob);
}

// STARTPRINT [name]: a job on the default printer; output goes to its first page.
void StartPrintStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (rt.drawing.painting) {
    FatalError(rt, kMsgBetweenStartPaint, "STARTPRINT");
    return;
  }
  // A second job would overwrite the saved window devices: it is refused, and the open
  // job ends with the run like at every fatal error.
  if (RefusedWhilePrinting(rt, "STARTPRINT")) return;
  KString name;
  if (rt.interp.args.view() > std::string_view(" ")) name = ReadText(rt, ' ');
  EnsureMainWindow(rt);
  HDC printer = OpenPrinterDocument(rt, name.empty() ? kJobName : name.c_str());
  if (!printer) return;
  SetPageMapping(printer, JobPageOf(printer));
  OutputPair& o = rt.output;
  o.printer = HandleOf(printer);
  o.savedPrimary = o.primary;
  o.savedSecondary = o.secondary;
  o.primary = o.secondary = o.printer;
  o.printing = true;
}

// NEWPAGE: the next page keeps the page mapping and the program's font.
void NewPageStatement(Runtime& rt) {
  rt.interp.handled = true;
  RequirePrintJob(rt);
  if (!rt.output.printing) return;
  HDC printer = As<HDC>(rt.output.printer);
  if (EndPage(printer) <= 0 || StartPage(printer) <= 0) {
    CloseJob(rt, false);
    FatalError(rt, kMsgCannotPrint);
    return;
  }
  SetPageMapping(printer, JobPageOf(printer));
  if (HGDIOBJ font = As<HGDIOBJ>(rt.textFont.font)) {
    // The font the page had may be the program's current font itself, which must live on.
    HGDIOBJ replaced = SelectObject(printer, font);
    if (replaced && replaced != font) DeleteObject(replaced);
  }
}

void EndPrintStatement(Runtime& rt) {
  rt.interp.handled = true;
  RequirePrintJob(rt);
  if (!EndPrintJob(rt)) FatalError(rt, kMsgCannotPrint);
}

struct CornerOperands {
  bool given;
  CopyRect rect;
};

// [x1 , y1 - x2 , y2]
CornerOperands ReadCorners(Runtime& rt) {
  if (rt.interp.args.empty()) return {false, {}};
  CopyRect r;
  r.x1 = ReadNumber(rt, ',');
  r.y1 = ReadNumber(rt, '-');
  r.x2 = ReadNumber(rt, ',');
  r.y2 = ReadNumber(rt, ' ');
  return {true, r};
}

// SCREENCOPY [x1 , y1 - x2 , y2]: the main window's contents (or the rectangle of them) at
// their own place on a page as wide as the window.
void ScreenCopyStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (RefusedWhilePrinting(rt, "SCREENCOPY")) return;
  CopyJob job;
  CornerOperands corners = ReadCorners(rt);
  const int32_t W = rt.window.width, H = rt.window.height;
  CopyRect r = corners.rect;
  if (!corners.given) {
    RECT client = {};
    GetClientRect(MainWindow(rt), &client);
    r = {0, 0, client.right - 1, client.bottom - 1};
  }
  r = LimitScreenCopy(r, W, H);
  if (!job.open(rt, kScreenCopyName)) return;
  HDC printer = job.printer();
  SetPageMapping(printer, ScreenCopyPage(W, GetDeviceCaps(printer, LOGPIXELSX), GetDeviceCaps(printer, LOGPIXELSY)));
  HDC image = job.snapshot(Primary(rt), W, H);
  bool copied = image && (r.empty() || BitBlt(printer, r.x1, r.y1, r.width(), r.height(), image, r.x1, r.y1, SRCCOPY));
  if (!copied) Warning(rt, kMsgHardCopyFailed);
  if (!job.finish()) FatalError(rt, kMsgCannotPrint);
}

// WINCOPY hwnd: the whole window, frame included, fitted to a portrait page.
void WinCopyStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (RefusedWhilePrinting(rt, "WINCOPY")) return;
  CopyJob job;
  HWND window = As<HWND>(static_cast<uintptr_t>(ReadNumber(rt, ' ')));
  // A device for window 0 would be the whole screen's: 0 and handles that are no window
  // are refused alike.
  HDC source = window && IsWindow(window) ? GetWindowDC(window) : nullptr;
  if (!source) {
    FatalError(rt, kMsgInvalidWindow);
    return;
  }
  struct WindowDevice {
    HWND window;
    HDC dc;
    ~WindowDevice() { ReleaseDC(window, dc); }
  } device{window, source};
  if (!job.open(rt, kWindowCopyName)) return;
  RECT outer = {};
  GetWindowRect(window, &outer);
  const int w = outer.right - outer.left, h = outer.bottom - outer.top;
  HDC printer = job.printer();
  SetPageMapping(printer, WindowCopyPage(w, h, GetDeviceCaps(printer, LOGPIXELSX), GetDeviceCaps(printer, LOGPIXELSY)));
  HDC image = job.snapshot(source, w, h);
  if (!image || !BitBlt(printer, 0, 0, w, h, image, 0, 0, SRCCOPY)) Warning(rt, kMsgHardCopyFailed);
  if (!job.finish()) FatalError(rt, kMsgCannotPrint);
}

const CommandEntry kPrintJobCommands[] = {
    {static_cast<uint8_t>(Cmd::kSTARTPRINT), StartPrintStatement},
    {static_cast<uint8_t>(Cmd::kNEWPAGE), NewPageStatement},
    {static_cast<uint8_t>(Cmd::kENDPRINT), EndPrintStatement},
    {static_cast<uint8_t>(Cmd::kSCREENCOPY), ScreenCopyStatement},
    {static_cast<uint8_t>(Cmd::kWINCOPY), WinCopyStatement},
};

}  // namespace

bool EndPrintJob(Runtime& rt) { return CloseJob(rt, true); }

void RegisterPrintJobCommands(CommandTable& table) { table.add(kPrintJobCommands); }

}  // namespace kv
