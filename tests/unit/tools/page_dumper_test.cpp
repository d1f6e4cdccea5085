#include "tools/page_dumper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/unit/tools/page_file_bytes.h"
#include "tools/page_compiler.h"

namespace {

// dump, then build: the same bytes, with nothing to note on the way.
void ExpectRoundTrip(const RawBytes& file, const std::string& what) {
  const DumpResult dumped = DumpPageFile(file);
  EXPECT_TRUE(dumped.notes.empty()) << what << ": " << dumped.notes.front();
  const CompileResult built = CompilePageSet(dumped.source);
  ASSERT_TRUE(built.errors.empty()) << what << ": " << built.errors.front().line << ":" << built.errors.front().column
                                    << ": " << built.errors.front().message << "\n"
                                    << dumped.source;
  EXPECT_TRUE(built.pageFile == file) << what << "\n" << dumped.source;
}

RawBytes Repeated(const RawBytes& piece, int times) {
  RawBytes bytes;
  for (int i = 0; i < times; ++i) bytes = bytes + piece;
  return bytes;
}

TEST(PageDumper, WritesSourceThatReadsLikeThePages) {
  const RawBytes file = PageFileOf({
      {Plain("See ") + Anchor("Sources") + LinkTo(2) + Plain("."), Plain("# not a comment"), {}, Plain("[x] ")},
      {LinkTo(1) + Plain("x")},
      {},
  });
  const DumpResult dumped = DumpPageFile(file);
  EXPECT_TRUE(dumped.notes.empty());
  EXPECT_EQ(dumped.source,
            "@page-1\n"
            "See [Sources](page-2).\n"
            "\\# not a comment\n"
            "\n"
            "\\[x\\] \n"
            "\n"
            "@page-2\n"
            "[](page-1)x\n"
            "\n"
            "@page-3\n");
}

struct RoundTripCase {
  const char* name;
  std::vector<PageLines> pages;
};

const RoundTripCase kWellFormed[] = {
    {"links mid-line",
     {{Plain("See ") + Anchor("Sources") + LinkTo(2) + Plain(" and ") + Anchor("more") + LinkTo(2) + Plain(".")},
      {Plain("Back to ") + Anchor("start") + LinkTo(1)}}},
    {"empty anchors and adjacent links",
     {{LinkTo(1), Plain("x") + LinkTo(2) + Plain("y"), Anchor("a") + LinkTo(1) + Anchor("b") + LinkTo(2) + LinkTo(1)},
      {}}},
    {"escapes",
     {{Plain("# hash"), Plain("@ at"), Plain("a[b]c\\d ]"), Plain("\\ first"), Anchor("[#@\\]") + LinkTo(1),
       Plain("mid # and @")}}},
    {"glyphs",
     {{RawBytes{0x1C, 0x1D, 0x1E, 0x1F, 0x7F}, RawBytes{0x9C, 0x9D, 0x9E, 0x9F, 0xFF} + LinkTo(1),
       Plain(" ~") + RawBytes{0xA0, 0xFE} + LinkTo(1)}}},
    {"15 full lines",
     {PageLines(PageLineCount, Plain(std::string(34, 'f')) + Repeated(Anchor("k") + LinkTo(2), 22)), {}}},
    {"lines of blanks and empty lines between", {{{}, Plain("   "), {}, Plain("after two empty lines"), Plain(" ")}}},
    {"empty pages", {{}, {}, {Plain("only page 3 has text")}, {}}},
    {"a link to page 255",
     [] {
       std::vector<PageLines> pages(MaxPages);
       pages[0] = {Anchor("last") + LinkTo(255)};
       pages[254] = {Anchor("first") + LinkTo(1)};
       return pages;
     }()},
};

TEST(PageDumper, BuildGivesTheSameBytesBackForWellFormedFiles) {
  for (const RoundTripCase& c : kWellFormed) ExpectRoundTrip(PageFileOf(c.pages), c.name);
}

struct DamageCase {
  const char* name;
  RawBytes file;
  std::string source;  // what can be shown
  std::vector<std::string> notes;
};

RawBytes WithByte(RawBytes file, std::size_t offset, std::uint8_t value) {
  file[offset] = value;
  return file;
}

const DamageCase kDamaged[] = {
    {"length above 100",
     WithByte(PageFileOf({{Plain(std::string(50, 'a') + std::string(50, ' '))}}), LineOffset(1, 1), 120),
     "@page-1\n" + std::string(50, 'a') + std::string(50, ' ') + "\n",
     {"page 1 line 1: length 120 is above 100; only the stored bytes are shown",
      "page 1 line 1: shows 100 characters, more than 56: build refuses the line until it is shortened"}},
    {"bytes after the line's end",
     WithByte(PageFileOf({{Plain("ok")}}), LineOffset(1, 1) + 4, 'Z'),
     "@page-1\nok\n",
     {"page 1 line 1: bytes stored after the line's end are left out"}},
    {"hidden byte",
     PageFileOf({{Plain("a") + RawBytes{0x05, 'b'} + Plain("c")}}),
     "@page-1\nac\n",
     {"page 1 line 1 position 2: hidden byte 0x05 and the byte after it are left out"}},
    {"marker without target",
     PageFileOf({{Plain("a") + Anchor("go") + RawBytes{LinkMarker}}}),
     "@page-1\nago\n",
     {"page 1 line 1 position 4: link marker without a target byte; its text is shown as plain text"}},
    {"target 0",
     PageFileOf({{Anchor("x") + LinkTo(0) + Plain("y")}}),
     "@page-1\nxy\n",
     {"page 1 line 1 position 2: link to page 0, which is not in the file; its text is shown as plain text"}},
    {"target beyond the last page",
     PageFileOf({{Anchor("[3]") + LinkTo(3)}, {}}),
     "@page-1\n\\[3\\]\n\n@page-2\n",
     {"page 1 line 1 position 4: link to page 3, which is not in the file; its text is shown as plain text"}},
    {"link colour without a link",
     PageFileOf({{Plain("a") + Anchor("#c") + Plain("d")}, {Anchor("#")}}),
     "@page-1\na#cd\n\n@page-2\n\\#\n",
     {"page 1 line 1 position 2: text in the link colour without a link marker is shown as plain text",
      "page 2 line 1 position 1: text in the link colour without a link marker is shown as plain text"}},
    {"line too wide for the source",
     PageFileOf({{Plain(std::string(60, 'w'))}}),
     "@page-1\n" + std::string(60, 'w') + "\n",
     {"page 1 line 1: shows 60 characters, more than 56: build refuses the line until it is shortened"}},
    {"partial page at the end",
     PageFileOf({{Plain("one")}}) + RawBytes(100, 'x'),
     "@page-1\none\n",
     {"the last 100 bytes make no whole page and are left out"}},
    {"no pages", {}, "", {"no pages"}},
    {"only a partial page",
     RawBytes(1514, ' '),
     "",
     {"no pages", "the last 1514 bytes make no whole page and are left out"}},
};

TEST(PageDumper, ShowsWhatItCanOfDamagedFilesAndSaysWhatNot) {
  for (const DamageCase& c : kDamaged) {
    const DumpResult dumped = DumpPageFile(c.file);
    EXPECT_EQ(dumped.source, c.source) << c.name;
    EXPECT_EQ(dumped.notes, c.notes) << c.name;
  }
}

TEST(PageDumper, LeavesOutPagesNoPageNumberReaches) {
  RawBytes file = PageFileOf(std::vector<PageLines>(MaxPages + 2, PageLines{Plain("same")}));
  const DumpResult dumped = DumpPageFile(file);
  file.resize(MaxPages * PageRecordSize);
  EXPECT_EQ(dumped.source, DumpPageFile(file).source);
  EXPECT_EQ(dumped.notes, std::vector<std::string>{"257 pages: pages after 255 can never be shown and are left out"});
}

// The page sets the build compiles from pages/: dumped and built again, the
// same bytes.
TEST(PageDumper, RoundTripsTheShippedPageSets) {
  for (const char* name : {"KINLORE.DAT", "INFO.DAT"}) {
    std::ifstream in(std::string(ROOTWISE_SHIPPED_DIR) + "/" + name, std::ios::binary);
    ASSERT_TRUE(in) << name << " was not built";
    const RawBytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(file.empty()) << name;
    ExpectRoundTrip(file, name);
  }
}

}  // namespace
