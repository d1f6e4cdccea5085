#pragma once
// What `build`, `dump` and `check` promise about each other, checked on
// whatever page file or source a fuzzer made.
#include <cstdint>
#include <span>

// A page file that dump describes without a note builds back byte for
// byte; one that check passes builds back with the same text on every
// line (bytes past a line's end, which nothing reads, aside).
void CheckDumpAndCheck(std::span<const std::uint8_t> file);
