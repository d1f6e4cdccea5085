#pragma once
// The tool's file access: whole files in, whole files out.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The bytes of a regular file, or nullopt with the reason in `error`.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::string& error);

// Writes a temporary file beside `path` and renames it over `path`, so that
// `path` holds either its old contents or all the new ones, never a part.
bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

// Everything to standard output; false when it could not all be written.
bool WriteStdout(std::string_view text);
