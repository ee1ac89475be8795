/*
 * Reads BMP files into memory, turns them into display bitmaps or printed pixels, and writes
 * bitmaps out as BMP files. Drawing and printing work from the layout and bytes that a successful
 * BmpFile::load left behind, so that call comes first. Saving goes the other way: headers, colour
 * table, gap and pixels are gathered in memory and handed to ReplaceFile as parts.
 */
#include "ui/bmp_file.h"

#include <cstring>
#include <new>

namespace kv {

namespace {

constexpr uint32_t kMaxPaletteColours = 32000;  // larger colour counts get no palette
constexpr uint16_t kPaletteVersion = 0x300;
constexpr int kMaxTableEntries = 256;
constexpr DWORD kMaxFileSize = 1u << 30;  // a larger file is not read into memory

// ReadFile may deliver less than asked, so the loop goes on until `size` bytes have come. A read
// of 0 bytes means the file ended early and counts as a failure.
bool ReadWhole(HANDLE file, uint8_t* into, DWORD size) {
  while (size > 0) {
    DWORD got = 0;
    if (!ReadFile(file, into, size, &got, nullptr) || got == 0) return false;
    into += got;
    size -= got;
  }
  return true;
}

bool WriteWhole(HANDLE file, const void* from, DWORD size) {
  DWORD written = 0;
  return size == 0 || (WriteFile(file, from, size, &written, nullptr) && written == size);
}

// The folder of a path (up to and including its last separator, "." without one), for
// the temporary file beside it.
void FolderOf(const char* path, char (&folder)[MAX_PATH]) {
  size_t end = 0;
  // The bound keeps `end` at MAX_PATH - 1 or less, which leaves room for the terminator. For
  // `C:\pics\a.bmp` the last separator is at index 7, so `end` is 8 and the folder is `C:\pics\`.
  for (size_t i = 0; path[i] && i + 1 < MAX_PATH; ++i)
    if (path[i] == '\\' || path[i] == '/' || path[i] == ':') end = i + 1;
  if (end == 0) {
    std::strcpy(folder, ".");
    return;
  }
  std::memcpy(folder, path, end);
  folder[end] = '\0';
}

struct FilePart {
  const void* data;
  DWORD size;
};

// Writes the parts into a new file beside `path` and renames it over `path`. A read-only
// file or a folder of that name is not replaced (a rename alone would replace a
// read-only file on some systems).
bool ReplaceFile(const char* path, std::initializer_list<FilePart> parts) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return false;
  char folder[MAX_PATH], temporary[MAX_PATH];
  FolderOf(path, folder);
  // With 0 as its number, GetTempFileNameA also creates the file, so every failure from here on
  // has to delete it. Sharing the target's folder keeps the rename on one volume, as MoveFileExA
  // needs without its copy flag.
  if (!GetTempFileNameA(folder, "kvb", 0, temporary)) return false;
  HANDLE file = CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  bool ok = file != INVALID_HANDLE_VALUE;
  for (const FilePart& part : parts) ok = ok && WriteWhole(file, part.data, part.size);
  // The file was opened without sharing, so it must be closed before it can be renamed or deleted.
  // CloseHandle stands first in the condition so that it runs even after a failed write.
  if (file != INVALID_HANDLE_VALUE) ok = CloseHandle(file) && ok;
  ok = ok && MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING);
  if (!ok) DeleteFileA(temporary);
  return ok;
}

// A logical palette of the file's colour table, for files of up to 256 colours.
HPALETTE PaletteOf(const BmpFile& file) {
  const BmpLayout& b = file.layout();
  if (static_cast<uint32_t>(BmpColours(b.bitCount)) > kMaxPaletteColours) return nullptr;
  // Laid out like LOGPALETTE, which declares room for just one entry, but with space for 256.
  struct {
    WORD version, entries;
    PALETTEENTRY colours[kMaxTableEntries];
  } palette = {kPaletteVersion, 0, {}};
  const RGBQUAD* table = file.info()->bmiColors;
  for (uint32_t i = 0; i < b.colourEntries && i < kMaxTableEntries; ++i)
    palette.colours[palette.entries++] = {table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
  if (palette.entries == 0) return nullptr;
  return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&palette));
}

}  // namespace

