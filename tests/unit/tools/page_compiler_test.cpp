#include "tools/page_compiler.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/unit/tools/page_file_bytes.h"

namespace {

// The bytes of one page line of a compiled file: its length byte, its text,
// and the rest of its 101 bytes.
RawBytes StoredLine(const RawBytes& file, int page, int line) {
  const std::size_t at = LineOffset(page, line);
  return RawBytes(file.begin() + at, file.begin() + at + sizeof(PageLine));
}

RawBytes Padded(const RawBytes& text) {
  RawBytes line(sizeof(PageLine), 0);
  line[0] = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), line.begin() + 1);
  return line;
}

std::string Source(int pages) {
  std::string source;
  for (int p = 1; p <= pages; ++p) source += "@p" + std::to_string(p) + "\n";
  return source;
}

TEST(PageCompiler, CompilesTheSourcesExampleByteByByte) {
  const CompileResult result = CompilePageSet("@p1\nSee [Sources](p7).\n" + Source(7).substr(4));
  ASSERT_TRUE(result.errors.empty()) << result.errors.front().message;
  ASSERT_EQ(result.pageFile.size(), 7 * PageRecordSize);
  const RawBytes expected = {0x0E, 'S', 'e', 'e', ' ', 0xD3, 0xEF, 0xF5, 0xF2, 0xE3, 0xE5, 0xF3, 0x00, 0x07, '.'};
  const RawBytes line = StoredLine(result.pageFile, 1, 1);
  for (std::size_t i = 0; i < line.size(); ++i)
    EXPECT_EQ(line[i], i < expected.size() ? expected[i] : 0) << "offset " << i;
}

struct LineCase {
  const char* name;
  std::string line;  // one page line of the source, on page 1 of pages a, b, c
  RawBytes stored;
};

const LineCase kLines[] = {
    {"plain text", "Plain text.", Plain("Plain text.")},
    {"trailing blanks kept", " two  ", Plain(" two  ")},
    {"link at the start", "[Back](c) to start", Anchor("Back") + LinkTo(3) + Plain(" to start")},
    {"link at the end", "Go [on](b)", Plain("Go ") + Anchor("on") + LinkTo(2)},
    {"empty anchor", "[](b)", LinkTo(2)},
    {"links side by side", "[x](b)[y](c)", Anchor("x") + LinkTo(2) + Anchor("y") + LinkTo(3)},
    {"link to its own page", "[here](a)", Anchor("here") + LinkTo(1)},
    {"brackets and backslash escaped", "a\\[b\\]c\\\\d", Plain("a[b]c\\d")},
    {"escapes inside an anchor", "[\\[x\\]](b)", Anchor("[x]") + LinkTo(2)},
    {"hash at the start escaped", "\\# not a comment", Plain("# not a comment")},
    {"at sign at the start escaped", "\\@ not a page", Plain("@ not a page")},
    {"hash and at sign inside a line", "a # b @ c", Plain("a # b @ c")},
    {"parentheses are text", "(see) [x (y)](b)", Plain("(see) ") + Anchor("x (y)") + LinkTo(2)},
    {"glyphs", "∟↔▲▼⌂", RawBytes{0x1C, 0x1D, 0x1E, 0x1F, 0x7F}},
    {"glyphs as anchor", "[∟⌂](b)", RawBytes{0x9C, 0xFF} + LinkTo(2)},
    {"56 characters fit", std::string(56, 'w'), Plain(std::string(56, 'w'))},
    {"56 characters with a link fit", std::string(50, 'w') + "[links](b)",
     Plain(std::string(50, 'w')) + Anchor("links") + LinkTo(2)},
    {"100 bytes fit",
     std::string(25, '.') +
         [] {
           std::string links;
           for (int i = 0; i < 25; ++i) links += "[x](b)";
           return links;
         }(),
     [] {
       RawBytes bytes = Plain(std::string(25, '.'));
       for (int i = 0; i < 25; ++i) bytes = bytes + Anchor("x") + LinkTo(2);
       return bytes;
     }()},
};

