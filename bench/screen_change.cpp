#include "bench/screen_change.h"

#include <string>

namespace {

std::size_t Digits(int n) { return std::to_string(n).size(); }

// "ESC [ 0 ; fg ; bg ; 1 ; 5 ; 7 m" as far as the cell needs it.
std::size_t SgrBytes(const TerminalCell& cell) {
  std::size_t bytes = 4;  // ESC [ 0 m
  if (!cell.defaultFg) bytes += 3;
  if (!cell.defaultBg) bytes += cell.bg < 8 ? 3 : 4;
  for (bool flag : {cell.bold, cell.blink, cell.reverse})
    if (flag) bytes += 2;
  return bytes;
}

}  // namespace

ScreenSnapshot TakeSnapshot(const VtermScreen& screen) {
  ScreenSnapshot snapshot;
  snapshot.cols = screen.cols();
  snapshot.rows = screen.rows();
  snapshot.cells.reserve(static_cast<std::size_t>(snapshot.cols * snapshot.rows));
  for (int row = 1; row <= snapshot.rows; ++row)
    for (int col = 1; col <= snapshot.cols; ++col) snapshot.cells.push_back(screen.CellAt(col, row));
  snapshot.cursor = screen.CursorAt();
  return snapshot;
}

bool LooksSame(const TerminalCell& a, const TerminalCell& b) {
  return a.ch == b.ch && a.fg == b.fg && a.bg == b.bg && a.bold == b.bold && a.blink == b.blink &&
         a.reverse == b.reverse;
}

std::size_t CursorAddressBytes(int col, int row) { return 4 + Digits(row) + Digits(col); }

ScreenChange& ScreenChange::operator+=(const ScreenChange& other) {
  cells += other.cells;
  runs += other.runs;
  minimumBytes += other.minimumBytes;
  return *this;
}

ScreenChange CompareScreens(const ScreenSnapshot& before, const ScreenSnapshot& after) {
  ScreenChange change;
  // Where the terminal's cursor stands after the output so far.
  VtermScreen::Cursor at = before.cursor;
  for (int row = 1; row <= after.rows; ++row) {
    bool inRun = false;
    for (int col = 1; col <= after.cols; ++col) {
      const TerminalCell& now = after.At(col, row);
      if (LooksSame(before.At(col, row), now)) {
        inRun = false;
        continue;
      }
      if (!inRun) {
        ++change.runs;
        change.minimumBytes += CursorAddressBytes(col, row);
        inRun = true;
      }
      ++change.cells;
      change.minimumBytes += now.Utf8().size();
      at = {col + 1, row, at.visible};
    }
  }
  if (after.cursor.visible && (after.cursor.col != at.col || after.cursor.row != at.row))
    change.minimumBytes += CursorAddressBytes(after.cursor.col, after.cursor.row);
  return change;
}

std::size_t FullRepaintBytes(const ScreenSnapshot& screen) {
  std::size_t bytes = 3;  // ESC [ H
  const TerminalCell* previous = nullptr;
  for (int row = 1; row <= screen.rows; ++row) {
    if (row > 1) bytes += 2;
    for (int col = 1; col <= screen.cols; ++col) {
      const TerminalCell& cell = screen.At(col, row);
      const bool sameColours = previous != nullptr && previous->fg == cell.fg && previous->bg == cell.bg &&
                               previous->bold == cell.bold && previous->blink == cell.blink &&
                               previous->reverse == cell.reverse;
      if (!sameColours) bytes += SgrBytes(cell);
      bytes += cell.Utf8().size();
      previous = &cell;
    }
  }
  return bytes + CursorAddressBytes(screen.cursor.col, screen.cursor.row);
}
