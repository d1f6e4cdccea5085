#pragma once
// The guard on the date printed on the registration form.

// Fills Today from the system clock. Returns only when that date is
// ReleaseDate or later; otherwise shows the warning and ends the program.
void CheckClock();

// The clock-not-set screen, a bell, three seconds, then exit code 0.
[[noreturn]] void ShowClockWarning();
