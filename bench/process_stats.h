#pragma once
// Figures the kernel keeps for a running process, from /proc.
#include <sys/types.h>

#include <optional>

// Write calls the process has made so far (syscw): more than one for one
// key means its output was split into several flushes.
std::optional<long> WriteCalls(pid_t pid);

// The peak resident set so far (VmHWM), in KiB.
std::optional<long> PeakResidentKiB(pid_t pid);
