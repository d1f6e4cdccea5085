#pragma once
// Page files for the viewer's end-to-end tests, built byte by byte as the
// program reads them: records of fifteen lines, each line a length byte and
// 100 bytes of room.
//
//   const std::string pages = PageRecord({"Title", "", "See " + Link("Sources", 2) + "."}) +
//                             PageRecord({"Sources"});
//   dir.Write("KINLORE.DAT", pages);
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Characters shown as part of a link's anchor: each with bit 7 set.
std::string Anchor(std::string_view text);
// A whole link: the anchor, the marker byte 0 and the target page number.
std::string Link(std::string_view anchor, std::uint8_t target);

// The filler in a line's room after its text. Visible when drawn, so a
// viewer that shows bytes beyond a line's length gives itself away.
inline constexpr char kLineFiller = '?';

// One 1515-byte page record: these lines first, the rest empty. Throws
// std::invalid_argument for more than 15 lines or a line over 100 bytes.
std::string PageRecord(std::initializer_list<std::string> lines);
