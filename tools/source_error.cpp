#include "tools/source_error.h"

std::string FormatSourceError(std::string_view fileName, const SourceError& error) {
  std::string text(fileName);
  text += ':' + std::to_string(error.line) + ':' + std::to_string(error.column) + ": " + error.message;
  return text;
}
