// The bitmap statements: the memory bitmap, copies between it and the window with copy
// modes, BMP files and bitmap resources drawn in their own size or stretched, saving a
// part of the window as a BMP file, and the clipboard's bitmaps.
#include "core/commands.h"
#include "core/errors.h"
#include "core/tokens.h"
#include "ui/bitmap_copy.h"
#include "ui/bmp_file.h"
#include "ui/memory_bitmap.h"
#include "ui/model/operands.h"
#include "ui/model/resource_name.h"
#include "ui/resource_argument.h"

namespace kv {

namespace {

constexpr int kMsgBitmapNotLoadable = 228;
constexpr int kMsgBitmapNotSaved = 229;
constexpr char kMemoryBitmapName[] = "Memory Bitmap";
constexpr int32_t kOwnSize = -1;

// x , y - w , h, the last one ending at `last`.
Area ReadArea(Runtime& rt, char last) {
  Area a;
  a.x = ReadNumber(rt, ',');
  a.y = ReadNumber(rt, '-');
  a.w = ReadNumber(rt, ',');
  a.h = ReadNumber(rt, last);
  return a;
}

// Where a picture goes: x , y (its own size) or x , y - w , h (stretched), then the copy
// mode after ";", 0 when the statement has none.
struct Destination {
  Area to;
  bool stretched;
  int32_t mode;
};

Destination ReadDestination(Runtime& rt, bool stretched) {
  Destination d = {{}, stretched, 0};
  if (stretched) {
    d.to = ReadArea(rt, ';');
  } else {
    d.to.x = ReadNumber(rt, ',');
    d.to.y = ReadNumber(rt, ';');
  }
  if (HasArgument(rt.interp.args)) d.mode = ReadNumber(rt, ' ');
  return d;
}

void Draw(const Runtime& rt, HDC source, const Area& from, const Destination& d) {
  if (d.stretched)
    DrawStretched(rt, source, from, d.to, d.mode);
  else
    DrawWithMode(rt, source, from, d.to.x, d.to.y, d.mode);
}

void NoteSize(Runtime& rt, int32_t w, int32_t h) {
  rt.bitmaps.lastWidth = w;
  rt.bitmaps.lastHeight = h;
}

// Draws the whole bitmap at its destination.
void DrawBitmap(Runtime& rt, HBITMAP bitmap, const Destination& d) {
  const SIZE size = BitmapSize(bitmap);
  BitmapDevice source(Primary(rt), bitmap);
  if (source.dc()) Draw(rt, source.dc(), {0, 0, size.cx, size.cy}, d);
}

// MCLS w , h: a new white memory bitmap of w x h.
void MclsStatement(Runtime& rt) {
  rt.interp.handled = true;
  ForbidWhilePrinting(rt, "MCLS");
  if (!RequireWindow(rt)) return;
  int32_t w = ReadNumber(rt, ',');
  int32_t h = ReadNumber(rt, ' ');
  ReplaceMemoryBitmap(rt, CreateCompatibleBitmap(Primary(rt), w, h));
  if (!rt.bitmaps.memoryDevice) return Warning(rt, kMsgBitmapNotLoadable, kMemoryBitmapName);
  PatBlt(MemoryDevice(rt), 0, 0, w, h, WHITENESS);
}

// A file name, in mode 9: backslashes stay.
KString ReadFileName(Runtime& rt, char delimiter) { return ReadText(rt, delimiter, kRawString); }

// Loads the file; warning 228 with its name when it cannot be loaded.
bool LoadFile(Runtime& rt, const KString& name, BmpFile* file) {
  if (!file->load(name.c_str())) {
    Warning(rt, kMsgBitmapNotLoadable, name.view());
    return false;
  }
  rt.bitmaps.lastColours = BmpColours(file->layout().bitCount);
  return true;
}

// The loaded file's bitmap, its size noted; warning 228 with the file's name when the
// system cannot make it.
HBITMAP FileBitmap(Runtime& rt, const KString& name, const BmpFile& file, bool mayInvalidate) {
  HBITMAP bitmap = CreateBitmapFromBmp(rt, file, mayInvalidate);
  if (!bitmap) {
    Warning(rt, kMsgBitmapNotLoadable, name.view());
    return nullptr;
  }
  const SIZE size = BitmapSize(bitmap);
  NoteSize(rt, size.cx, size.cy);
  return bitmap;
}

// MLOADBMP file: the file's picture becomes the memory bitmap.
void MloadBmpStatement(Runtime& rt) {
  rt.interp.handled = true;
  ForbidWhilePrinting(rt, "MLOADBMP");
  if (!RequireWindow(rt)) return;
  const KString name = ReadFileName(rt, ' ');
  ReplaceMemoryBitmap(rt, nullptr);
  BmpFile file;
  if (!LoadFile(rt, name, &file)) return;
  ReplaceMemoryBitmap(rt, FileBitmap(rt, name, file, false));
}

// COPYBMPTOMEM x , y - w , h > x2 , y2: a part of the window into the memory bitmap.
void CopyBmpToMemStatement(Runtime& rt) {
  rt.interp.handled = true;
  ForbidWhilePrinting(rt, "COPYBMPTOMEM");
  if (!RequireWindow(rt)) return;
  const Area from = ReadArea(rt, '>');
  int32_t x2 = ReadNumber(rt, ',');
  int32_t y2 = ReadNumber(rt, ' ');
  BitBlt(MemoryDevice(rt), x2, y2, from.w, from.h, Primary(rt), from.x, from.y, SRCCOPY);
}

// The copies: a rectangle of the memory bitmap (or of the window itself) to a point, or
// stretched onto a rectangle, with a copy mode.
template <bool fromMemory, bool stretched>
void CopyStatement(Runtime& rt, const char* name) {
  rt.interp.handled = true;
  ForbidWhilePrinting(rt, name);
  if (!RequireWindow(rt)) return;
  const Area from = ReadArea(rt, '>');
  const Destination d = ReadDestination(rt, stretched);
  HDC source = fromMemory ? MemoryDevice(rt) : nullptr;
  if (fromMemory && !source) return;  // no memory bitmap: nothing to copy
  Draw(rt, source, from, d);
}

void McopyBmpStatement(Runtime& rt) { CopyStatement<true, false>(rt, "MCOPYBMP"); }
void McopySizedBmpStatement(Runtime& rt) { CopyStatement<true, true>(rt, "MCOPYSIZEDBMP"); }
void CopyBmpStatement(Runtime& rt) { CopyStatement<false, false>(rt, "COPYBMP"); }
void CopySizedBmpStatement(Runtime& rt) { CopyStatement<false, true>(rt, "COPYSIZEDBMP"); }

// LOADBMP file , x , y ; mode and LOADSIZEDBMP file , x , y - w , h ; mode. While
// printing the file's pixels go onto the page instead.
template <bool stretched>
void LoadBmpStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (!RequireWindow(rt)) return;
  const KString name = ReadFileName(rt, ',');
  Destination d = ReadDestination(rt, stretched);
  BmpFile file;
  if (!LoadFile(rt, name, &file)) return;
  if (rt.output.printing) {
    if (!stretched) d.to.w = d.to.h = kOwnSize;
    return PrintBmp(rt, file, d.to.x, d.to.y, d.to.w, d.to.h);
  }
  OwnedBitmap bitmap(FileBitmap(rt, name, file, true));
  if (bitmap.handle) DrawBitmap(rt, bitmap.handle, d);
}

// DRAWEXTBMP module , name , x , y ; mode and DRAWSIZEDEXTBMP module , name , x , y -
// w , h ; mode: a bitmap resource of a module (module 0: the system's bitmaps).
template <bool stretched>
void DrawExtBmpStatement(Runtime& rt, const char* statement) {
  rt.interp.handled = true;
  ForbidWhilePrinting(rt, statement);
  HINSTANCE module = As<HINSTANCE>(static_cast<uintptr_t>(ReadNumber(rt, ',')));
  Evaluate(rt, ',', kAnyType);
  const KString name = rt.result.text();
  const Destination d = ReadDestination(rt, stretched);
  OwnedBitmap bitmap(LoadBitmapA(module, ResourceArgument(name)));
  if (!bitmap.handle) return Warning(rt, kMsgBitmapNotLoadable, name.view());
  const SIZE size = BitmapSize(bitmap.handle);
  NoteSize(rt, size.cx, size.cy);
  DrawBitmap(rt, bitmap.handle, d);
}

void DrawExtBmpOwnSize(Runtime& rt) { DrawExtBmpStatement<false>(rt, "DRAWEXTBMP"); }
void DrawExtBmpStretched(Runtime& rt) { DrawExtBmpStatement<true>(rt, "DRAWSIZEDEXTBMP"); }

// A copy of a rectangle of `source` in a new bitmap compatible with `primary`.
HBITMAP CopyOfArea(const Runtime& rt, HDC source, const Area& a) {
  HBITMAP bitmap = CreateCompatibleBitmap(Primary(rt), a.w, a.h);
  BitmapDevice copy(Primary(rt), bitmap);
  if (copy.dc()) BitBlt(copy.dc(), 0, 0, a.w, a.h, source, a.x, a.y, SRCCOPY);
  return bitmap;
}

// SAVEBMP file , x , y - w , h: a rectangle of the backing bitmap as a BMP file. An
// empty rectangle saves nothing: warning 229 and no file is touched.
void SaveBmpStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (!RequireWindow(rt)) return;
  ForbidWhilePrinting(rt, "SAVEBMP");
  const KString name = ReadFileName(rt, ',');
  const Area a = ReadArea(rt, ' ');
  NoteSize(rt, a.w, a.h);
  bool saved = false;
  if (a.w > 0 && a.h > 0) {
    OwnedBitmap bitmap(CopyOfArea(rt, Secondary(rt), a));
    saved = bitmap.handle && SaveBmp(rt, name.c_str(), bitmap.handle);
  }
  if (!saved) Warning(rt, kMsgBitmapNotSaved, name.view());
}

