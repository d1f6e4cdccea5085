#pragma once
// The shell's screens are built row by row: a text, then a line end.
#include <string_view>

#include "console/console.h"

inline void WriteRow(std::string_view text) {
  WriteText(text);
  WriteLine();
}

inline void WriteEmptyRows(int count) {
  for (int i = 0; i < count; ++i) WriteLine();
}
