#pragma once
// An error found in a page-set source, located the way editors count: line
// and column from 1, the column counted in characters, not bytes.
#include <string>
#include <string_view>

struct SourceError {
  int line = 0;
  int column = 0;
  std::string message;

  bool operator==(const SourceError&) const = default;
};

// "guide.txt:12:7: unknown page \"sorces\"".
std::string FormatSourceError(std::string_view fileName, const SourceError& error);
