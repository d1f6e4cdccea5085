#pragma once
// The wording `dump` and `check` share: "page 3 line 2 position 12", with
// the parts that apply, and bytes in hexadecimal.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

inline std::string PageLocation(int page, int line = 0, int position = 0) {
  std::string text = "page " + std::to_string(page);
  if (line != 0) text += " line " + std::to_string(line);
  if (position != 0) text += " position " + std::to_string(position);
  return text;
}

inline std::string HexByte(std::uint8_t byte) {
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "0x%02X", byte);
  return text.data();
}