bool BmpFile::load(const char* path) {
  HANDLE handle = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size = {};
  // The lower limit ensures that both headers are there to be checked; the upper one lets the size
  // fit a DWORD.
  bool ok = GetFileSizeEx(handle, &size) && size.QuadPart >= kBmpHeadersSize && size.QuadPart <= kMaxFileSize;
  const DWORD n = ok ? static_cast<DWORD>(size.QuadPart) : 0;
  if (ok) bytes_.reset(new (std::nothrow) uint8_t[n + kAlignment]);
  ok = ok && bytes_ && ReadWhole(handle, bytes_.get() + kAlignment, n);
  CloseHandle(handle);
  if (!ok) return false;
  std::optional<BmpLayout> layout = CheckBmp(file(), n);
  if (!layout) return false;
  layout_ = *layout;
  return true;
}

ReferenceDevice::ReferenceDevice(const Runtime& rt) {
  const uintptr_t own = rt.output.windowDevice ? rt.output.windowDevice : rt.output.primary;
  // Only the screen's device is obtained here, so only that one is released in the destructor; the
  // others are borrowed.
  screen_ = own == 0;
  dc_ = screen_ ? GetDC(nullptr) : As<HDC>(own);
}

ReferenceDevice::~ReferenceDevice() {
  if (screen_ && dc_) ReleaseDC(nullptr, dc_);
}

HBITMAP CreateBitmapFromBmp(const Runtime& rt, const BmpFile& file, bool mayInvalidate) {
  ReferenceDevice device(rt);
  HDC dc = device.dc();
  HPALETTE palette = PaletteOf(file);
  HPALETTE previous = nullptr;
  if (palette) {
    previous = SelectPalette(dc, palette, FALSE);
    const UINT changed = RealizePalette(dc);
    // GDI_ERROR is not zero either, so it is ruled out by name, or a failed call would pass for
    // changed colours.
    if (changed > 0 && changed != GDI_ERROR && mayInvalidate && !rt.drawing.painting)
      InvalidateRect(MainWindow(rt), nullptr, TRUE);
  }
  HBITMAP bitmap =
      CreateDIBitmap(dc, &file.info()->bmiHeader, CBM_INIT, file.pixels(), file.info(), DIB_RGB_COLORS);
  if (palette) {
    // The palette has to stay selected while CreateDIBitmap matches colours, and must be out of
    // the device before it is deleted.
    SelectPalette(dc, previous, FALSE);
    RealizePalette(dc);
    DeleteObject(palette);
  }
  return bitmap;
}

void PrintBmp(const Runtime& rt, const BmpFile& file, int32_t x, int32_t y, int32_t w, int32_t h) {
  const BmpLayout& b = file.layout();
  // The -1 is resolved before scaling: a file 200 pixels wide prints 2000 units wide.
  if (w == -1) w = b.width;
  if (h == -1) h = file.rows();
  StretchDIBits(Primary(rt), x * kPrintScale, y * kPrintScale, w * kPrintScale, h * kPrintScale, 0, 0, b.width,
                file.rows(), file.pixels(), file.info(), DIB_RGB_COLORS, SRCCOPY);
}

bool SaveBmp(const Runtime& rt, const char* path, HBITMAP bitmap) {
  BITMAP b = {};
  if (!GetObjectA(bitmap, sizeof b, &b)) return false;
  std::optional<BmpSaveLayout> layout = SaveLayout(b.bmWidth, b.bmHeight, SavedBitCount(b.bmPlanes, b.bmBitsPixel));
  if (!layout) return false;
  uint8_t headers[kBmpHeadersSize];
  WriteBmpHeaders(*layout, headers);
  // GetDIBits writes the colour table behind the header, so the header gets a copy with room for
  // 256 colours after it.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[kMaxTableEntries];
  } info = {};
  std::memcpy(&info.header, headers + kBmpFileHeaderSize, sizeof info.header);
  std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[layout->imageSize]);
  if (!pixels) return false;
  ReferenceDevice device(rt);
  // The result is the number of rows copied, so anything short of the full height is a failure.
  // This call also fills `info.colours`, which is why it precedes the writing.
  if (GetDIBits(device.dc(), bitmap, 0, static_cast<UINT>(layout->height), pixels.get(),
                reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) != layout->height)
    return false;
  static constexpr uint8_t kGap[kBmpSavedGap] = {};
  // The parts are written in this order, which is their order in the file.
  return ReplaceFile(path, {{headers, kBmpHeadersSize},
                            {info.colours, layout->colourTableSize},
                            {kGap, kBmpSavedGap},
                            {pixels.get(), layout->imageSize}});
}

}  // namespace kv