// SAVEBMPTOCLIP x , y - w , h: a copy of a rectangle of the window on the clipboard,
// which owns it from then on.
void SaveBmpToClipStatement(Runtime& rt) {
  rt.interp.handled = true;
  if (!RequireWindow(rt)) return;
  ForbidWhilePrinting(rt, "SAVEBMPTOCLIP");
  const Area a = ReadArea(rt, ' ');
  NoteSize(rt, a.w, a.h);
  HBITMAP bitmap = CopyOfArea(rt, Primary(rt), a);
  if (bitmap && OpenClipboard(MainWindow(rt))) {
    EmptyClipboard();
    if (SetClipboardData(CF_BITMAP, bitmap)) bitmap = nullptr;
    CloseClipboard();
  }
  if (bitmap) DeleteObject(bitmap);
}

// CLIPLOADBMP x , y ; mode: the clipboard's bitmap, which stays the clipboard's; without
// one nothing is drawn.
void ClipLoadBmpStatement(Runtime& rt) {
  rt.interp.handled = true;
  ForbidWhilePrinting(rt, "CLIPLOADBMP");
  const Destination d = ReadDestination(rt, false);
  if (!OpenClipboard(MainWindow(rt))) return;
  HBITMAP bitmap = IsClipboardFormatAvailable(CF_BITMAP) ? static_cast<HBITMAP>(GetClipboardData(CF_BITMAP)) : nullptr;
  if (bitmap) {
    const SIZE size = BitmapSize(bitmap);
    NoteSize(rt, size.cx, size.cy);
    DrawBitmap(rt, bitmap, d);
  }
  CloseClipboard();
}

