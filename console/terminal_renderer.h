#pragma once
// Mirrors the screen model on a terminal by difference: it remembers what
// the terminal shows and produces the bytes that bring it to a new screen,
// so one key press costs only the cells it changed. Pure: the bytes go to a
// buffer, and writing them is the host's business.
#include <optional>
#include <string>

#include "console/colour.h"
#include "console/screen.h"

// The terminal's control strings (terminfo formats), as the renderer needs them.
struct TerminalCodes {
  std::string clearScreen;      // clear; may be empty
  std::string resetAttributes;  // sgr0
  std::string cursorAddress;    // cup, row and column from 0
  std::string columnAddress;    // hpa; may be empty
  std::string cursorRight;      // cuf, by n; may be empty
  std::string cursorLeft;       // cub, by n; may be empty
  std::string carriageReturn;   // cr; may be empty
  std::string cursorDown;       // cud1; may be empty
  ColourDepth colours = ColourDepth::Sixteen;
  bool utf8 = true;
};

class ScreenRenderer {
 public:
  explicit ScreenRenderer(TerminalCodes codes) : codes_(std::move(codes)) {}

  // The bytes that make the terminal show cells with the cursor at cursor,
  // and ring the bell if asked. Valid until the next call.
  const std::string& Render(const ScreenCells& cells, CursorPos cursor, bool bell);

  // The terminal's contents are unknown (first use, resize, resume): the
  // next Render clears it and draws every cell.
  void Invalidate() { valid_ = false; }

  // What the terminal shows, as of the last Render.
  const ScreenCells& Shown() const { return shown_; }
  CursorPos ShownCursor() const { return shownCursor_; }

 private:
  void MoveTo(int col, int row);
  void SetAttribute(TextAttribute attr);
  void PutCell(Cell cell);

  TerminalCodes codes_;
  bool valid_ = false;
  ScreenCells shown_{};
  CursorPos shownCursor_{};
  // Where the terminal's cursor is while drawing; unknown after a cell in
  // the last column, where terminals differ.
  std::optional<CursorPos> at_;
  std::optional<TextAttribute> attr_;
  std::string out_;
};
