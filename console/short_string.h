#pragma once
// A length-prefixed byte string with a declared maximum, laid out exactly as
// stored on disk: one length byte, then N bytes. Assigning a longer value
// keeps the first N bytes, which is how every text of the system is cut.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

template <std::size_t N>
struct ShortString {
  static_assert(N >= 1 && N <= 255);
  static constexpr std::size_t Capacity = N;

  std::uint8_t length = 0;
  std::array<std::uint8_t, N> chars{};

  constexpr ShortString() = default;
  constexpr ShortString(std::string_view text) { Assign(text); }  // NOLINT: texts convert implicitly
  template <std::size_t M>
  constexpr ShortString(const ShortString<M>& other) {  // NOLINT
    Assign(other.bytes());
  }

  constexpr void Assign(std::span<const std::uint8_t> bytes) {
    length = static_cast<std::uint8_t>(std::min(bytes.size(), N));
    std::copy_n(bytes.begin(), length, chars.begin());
  }
  constexpr void Assign(std::string_view text) {
    length = static_cast<std::uint8_t>(std::min(text.size(), N));
    for (std::size_t i = 0; i < length; ++i) chars[i] = static_cast<std::uint8_t>(text[i]);
  }
  constexpr void Append(std::span<const std::uint8_t> bytes) {
    const std::size_t room = N - length;
    const std::size_t n = std::min(room, bytes.size());
    std::copy_n(bytes.begin(), n, chars.begin() + length);
    length = static_cast<std::uint8_t>(length + n);
  }
  constexpr void Append(std::string_view text) {
    Append(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }
  constexpr void Append(std::uint8_t ch) { Append(std::span(&ch, 1)); }

  constexpr std::size_t size() const { return length; }
  constexpr bool empty() const { return length == 0; }
  constexpr std::span<const std::uint8_t> bytes() const { return {chars.data(), length}; }
  std::string_view view() const { return {reinterpret_cast<const char*>(chars.data()), length}; }

  // 1-based like the positions the system talks about: At(1) is the first byte.
  constexpr std::uint8_t At(std::size_t position) const { return chars[position - 1]; }

  template <std::size_t M>
  constexpr bool operator==(const ShortString<M>& other) const {
    return std::ranges::equal(bytes(), other.bytes());
  }
};

// A view of the bytes of a literal, for the console's byte-oriented writers.
inline std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
