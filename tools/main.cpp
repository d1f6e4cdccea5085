// rootwise-pages: builds page files from page-set sources, and dumps and
// checks page files.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tools/commands.h"

namespace {

constexpr std::string_view Usage =
    "usage: rootwise-pages build SOURCE -o FILE.DAT   compile a page-set source into a page file\n"
    "       rootwise-pages dump FILE.DAT              print a page file as page-set source\n"
    "       rootwise-pages check FILE.DAT             report the problems of a page file\n";

int UsageError(const std::string& what) {
  std::fputs(("rootwise-pages: " + what + "\n").c_str(), stderr);
  std::fputs(Usage.data(), stderr);
  return ExitUnusable;
}

// build takes its source and "-o FILE" in either order.
int Build(const std::vector<std::string>& args) {
  std::string source, output;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o") {
      if (i + 1 == args.size()) return UsageError("-o needs a file name");
      if (!output.empty()) return UsageError("build writes one file: -o given twice");
      output = args[++i];
    } else if (source.empty() && !args[i].empty() && args[i][0] != '-') {
      source = args[i];
    } else {
      return UsageError("build: unexpected argument \"" + args[i] + "\"");
    }
  }
  if (source.empty()) return UsageError("build needs a source file");
  if (output.empty()) return UsageError("build needs -o FILE.DAT");
  return RunBuild(source, output);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return UsageError("no command given");
  const std::string& command = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "-h" || command == "--help" || command == "help") {
    std::fputs(Usage.data(), stdout);
    return ExitClean;
  }
  if (command == "build") return Build(rest);
  if (command != "dump" && command != "check") return UsageError("unknown command \"" + command + "\"");
  if (rest.size() != 1) return UsageError(command + " takes one page file");
  return command == "dump" ? RunDump(rest[0]) : RunCheck(rest[0]);
}
