#pragma once
// UTF-8 encoding of one character, usable in constant tables.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

struct Utf8Char {
  std::array<char, 4> bytes{};
  std::size_t size = 0;
  constexpr std::string_view view() const { return {bytes.data(), size}; }
};

constexpr Utf8Char EncodeUtf8(char32_t ch) {
  Utf8Char out;
  auto put = [&out](unsigned value) { out.bytes[out.size++] = static_cast<char>(value); };
  const auto c = static_cast<unsigned>(ch);
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
  return out;
}

inline void AppendUtf8(std::string& out, char32_t ch) { out += EncodeUtf8(ch).view(); }
