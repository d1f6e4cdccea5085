#pragma once
// Host file errors in the DOS numbering the page file reports.
#include <cstdint>
#include <string>

using FileResult = std::uint16_t;

namespace dos {
inline constexpr FileResult Success = 0, NotFound = 2, NoSuchPath = 3, TooManyOpen = 4, AccessDenied = 5;
inline constexpr FileResult ReadFault = 100, WriteFault = 101, NotOpen = 103;
}  // namespace dos

// The DOS code for an errno value met while opening or reading path.
FileResult DosFileError(int error, const std::string& path);
