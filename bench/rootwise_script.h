#pragma once
// The fixed road through Rootwise that the benchmark measures, from the
// first menu to a line typed on the registration screen.
#include <vector>

#include "bench/bench_setup.h"
#include "bench/interaction_meter.h"

// The names of the interactions that targets and peers are set beside.
inline constexpr const char* kTabToAnotherLine = "Tab to a link on another line";
inline constexpr const char* kEnterToNewPage = "Enter to a new page";
inline constexpr const char* kPgUpBack = "PgUp back a page";

// Runs Rootwise on an 80x25 pseudo-terminal in a fresh directory with
// copies of the page sets. Throws std::runtime_error when a screen does
// not come.
std::vector<Interaction> RunRootwiseScript(const BenchSetup& setup);

// Rootwise as the benchmark starts it, in workingDir.
LaunchOptions RootwiseLaunch(const BenchSetup& setup, const std::string& workingDir);
