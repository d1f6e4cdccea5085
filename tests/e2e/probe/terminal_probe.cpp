// A stand-in program for the harness's own tests: it does on a terminal
// the few things the harness must observe, and nothing else.
//
//   terminal_probe [--exit N] [--keep-raw] TEXT
//       raw mode, TEXT written as given, then each key read is shown as
//       " key:XX" (hex), except 'r', which writes " size COLSxROWS", until
//       'q', which restores the modes (unless --keep-raw) and exits N
//       (default 0).
//   terminal_probe --report
//       writes "size COLSxROWS", "tty IN OUT ERR" (1 for a terminal),
//       "ctty 0|1" (has a controlling terminal), "term $TERM",
//       "lang $LANG", "lcall $LC_ALL", "cwd DIR" (as the kernel sees it)
//       and "date YYYY-MM-DD" (local time), one per line, then exits 0.
//   terminal_probe --stderr TEXT
//       writes TEXT and a line end to stderr and exits 3.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

void Put(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (n <= 0) std::exit(4);
    done += static_cast<std::size_t>(n);
  }
}

std::string EnvOr(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "(unset)";
}

std::string SizeText() {
  winsize size{};
  ioctl(STDOUT_FILENO, TIOCGWINSZ, &size);
  return "size " + std::to_string(size.ws_col) + "x" + std::to_string(size.ws_row);
}

int Report() {
  const int tty = open("/dev/tty", O_RDWR);
  char cwd[4096] = "?";
  if (getcwd(cwd, sizeof cwd) == nullptr) std::strcpy(cwd, "?");
  Put(SizeText() + "\r\n");
  Put("tty " + std::to_string(isatty(0)) + " " + std::to_string(isatty(1)) + " " + std::to_string(isatty(2)) + "\r\n");
  Put("ctty " + std::to_string(tty >= 0 ? 1 : 0) + "\r\n");
  Put("term " + EnvOr("TERM") + "\r\n");
  Put("lang " + EnvOr("LANG") + "\r\n");
  Put("lcall " + EnvOr("LC_ALL") + "\r\n");
  Put(std::string("cwd ") + cwd + "\r\n");
  const std::time_t now = std::time(nullptr);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d", std::localtime(&now));
  Put(std::string("date ") + date + "\r\n");
  return 0;
}

int EchoKeys(const std::string& text, int exitCode, bool keepRaw) {
  termios saved{};
  tcgetattr(STDIN_FILENO, &saved);
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
  Put(text);
  unsigned char key = 0;
  while (read(STDIN_FILENO, &key, 1) == 1 && key != 'q') {
    if (key == 'r') {
      Put(" " + SizeText());
      continue;
    }
    char shown[16];
    std::snprintf(shown, sizeof shown, " key:%02X", key);
    Put(shown);
  }
  if (!keepRaw) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  bool keepRaw = false;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--report") return Report();
    if (arg == "--stderr" && i + 1 < argc) {
      std::fprintf(stderr, "%s\n", argv[i + 1]);
      return 3;
    }
    if (arg == "--exit" && i + 1 < argc) {
      exitCode = std::atoi(argv[++i]);
    } else if (arg == "--keep-raw") {
      keepRaw = true;
    } else {
      break;
    }
  }
  return EchoKeys(i < argc ? argv[i] : "", exitCode, keepRaw);
}
