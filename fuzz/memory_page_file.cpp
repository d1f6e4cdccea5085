#include "fuzz/memory_page_file.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace {

// The fuzzers cannot go on without their file; a setup failure is a crash.
void Require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

MemoryPageFile::MemoryPageFile() : fd_(memfd_create("rootwise-page-file", MFD_CLOEXEC)) {
  Require(fd_ >= 0);
  name_.Assign("/proc/self/fd/" + std::to_string(fd_));
}

MemoryPageFile::~MemoryPageFile() { close(fd_); }

void MemoryPageFile::Load(std::span<const std::uint8_t> bytes) {
  Require(ftruncate(fd_, 0) == 0);
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    Require(n > 0);
    done += static_cast<std::size_t>(n);
  }
  loaded_ = bytes;
}

bool MemoryPageFile::Unchanged() const {
  struct stat info {};
  if (fstat(fd_, &info) != 0 || static_cast<std::size_t>(info.st_size) != loaded_.size()) return false;
  std::array<std::uint8_t, 4096> chunk{};
  for (std::size_t done = 0; done < loaded_.size();) {
    const ssize_t n = pread(fd_, chunk.data(), chunk.size(), static_cast<off_t>(done));
    if (n <= 0) return false;
    const auto got = static_cast<std::size_t>(n);
    if (!std::equal(chunk.begin(), chunk.begin() + got, loaded_.begin() + done)) return false;
    done += got;
  }
  return true;
}
