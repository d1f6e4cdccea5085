#pragma once
// A page file held in memory (a memfd) that the page file module opens by
// name, through /proc/self/fd: the fuzzers reload it for every input
// without touching the disk, and can tell afterwards whether it changed.
#include <cstdint>
#include <span>

#include "console/short_string.h"

class MemoryPageFile {
 public:
  MemoryPageFile();
  ~MemoryPageFile();
  MemoryPageFile(const MemoryPageFile&) = delete;
  MemoryPageFile& operator=(const MemoryPageFile&) = delete;

  // The file now holds exactly these bytes.
  void Load(std::span<const std::uint8_t> bytes);
  // The name to hand to OpenPageFile or ViewFile.
  const ShortString<255>& name() const { return name_; }
  // True when the file still holds exactly the bytes of the last Load.
  bool Unchanged() const;

 private:
  int fd_;
  ShortString<255> name_;
  std::span<const std::uint8_t> loaded_;
};
