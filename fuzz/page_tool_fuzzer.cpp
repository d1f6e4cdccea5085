// Any bytes as a page file for `dump` and `check`, through the tool's library.
#include "fuzz/page_tool_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckDumpAndCheck({data, size});
  return 0;
}
