#include "shell/shell_state.h"

std::uint8_t MenuSelection = '0';
ShortString<12> PageFileName;
ShortString<10> Today;
