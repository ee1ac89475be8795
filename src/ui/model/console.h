// The text console: a grid of character cells stored as a ring of rows, its cursor,
// colour attribute and font choice. Drawing goes through a ConsoleView, so the same
// grid serves the window and hosts without one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

// What the grid asks of the surface that shows it.
class ConsoleView {
 public:
  // Draws cells left .. right - 1 of grid row `row` from the store.
  virtual void showSpan(int row, int left, int right) = 0;
  // Moves everything shown up by one cell height.
  virtual void scrollUp() = 0;
  virtual void beep() = 0;

 protected:
  ~ConsoleView() = default;
};

// The store is the row-major array of rows x columns cells, addressed with the grid in use:
// grid row y is store row (y + firstLine) mod rows. A grid that grows reaches cells no
// earlier grid reached, and those are blank; a grid that shrinks leaves the cells beyond
// it as they are, for a later grid that reaches them again. So the store holds exactly the
// cells of the largest grid since it was opened: it grows with the grid and never shrinks
// while open, and every cell of the grid in use lies inside it.
class TextConsole {
 public:
  // A window cannot be larger than 32767 pixels each way, so no grid set from a window
  // size exceeds this.
  static constexpr int kMaxColumns = 32767 / 8;
  static constexpr int kMaxRows = 32767 / 15;
  static constexpr int kCellPixelsX = 8, kCellPixelsY = 15;  // a window size's grid cell

  int16_t firstLine = 0;  // the store row holding grid row 0
  int32_t cursorX = 0, cursorY = 0;
  uint8_t attribute = 0xF0;  // low nibble foreground, high nibble background palette index
  uint8_t fontIndex = 2;
  uint8_t blankFont = 2;     // the console font that defines the cell height
  int32_t cellWidth = 1, cellHeight = 1;
  int16_t caretOffset = 0;
  bool checkEOF = false;     // Ctrl+Z ends a typed line (set by the waits)

  // Allocates the store of the grid in use filled with blanks (the window's creation) and
  // frees it.
  void open();
  void close();
  bool isOpen() const { return open_; }

  int32_t columns() const { return columns_; }
  int32_t rows() const { return rows_; }
  // The grid of a window of w x h pixels; negative sizes give an empty grid. An open store
  // grows to the new grid.
  void setGridFromSize(int32_t w, int32_t h);
  bool gridEmpty() const { return columns_ <= 0 || rows_ <= 0; }
  // The cells the store holds (0 while closed).
  size_t storeSize() const { return cells_.size(); }

  // Writes bytes at the cursor: 7 beeps, 8 erases backwards, 10 starts a new line,
  // 13 is ignored, all other bytes are stored; the row wraps and the grid scrolls.
  void write(const char* bytes, int count, ConsoleView& view);
  // Blanks the whole grid and puts the cursor top left.
  void clear();
  // One-based column and row, clamped into the grid.
  void setCursor(int32_t column, int32_t row);
  // The character code in cell (x, y), zero-based; 0 outside the grid.
  uint8_t cell(int32_t x, int32_t y) const;
  // The store's cells of grid row y (columns bytes), for drawing spans.
  const char* rowCells(int32_t y) const { return cells_.data() + storeIndex(0, y); }

 private:
  int storeIndex(int32_t x, int32_t y) const { return ((y + firstLine) % rows_) * columns_ + x; }
  bool inGrid(int32_t x, int32_t y) const { return x >= 0 && x < columns_ && y >= 0 && y < rows_; }
  size_t gridCells() const { return static_cast<size_t>(columns_) * static_cast<size_t>(rows_); }
  void put(int32_t x, int32_t y, char c);
  void clampCursor();
  void newLine(int& left, int& right, ConsoleView& view);

  int32_t columns_ = 80, rows_ = 32;
  std::vector<char> cells_;
  bool open_ = false;
  int dirty_ = 0;  // cells beyond this index are blank
};

}  // namespace kv
