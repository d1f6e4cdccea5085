#include "viewer/dos_file_error.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace {

// ENOENT says nothing about which part of the name is missing; DOS does:
// 2 when only the file is missing, 3 when a directory on the way is.
FileResult MissingEntryCode(const std::string& path) {
  if (path.empty() || path.back() == '/') return dos::NoSuchPath;
  const auto slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, std::max<std::size_t>(slash, 1));
  struct stat info {};
  return stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? dos::NotFound : dos::NoSuchPath;
}

}  // namespace

FileResult DosFileError(int error, const std::string& path) {
  switch (error) {
    case ENOENT:
      return MissingEntryCode(path);
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return dos::NoSuchPath;
    case EMFILE:
    case ENFILE:
      return dos::TooManyOpen;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
      return dos::AccessDenied;
    case EIO:
      return dos::ReadFault;
    case ENOSPC:
    case EDQUOT:
      return dos::WriteFault;  // only creating the file writes
    default:
      // Beyond these the host's own error number is reported, as a name
      // the host cannot use is reported with the host's error.
      return static_cast<FileResult>(error);
  }
}
