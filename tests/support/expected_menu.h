#pragma once
// The finished main menu as a user must see it, for the unit tests on the
// scripted console and the end-to-end tests on a real terminal alike.
#include <cstdint>

struct MenuRow {
  int row;
  const char* text;
  std::uint8_t attr;  // light grey 0x07 or bright white 0x0F, on black
};

inline constexpr MenuRow kMenuRows[] = {
    {4, "                  ROOTWISE SYSTEM", 0x0F},
    {5, "                    Version 1.3 1992-07-03", 0x07},
    {7, "     Indicate which of the following options you", 0x07},
    {8, "     want to use by pressing the appropriate number", 0x07},
    {10, "        1. How to research your family history", 0x0F},
    {12, "        2. Information about this program", 0x0F},
    {14, "        3. Registration information", 0x0F},
    {16, "        4. Quit", 0x0F},
    {22, "Enter your selection now ==>", 0x07},
};

inline constexpr int kEmptyMenuRows[] = {1, 2, 3, 6, 9, 11, 13, 15, 17, 18, 21, 23, 24, 25};
