#include "bench/process_stats.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The number after "key" on its line of a /proc file.
std::optional<long> FieldOf(pid_t pid, const char* file, const char* key) {
  const std::string path = "/proc/" + std::to_string(pid) + "/" + file;
  std::FILE* in = std::fopen(path.c_str(), "r");
  if (in == nullptr) return std::nullopt;
  std::optional<long> value;
  char line[256];
  const std::size_t keyLength = std::strlen(key);
  while (!value && std::fgets(line, sizeof line, in) != nullptr)
    if (std::strncmp(line, key, keyLength) == 0) value = std::strtol(line + keyLength, nullptr, 10);
  std::fclose(in);
  return value;
}

}  // namespace

std::optional<long> WriteCalls(pid_t pid) { return FieldOf(pid, "io", "syscw:"); }

std::optional<long> PeakResidentKiB(pid_t pid) { return FieldOf(pid, "status", "VmHWM:"); }
