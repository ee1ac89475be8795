#include "ui/model/console.h"

#include <algorithm>
#include <cstring>

namespace kv {

void TextConsole::open() {
  cells_.assign(gridCells(), ' ');
  open_ = true;
  dirty_ = 0;
}

void TextConsole::close() {
  cells_.clear();
  cells_.shrink_to_fit();
  open_ = false;
  dirty_ = 0;
  cursorX = cursorY = 0;
}

void TextConsole::setGridFromSize(int32_t w, int32_t h) {
  columns_ = std::clamp(w / kCellPixelsX, 0, kMaxColumns);
  rows_ = std::clamp(h / kCellPixelsY, 0, kMaxRows);
  if (open_ && cells_.size() < gridCells()) {
    cells_.reserve(gridCells());  // exactly the grid, not the vector's doubling
    cells_.resize(gridCells(), ' ');
  }
}

void TextConsole::put(int32_t x, int32_t y, char c) {
  if (!inGrid(x, y) || !isOpen()) return;
  int i = storeIndex(x, y);
  cells_[static_cast<size_t>(i)] = c;
  dirty_ = std::max(dirty_, i + 1);
}

uint8_t TextConsole::cell(int32_t x, int32_t y) const {
  if (!inGrid(x, y)) return 0;
  if (!isOpen()) return ' ';
  return static_cast<uint8_t>(cells_[static_cast<size_t>(storeIndex(x, y))]);
}

void TextConsole::clampCursor() {
  cursorX = std::clamp(cursorX, 0, std::max(columns_ - 1, 0));
  cursorY = std::clamp(cursorY, 0, std::max(rows_ - 1, 0));
}

void TextConsole::setCursor(int32_t column, int32_t row) {
  // Computed in 64 bits: the one-based values may be the extremes of int32.
  cursorX = static_cast<int32_t>(std::clamp<int64_t>(int64_t{column} - 1, 0, std::max(columns_ - 1, 0)));
  cursorY = static_cast<int32_t>(std::clamp<int64_t>(int64_t{row} - 1, 0, std::max(rows_ - 1, 0)));
}

void TextConsole::clear() {
  if (isOpen()) std::memset(cells_.data(), ' ', static_cast<size_t>(dirty_));
  dirty_ = 0;
  cursorX = cursorY = 0;
}

void TextConsole::newLine(int& left, int& right, ConsoleView& view) {
  if (right > left) view.showSpan(cursorY, left, right);
  left = right = 0;
  cursorX = 0;
  if (++cursorY < rows_) return;
  cursorY = rows_ - 1;
  right = columns_;  // the span after this byte repaints the new bottom row
  if (++firstLine >= rows_) firstLine = 0;
  std::memset(cells_.data() + storeIndex(0, cursorY), ' ', static_cast<size_t>(columns_));
  view.scrollUp();
}

void TextConsole::write(const char* bytes, int count, ConsoleView& view) {
  if (gridEmpty() || !isOpen()) {
    for (int i = 0; i < count; ++i)
      if (bytes[i] == 7) view.beep();
    return;
  }
  clampCursor();  // the grid may have shrunk since the last write
  int left = cursorX, right = cursorX;
  for (int i = 0; i < count; ++i) {
    const char c = bytes[i];
    switch (c) {
      case 7:
        view.beep();
        break;
      case 8:
        if (cursorX > 0) {
          put(--cursorX, cursorY, ' ');
          left = std::min(left, cursorX);
        }
        break;
      case 10:
        newLine(left, right, view);
        break;
      case 13:
        break;
      default:
        put(cursorX, cursorY, c);
        right = std::max(right, ++cursorX);
        if (cursorX < columns_) break;
        // The row is full. Its span is shown before the cursor leaves it, so that the last
        // cell appears; writing the last cell of the last row scrolls like a line feed.
        if (cursorY >= rows_ - 1) {
          newLine(left, right, view);
        } else {
          view.showSpan(cursorY, left, right);
          ++cursorY;
          cursorX = left = right = 0;
        }
    }
    if (right > left) view.showSpan(cursorY, left, right);
  }
  clampCursor();
}

}  // namespace kv
