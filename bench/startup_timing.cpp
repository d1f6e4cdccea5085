#include "bench/startup_timing.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "bench/process_stats.h"

namespace {

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace

StartupFigures TimeStartup(const LaunchOptions& options, const Settled& settled, int runs) {
  std::vector<double> times;
  std::vector<long> peaks;
  for (int run = 0; run < runs; ++run) {
    const auto started = std::chrono::steady_clock::now();
    PtySession session(options);
    const testing::AssertionResult drawn =
        session.WaitUntil([&] { return settled(session.screen()); }, "the first screen of " + options.program);
    if (!drawn) throw std::runtime_error(drawn.message());
    // The quiet spell only tells that nothing more came; the time is that
    // of the last byte that did.
    const testing::AssertionResult quiet = session.WaitForQuiet();
    if (!quiet) throw std::runtime_error(quiet.message());
    times.push_back(std::chrono::duration<double, std::milli>(session.lastOutputAt() - started).count());
    peaks.push_back(PeakResidentKiB(session.pid()).value_or(0));
  }
  return {Median(times), Median(peaks)};
}
