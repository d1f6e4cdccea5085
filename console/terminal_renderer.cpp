#include "console/terminal_renderer.h"

#include "console/cp437.h"
#include "console/terminal_terminfo.h"

const std::string& ScreenRenderer::Render(const ScreenCells& cells, CursorPos cursor, bool bell) {
  out_.clear();
  const bool full = !valid_;
  if (full) {
    // Cleared in the terminal's default colours, so that a terminal larger
    // than the screen shows nothing but the screen at its top left.
    out_ += codes_.resetAttributes;
    out_ += codes_.clearScreen;
    attr_.reset();
    at_ = codes_.clearScreen.empty() ? std::nullopt : std::optional(CursorPos{1, 1});
  }
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int col = 1; col <= ScreenColumns; ++col) {
      const int i = CellIndex(col, row);
      if (!full && cells[i] == shown_[i]) continue;
      MoveTo(col, row);
      PutCell(cells[i]);
      shown_[i] = cells[i];
    }
  }
  MoveTo(cursor.col, cursor.row);
  if (bell) out_ += '\a';
  valid_ = true;
  shownCursor_ = cursor;
  return out_;
}

void ScreenRenderer::MoveTo(int col, int row) {
  const CursorPos target{col, row};
  if (at_ == target) return;
  // Of the moves the terminal has, the one with the fewest bytes.
  std::string best = ExpandCapability(codes_.cursorAddress, row - 1, col - 1);
  auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  if (at_ && at_->row == row) {
    const int from = at_->col;
    if (!codes_.columnAddress.empty()) consider(ExpandCapability(codes_.columnAddress, col - 1));
    if (col > from && !codes_.cursorRight.empty()) consider(ExpandCapability(codes_.cursorRight, col - from));
    if (col < from && !codes_.cursorLeft.empty()) consider(ExpandCapability(codes_.cursorLeft, from - col));
    if (col == 1 && !codes_.carriageReturn.empty()) consider(codes_.carriageReturn);
  }
  if (at_ && at_->row + 1 == row && !codes_.cursorDown.empty()) {
    if (col == at_->col) consider(codes_.cursorDown);
    if (col == 1 && !codes_.carriageReturn.empty()) consider(codes_.carriageReturn + codes_.cursorDown);
  }
  out_ += best;
  at_ = target;
}

void ScreenRenderer::SetAttribute(TextAttribute attr) {
  if (attr_ == attr) return;
  out_ += SgrFor(attr, codes_.colours);
  attr_ = attr;
}

void ScreenRenderer::PutCell(Cell cell) {
  SetAttribute(cell.attr);
  if (codes_.utf8)
    out_ += Cp437Utf8(cell.ch);
  else
    out_ += Cp437Ascii(cell.ch);
  // Autowrap is off, but terminals disagree on where the cursor stands after
  // the last column; the next move there is absolute.
  if (at_->col < ScreenColumns)
    ++at_->col;
  else
    at_.reset();
}
