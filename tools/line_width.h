#pragma once
// How wide a page line may be. The viewer draws lines from column 11, and
// drawing a later page wipes columns 11 to 67 only: a 58th character would
// stay on screen. Lines keep to 56, one column short of that, so the last
// character never touches the wiped area's edge.
inline constexpr int MaxVisibleChars = 56;
