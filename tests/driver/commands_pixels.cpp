// Statements about what a window shows: capturing, single pixels, regions against a
// reference image, and the cells of a character grid.
#include <algorithm>
#include <cstdio>

#include "capture.h"
#include "command_table.h"

namespace kvd {

namespace {

constexpr long kCellTolerance = 48;  // anti-aliased glyphs: the strokes' cores are near the ink colour

bool Numbers(const Statement& st, size_t first, size_t count, long* out) {
  for (size_t i = 0; i < count; ++i)
    if (first + i >= st.args.size() || !ParseNumber(st.args[first + i], &out[i])) return false;
  return true;
}

bool ColourOption(const Statement& st, const char* key, COLORREF fallback, COLORREF* c, std::string* error) {
  auto it = st.options.find(key);
  if (it == st.options.end()) {
    *c = fallback;
    return true;
  }
  if (ParseColour(it->second, c)) return true;
  *error = std::string(key) + "= needs RRGGBB";
  return false;
}

// The client area once the program has handled what it was sent.
bool Screen(Session& s, Image* image, std::string* error) {
  if (!NeedWindow(s, error)) return false;
  Settle(s);
  return CaptureWindow(s.window, false, image, error);
}

std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// capture FILE [window | X Y W H]: the client area, the whole window, or a part of the
// client area.
bool Capture(Session& s, const Statement& st, std::string* error) {
  const size_t n = st.args.size();
  long part[4] = {};
  if ((n == 2 && st.args[1] != "window") || n == 3 || n == 4 || (n == 5 && !Numbers(st, 1, 4, part))) {
    *error = "capture FILE [window | X Y W H]";
    return false;
  }
  if (!NeedWindow(s, error)) return false;
  Settle(s);
  Image image;
  if (!CaptureWindow(s.window, n == 2, &image, error)) return false;
  if (n == 5) {
    RECT r{part[0], part[1], part[0] + part[2], part[1] + part[3]};
    if (!image.contains(r)) {
      *error = "the part lies outside the client area (" + std::to_string(image.width) + " x " +
               std::to_string(image.height) + ")";
      return false;
    }
    image = Crop(image, r);
  }
  return WriteBmp(Resolve(s, st.args[0]), image, error);
}

// expect_pixel X Y RRGGBB [tolerance=N]: each channel within N of the colour.
bool ExpectPixel(Session& s, const Statement& st, std::string* error) {
  long xy[2] = {}, tolerance = 0;
  COLORREF want = 0;
  if (!Numbers(st, 0, 2, xy) || !ParseColour(st.args[2], &want)) {
    *error = "expect_pixel X Y RRGGBB";
    return false;
  }
  if (!NumberOption(st, "tolerance", 0, &tolerance, error) || !NeedWindow(s, error)) return false;
  Settle(s);
  COLORREF got = 0;
  if (!PixelAt(s.window, static_cast<int>(xy[0]), static_cast<int>(xy[1]), &got)) {
    *error = "cannot read the pixel";
    return false;
  }
  if (CloseColours(got, want, static_cast<int>(tolerance))) return true;
  *error = "pixel " + At(xy[0], xy[1]) + " is " + ColourText(got) + ", expected " + st.args[2];
  return false;
}

// expect_image FILE X Y [tolerance=N]: the client area at X,Y shows the image of the BMP
// file, each channel of each pixel within N. On failure what the window showed is saved
// beside the reference as FILE.actual.bmp.
bool ExpectImage(Session& s, const Statement& st, std::string* error) {
  long xy[2] = {}, tolerance = 0;
  if (!Numbers(st, 1, 2, xy)) {
    *error = "expect_image FILE X Y";
    return false;
  }
  Image want, screen;
  const std::string path = Resolve(s, st.args[0]);
  if (!NumberOption(st, "tolerance", 0, &tolerance, error) || !ReadBmp(path, &want, error) ||
      !Screen(s, &screen, error))
    return false;
  RECT r{xy[0], xy[1], xy[0] + want.width, xy[1] + want.height};
  if (!screen.contains(r)) {
    *error = "the image does not fit into the client area at " + At(xy[0], xy[1]);
    return false;
  }
  Image got = Crop(screen, r);
  int differing = 0, firstX = 0, firstY = 0;
  for (int y = 0; y < want.height; ++y)
    for (int x = 0; x < want.width; ++x)
      if (!CloseColours(got.at(x, y), want.at(x, y), static_cast<int>(tolerance)) && differing++ == 0) {
        firstX = x;
        firstY = y;
      }
  if (differing == 0) return true;
  std::string ignored;
  WriteBmp(path + ".actual.bmp", got, &ignored);
  *error = std::to_string(differing) + " pixels differ; the first at " + At(firstX, firstY) + " of the image is " +
           ColourText(got.at(firstX, firstY)) + ", expected " + ColourText(want.at(firstX, firstY));
  return false;
}

// cell_size W H [top=N]: the character grid of expect_cells starts at the client area's
// top left; its cells are W x H pixels. The top N pixel rows of a cell are not looked
// at (the row above may paint over them).
bool CellSize(Session& s, const Statement& st, std::string* error) {
  long size[2] = {}, top = 0;
  if (!Numbers(st, 0, 2, size) || size[0] <= 0 || size[1] <= 0) {
    *error = "cell_size W H with positive sizes";
    return false;
  }
  if (!NumberOption(st, "top", 0, &top, error)) return false;
  if (top < 0 || top >= size[1]) {
    *error = "top= must leave a part of the cell";
    return false;
  }
  s.cells = {static_cast<int>(size[0]), static_cast<int>(size[1]), static_cast<int>(top)};
  return true;
}

// Whether a cell shows ink (some pixel near the ink colour) or is blank (every pixel
// near the paper colour); false with *error naming the first pixel that says otherwise.
bool CheckCell(const Image& screen, const RECT& cell, bool inked, COLORREF ink, COLORREF paper, int tolerance,
               std::string* error) {
  for (int y = cell.top; y < cell.bottom; ++y)
    for (int x = cell.left; x < cell.right; ++x) {
      COLORREF c = screen.at(x, y);
      if (inked && CloseColours(c, ink, tolerance)) return true;
      if (!inked && !CloseColours(c, paper, tolerance)) {
        *error = "is not blank: pixel " + At(x, y) + " is " + ColourText(c) + ", paper " + ColourText(paper);
        return false;
      }
    }
  if (inked) *error = "shows no ink " + ColourText(ink);
  return !inked;
}

// expect_cells ROW COL TEXT [ink=RRGGBB] [paper=RRGGBB] [tolerance=N]: from cell COL of
// row ROW (both from 0) on, every cell under a blank of TEXT is blank paper (default
// FFFFFF) and every other one shows ink (default 000000). Cells are clipped to the client area.
bool ExpectCells(Session& s, const Statement& st, std::string* error) {
  long rowCol[2] = {}, tolerance = 0;
  COLORREF ink = 0, paper = 0;
  if (!Numbers(st, 0, 2, rowCol) || rowCol[0] < 0 || rowCol[1] < 0) {
    *error = "expect_cells ROW COL TEXT";
    return false;
  }
  if (s.cells.width == 0) {
    *error = "no cell_size given";
    return false;
  }
  Image screen;
  if (!ColourOption(st, "ink", RGB(0, 0, 0), &ink, error) ||
      !ColourOption(st, "paper", RGB(255, 255, 255), &paper, error) ||
      !NumberOption(st, "tolerance", kCellTolerance, &tolerance, error) || !Screen(s, &screen, error))
    return false;
  const std::string& text = st.args[2];
  const CellGrid& g = s.cells;
  for (size_t i = 0; i < text.size(); ++i) {
    const long column = rowCol[1] + static_cast<long>(i);
    RECT cell{column * g.width, rowCol[0] * g.height + g.top, (column + 1) * g.width, (rowCol[0] + 1) * g.height};
    cell.right = std::min<long>(cell.right, screen.width);
    cell.bottom = std::min<long>(cell.bottom, screen.height);
    std::string why;
    if (!screen.contains(cell)) {
      why = "lies outside the client area";
    } else if (CheckCell(screen, cell, text[i] != ' ', ink, paper, static_cast<int>(tolerance), &why)) {
      continue;
    }
    *error = "cell " + std::to_string(rowCol[0]) + "," + std::to_string(column) + " ('" + text[i] + "') " + why;
    return false;
  }
  return true;
}

bool SameImage(const Image& a, const Image& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// expect_still MS: the client area shows the same pixels for MS milliseconds.
bool ExpectStill(Session& s, const Statement& st, std::string* error) {
  long ms = 0;
  if (!ParseNumber(st.args[0], &ms) || ms < 0) {
    *error = "expect_still needs milliseconds";
    return false;
  }
  Image first, now;
  if (!NeedWindow(s, error) || !CaptureWindow(s.window, false, &first, error)) return false;
  DWORD start = GetTickCount();
  bool changed = WaitUntil(static_cast<int>(ms), [&] {
    return !CaptureWindow(s.window, false, &now, error) || !SameImage(first, now);
  });
  if (!changed) return true;
  if (error->empty()) *error = "the window changed after " + std::to_string(GetTickCount() - start) + " ms";
  return false;
}

// expect_changing [timeout=MS]: the client area changes within the timeout.
bool ExpectChanging(Session& s, const Statement& st, std::string* error) {
  bool ok = true;
  int timeout = Timeout(s, st, error, &ok);
  Image first, now;
  if (!ok || !NeedWindow(s, error) || !CaptureWindow(s.window, false, &first, error)) return false;
  bool changed = WaitUntil(timeout, [&] {
    return !CaptureWindow(s.window, false, &now, error) || !SameImage(first, now);
  });
  if (changed && error->empty()) return true;
  if (error->empty()) *error = "the window did not change within " + std::to_string(timeout) + " ms";
  return false;
}

const Command kPixelCommands[] = {
    {"capture", 1, 5, "", Capture},
    {"expect_pixel", 3, 3, "tolerance", ExpectPixel},
    {"expect_image", 3, 3, "tolerance", ExpectImage},
    {"expect_still", 1, 1, "", ExpectStill},
    {"expect_changing", 0, 0, "timeout", ExpectChanging},
    {"cell_size", 2, 2, "top", CellSize},
    {"expect_cells", 3, 3, "ink paper tolerance", ExpectCells},
};

}  // namespace

std::span<const Command> PixelCommands() { return kPixelCommands; }

}  // namespace kvd