TEST(PageCompiler, StoresEachKindOfLine) {
  for (const LineCase& c : kLines) {
    const CompileResult result = CompilePageSet("@a\n" + c.line + "\n@b\n@c\n");
    ASSERT_TRUE(result.errors.empty()) << c.name << ": " << result.errors.front().message;
    EXPECT_EQ(StoredLine(result.pageFile, 1, 1), Padded(c.stored)) << c.name;
  }
}

TEST(PageCompiler, NumbersPagesInOrderAndFillsMissingLines) {
  const CompileResult result = CompilePageSet(
      "# comments and blank lines may stand before the first page\n"
      "\n"
      "@first\n"
      "one\n"
      "# a comment inside a page is not a line\n"
      "\n"
      "three\n"
      "\n"
      "\n"
      "@second\n"
      "[first](first)\n"
      "@empty\n");
  ASSERT_TRUE(result.errors.empty()) << result.errors.front().message;
  ASSERT_EQ(result.pageFile.size(), 3 * PageRecordSize);
  EXPECT_EQ(StoredLine(result.pageFile, 1, 1), Padded(Plain("one")));
  EXPECT_EQ(StoredLine(result.pageFile, 1, 2), Padded({})) << "an empty line inside a page stays";
  EXPECT_EQ(StoredLine(result.pageFile, 1, 3), Padded(Plain("three")));
  for (int k = 4; k <= PageLineCount; ++k) EXPECT_EQ(StoredLine(result.pageFile, 1, k), Padded({})) << "line " << k;
  EXPECT_EQ(StoredLine(result.pageFile, 2, 1), Padded(Anchor("first") + LinkTo(1)));
  EXPECT_EQ(RawBytes(result.pageFile.begin() + 2 * PageRecordSize, result.pageFile.end()), RawBytes(PageRecordSize, 0));
}

TEST(PageCompiler, AcceptsTheLargestPageSet) {
  std::string source = Source(MaxPages);
  for (int k = 1; k <= PageLineCount; ++k) source += "[first](p1)\n";
  source += "\n\n";  // empty lines after the 15th are dropped, not a 16th line
  const CompileResult result = CompilePageSet(source);
  ASSERT_TRUE(result.errors.empty()) << result.errors.front().message;
  ASSERT_EQ(result.pageFile.size(), MaxPages * PageRecordSize);
  EXPECT_EQ(StoredLine(result.pageFile, MaxPages, PageLineCount), Padded(Anchor("first") + LinkTo(1)));
}

TEST(PageCompiler, ReadsDosLineEndsAndAByteOrderMark) {
  const CompileResult result = CompilePageSet("\xEF\xBB\xBF@a\r\nline\r\n[a](a)\r\n");
  ASSERT_TRUE(result.errors.empty()) << result.errors.front().message;
  EXPECT_EQ(StoredLine(result.pageFile, 1, 1), Padded(Plain("line")));
  EXPECT_EQ(StoredLine(result.pageFile, 1, 2), Padded(Anchor("a") + LinkTo(1)));
}

struct ErrorCase {
  const char* name;
  std::string source;
  std::vector<std::string> errors;  // "line:column: message", in order
};

std::string Located(const SourceError& e) {
  return std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + e.message;
}

std::string NumberedLines(int count) {
  std::string lines;
  for (int k = 1; k <= count; ++k) lines += std::to_string(k) + "\n";
  return lines;
}

