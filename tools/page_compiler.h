#pragma once
// `build`: a page-set source compiled into the bytes of a page file.
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/source_error.h"

struct CompileResult {
  std::vector<std::uint8_t> pageFile;  // empty whenever there are errors
  std::vector<SourceError> errors;     // in order of line and column
};

CompileResult CompilePageSet(std::string_view source);
