#include "tests/e2e/page_fixture.h"

#include <stdexcept>

namespace {

constexpr std::size_t kLinesPerPage = 15;
constexpr std::size_t kLineRoom = 100;

}  // namespace

std::string Anchor(std::string_view text) {
  std::string anchor;
  for (char c : text) anchor += static_cast<char>(static_cast<unsigned char>(c) | 0x80);
  return anchor;
}

std::string Link(std::string_view anchor, std::uint8_t target) {
  return Anchor(anchor) + '\0' + static_cast<char>(target);
}

std::string PageRecord(std::initializer_list<std::string> lines) {
  if (lines.size() > kLinesPerPage) throw std::invalid_argument("a page has 15 lines");
  std::string record;
  for (const std::string& line : lines) {
    if (line.size() > kLineRoom) throw std::invalid_argument("a line holds 100 bytes: " + line);
    record += static_cast<char>(line.size());
    record += line;
    record.append(kLineRoom - line.size(), kLineFiller);
  }
  // The lines after the given ones: length 0, and filler in their room too.
  for (std::size_t k = lines.size(); k < kLinesPerPage; ++k) record += '\0' + std::string(kLineRoom, kLineFiller);
  return record;
}