const ErrorCase kErrors[] = {
    {"unknown page", "@contents\nSee [Sources](sorces).\n@sources\n", {"2:15: unknown page \"sorces\""}},
    {"names are case-sensitive", "@Home\n[x](home)\n", {"2:5: unknown page \"home\""}},
    {"a 16th line", "@a\n" + NumberedLines(16) + "\n@b\n", {"17:1: page \"a\" has more than 15 lines"}},
    {"line too wide", "@a\n" + std::string(57, 'w') + "\n", {"2:57: line shows 57 characters, more than 56"}},
    {"anchor makes it too wide",
     "@a\n" + std::string(55, 'w') + "[ab](a)\n",
     {"2:58: line shows 57 characters, more than 56"}},
    {"line too long",
     "@a\n" +
         [] {
           std::string links;
           for (int i = 0; i < 33; ++i) links += "[x](a)";
           return links + "12";
         }() +
         "\n",
     {"2:200: line stores 101 bytes, more than 100 (each link takes 2 more)"}},
    {"accented letter", "@a\ncaf\u00e9\n", {"2:4: character U+00E9 cannot be stored in a page"}},
    {"tab", "@a\nx\ty\n", {"2:2: character U+0009 cannot be stored in a page"}},
    {"glyph a page cannot show", "@a\n\u263A\n", {"2:1: character U+263A cannot be stored in a page"}},
    {"invalid UTF-8", "@a\nab\xC3(\n", {"2:3: invalid UTF-8 byte 0xC3"}},
    {"unclosed link", "@a\nsee [this\n", {"2:5: unclosed link: \"[\" without \"](page)\""}},
    {"unclosed target", "@a\nsee [this](a\n", {"2:5: unclosed link: \"(\" without \")\""}},
    {"link text without target", "@a\n[this] page\n", {"2:7: a link's text must be followed by \"(page)\""}},
    {"link without a page name", "@a\n[this]()\n", {"2:8: link without a page name"}},
    {"bad name in a link", "@a\n[this](a b)\n", {"2:8: bad page name \"a b\" (letters, digits, - and _)"}},
    {"bracket inside a link", "@a\n[a[b](a)\n", {"2:3: \"[\" inside a link's text (write \\[ for the character)"}},
    {"bracket outside a link", "@a\nx]y\n", {"2:2: \"]\" outside a link (write \\] for the character)"}},
    {"unknown escape", "@a\nx\\ny\n", {"2:2: unknown escape \\n (a backslash may stand only before [, ], \\, # or @)"}},
    {"backslash at the end", "@a\nx\\\n", {"2:2: a backslash must be followed by [, ], \\, # or @"}},
    {"two pages of one name", "@a\n\n@b\n@a\n", {"4:2: page \"a\" is already defined on line 1"}},
    {"bad page name", "@my page\n", {"1:2: bad page name \"my page\" (letters, digits, - and _)"}},
    {"page without a name", "@\n", {"1:1: page without a name"}},
    {"text before the first page",
     "# fine\n\nhello\n@a\n",
     {"3:1: text before the first page (a page starts with a line @name)"}},
    {"no pages", "# only a comment\n", {"1:1: no pages (a page starts with a line @name)"}},
    {"empty source", "", {"1:1: no pages (a page starts with a line @name)"}},
    {"more than 255 pages", Source(MaxPages + 1), {"256:1: more than 255 pages"}},
    {"every error of a file, in order",
     "intro\n@a\n[x](nowhere) caf\u00e9\n@a\n[y\n",
     {"1:1: text before the first page (a page starts with a line @name)", "3:5: unknown page \"nowhere\"",
      "3:17: character U+00E9 cannot be stored in a page", "4:2: page \"a\" is already defined on line 2",
      "5:1: unclosed link: \"[\" without \"](page)\""}},
};

TEST(PageCompiler, ReportsEachErrorWithLineAndColumnAndWritesNothing) {
  for (const ErrorCase& c : kErrors) {
    const CompileResult result = CompilePageSet(c.source);
    std::vector<std::string> errors;
    for (const SourceError& e : result.errors) errors.push_back(Located(e));
    EXPECT_EQ(errors, c.errors) << c.name;
    EXPECT_TRUE(result.pageFile.empty()) << c.name;
  }
}

TEST(PageCompiler, ErrorsNameTheSourceFile) {
  EXPECT_EQ(FormatSourceError("guide.txt", {12, 7, "unknown page \"sorces\""}),
            "guide.txt:12:7: unknown page \"sorces\"");
}

}  // namespace
