#include "viewer/viewer_state.h"

#include <algorithm>

std::array<HistoryEntry, HistoryCapacity> History;
std::uint8_t Depth = 0;
bool Reload = false;
bool LinkSelected = false;

HistoryEntry& TopEntry() { return History[Depth - 1]; }

void PushHistory(PageNumber p) {
  // A full history still follows the link: the entry just above the bottom
  // is dropped, so the bottom stays the home page and there are never more
  // than 25 entries.
  if (Depth == HistoryCapacity) {
    std::shift_left(History.begin() + 1, History.end(), 1);
    --Depth;
  }
  ++Depth;
  TopEntry() = {p, 1, 1};
}

void PopHistory() {
  if (Depth < 2) return;
  --Depth;
  Reload = true;
}
