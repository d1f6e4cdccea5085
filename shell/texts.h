#pragma once
// The program's built-in texts, kept in one place: they speak for the
// Rootwise project and name no private person or address.
#include <string_view>

namespace texts {

// Main menu, after "Program written by " and after "with the help of
// hypertext code by ". Each row stays within 79 columns, so that writing
// it never wraps and the prompt stays on row 22.
inline constexpr std::string_view AuthorCredit = "the Rootwise project, for family historians";
inline constexpr std::string_view HypertextCredit = "the Crosslink viewer's authors";

}  // namespace texts
