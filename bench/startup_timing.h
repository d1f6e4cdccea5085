#pragma once
// How long a program takes from exec to the last byte of its first screen
// on a pseudo-terminal, and how much memory it has taken by then.
#include "bench/interaction_meter.h"

struct StartupFigures {
  double medianMs = 0;     // over the runs
  long medianPeakKiB = 0;  // VmHWM once the first screen is drawn
};

// Starts the program `runs` times; the first screen is complete when
// settled holds and the program has then been quiet for a while. Throws
// std::runtime_error when it never is.
StartupFigures TimeStartup(const LaunchOptions& options, const Settled& settled, int runs);
