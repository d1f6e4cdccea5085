#pragma once
// The benchmark's tables and its verdict on each target, as plain text.
#include <cstdio>
#include <vector>

#include "bench/peer_scripts.h"
#include "bench/startup_timing.h"

struct BenchResults {
  std::vector<Interaction> road;
  std::vector<PeerInteraction> peers;
  StartupFigures rootwiseStartup;
  StartupFigures lessStartup;
  int startupRuns = 0;
};

// The targets the output is held to.
inline constexpr double kMaxBytesPerMinimum = 1.2;
inline constexpr double kMaxPageChangeBytesPerCell = 1.3;

void PrintReport(const BenchResults& results, std::FILE* out);
