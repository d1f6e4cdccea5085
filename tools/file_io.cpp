#include "tools/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::string& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = Reason("cannot open");
    return std::nullopt;
  }
  struct stat info {};
  std::optional<std::vector<std::uint8_t>> bytes;
  if (fstat(fd, &info) != 0) {
    error = Reason("cannot read");
  } else if (!S_ISREG(info.st_mode)) {
    error = "not a regular file";
  } else {
    bytes.emplace();
    std::uint8_t buffer[65536];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = Reason("cannot read");
        bytes.reset();
      }
      if (n <= 0) break;
      bytes->insert(bytes->end(), buffer, buffer + n);
    }
  }
  close(fd);
  return bytes;
}

bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
  // Renaming over a directory or a device would fail or, worse, replace the
  // device node: only a regular file (or no file yet) is replaced.
  struct stat info {};
  if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    error = "not a regular file";
    return false;
  }
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = Reason("cannot create a file beside it");
    return false;
  }
  // mkstemp creates the file for its owner only; a page file is an ordinary
  // file, readable as the umask allows.
  const mode_t mask = umask(0);
  umask(mask);
  bool ok = fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
  if (!ok) error = Reason("cannot write");
  if (close(fd) != 0 && ok) {
    error = Reason("cannot write");
    ok = false;
  }
  if (ok && rename(temp.c_str(), path.c_str()) != 0) {
    error = Reason("cannot replace it");
    ok = false;
  }
  if (!ok) unlink(temp.c_str());
  return ok;
}

bool WriteStdout(std::string_view text) {
  return WriteAll(STDOUT_FILENO, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}