const CommandEntry kBitmapCommands[] = {
    {static_cast<uint8_t>(Cmd::kMCLS), MclsStatement},
    {static_cast<uint8_t>(Cmd::kMLOADBMP), MloadBmpStatement},
    {static_cast<uint8_t>(Cmd::kCOPYBMPTOMEM), CopyBmpToMemStatement},
    {static_cast<uint8_t>(Cmd::kMCOPYBMP), McopyBmpStatement},
    {static_cast<uint8_t>(Cmd::kMCOPYSIZEDBMP), McopySizedBmpStatement},
    {static_cast<uint8_t>(Cmd::kCOPYBMP), CopyBmpStatement},
    {static_cast<uint8_t>(Cmd::kCOPYSIZEDBMP), CopySizedBmpStatement},
    {static_cast<uint8_t>(Cmd::kLOADBMP), LoadBmpStatement<false>},
    {static_cast<uint8_t>(Cmd::kLOADSIZEDBMP), LoadBmpStatement<true>},
    {static_cast<uint8_t>(Cmd::kDRAWEXTBMP), DrawExtBmpOwnSize},
    {static_cast<uint8_t>(Cmd::kDRAWSIZEDEXTBMP), DrawExtBmpStretched},
    {static_cast<uint8_t>(Cmd::kSAVEBMP), SaveBmpStatement},
    {static_cast<uint8_t>(Cmd::kSAVEBMPTOCLIP), SaveBmpToClipStatement},
    {static_cast<uint8_t>(Cmd::kCLIPLOADBMP), ClipLoadBmpStatement},
};

}  // namespace

void RegisterBitmapCommands(CommandTable& table) { table.add(kBitmapCommands); }

}  // namespace kv
