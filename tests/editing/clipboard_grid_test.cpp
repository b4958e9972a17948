/*
 * Checks the conversions between clipboard data and grids of cell texts, mostly as tables of input
 * and expected result. Incoming tab text or HTML becomes a TextGrid, with ClipboardGrid choosing
 * between the two, and Utf8AsCellBytes then turns one text into the single-byte characters of a
 * cell. The way out runs through Cp1252AsUtf8 and the two writers, whose output the parsers must
 * read back unchanged. The cases share no state.
 */
#include "editing/clipboard_grid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace dl {
namespace {

struct TabCase {
  const char* name;
  std::string text;
  TextGrid grid;
};

// A line end closes a row and does not open another, so "a\tb\nc\td\n" gives two rows. An empty
// line in between still counts as a row, while empty text gives no rows. Rows keep their own
// lengths and are not filled up.
TEST(ClipboardGrid, TabTextReadsAsSpreadsheetsWriteIt) {
  const TabCase cases[] = {
      {"LF rows", "a\tb\nc\td\n", {{"a", "b"}, {"c", "d"}}},
      {"CRLF rows", "a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
      {"no last line end", "a\tb\nc", {{"a", "b"}, {"c"}}},
      {"empty cells keep their places", "\tx\t\n", {{"", "x", ""}}},
      {"an empty line is a row of one empty cell", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
      {"quoted tab, line break and quote",
       "\"a\tb\"\t\"c\nd\"\t\"say \"\"hi\"\"\"\n",
       {{"a\tb", "c\nd", "say \"hi\""}}},
      {"a quote inside a field is a character", "5\" nail\tx\n", {{"5\" nail", "x"}}},
      {"a lone CR is a character", "a\rb\n", {{"a\rb"}}},
      {"an unclosed quote runs to the end", "\"a\tb\n", {{"a\tb\n"}}},
      {"nothing", "", {}},
  };
  for (const TabCase& c : cases) {
    EXPECT_EQ(ParseTabText(c.text), c.grid) << c.name;
  }
}

struct HtmlCase {
  const char* name;
  std::string html;
  // Holds nullopt when the text has no table, so that a missing table differs from an empty grid.
  std::optional<TextGrid> grid;
};

// A span of 3 yields its text and two empty cells, which puts the next cell at index 3 and keeps
// later columns in line. Missing end tags, even that of the table, do not lose cells.
TEST(ClipboardGrid, HtmlTablesReadAsTheirCells) {
  const HtmlCase cases[] = {
      {"plain", "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>",
       TextGrid{{"a", "b"}, {"c", "d"}}},
      {"head, style and upper-case tags",
       "<html><head><style>td { color: red }</style></head><BODY><TABLE border=1><TBODY>"
       "<TR><TH>x</TH><TD class=\"a>b\">y</TD></TR></TBODY></TABLE>",
       TextGrid{{"x", "y"}}},
      {"entities", "<table><tr><td>a&amp;b &lt;c&gt; &quot;d&quot; &#233;&#xE9;&nbsp;e</td></tr>",
       TextGrid{{"a&b <c> \"d\" \xC3\xA9\xC3\xA9\xC2\xA0"
                 "e"}}},
      {"an unknown entity stays text", "<table><tr><td>&bogus; &</td></tr></table>",
       TextGrid{{"&bogus; &"}}},
      {"markup inside cells and spaces collapsed",
       "<table><tr><td>\n  <font face=x><b>Early</b>\n shift</font> </td><td>a<br>b</td></tr>",
       TextGrid{{"Early shift", "a b"}}},
      {"cells and rows without their end tags", "<table><tr><td>a<td>b<tr><td>c</table>",
       TextGrid{{"a", "b"}, {"c"}}},
      {"a spanned cell leaves empty columns after it",
       "<table><tr><td colspan=\"3\">wide</td><td>z</td></tr></table>",
       TextGrid{{"wide", "", "", "z"}}},
      {"comments are no cells", "<table><!-- <tr><td>no</td></tr> --><tr><td>yes</td></tr>",
       TextGrid{{"yes"}}},
      {"only the first table", "<table><tr><td>1</td></tr></table><table><tr><td>2</td></tr>",
       TextGrid{{"1"}}},
      {"a nested table's text joins its cell",
       "<table><tr><td>a<table><tr><td>b</td></tr></table></td><td>c</td></tr></table>",
       TextGrid{{"a b", "c"}}},
      {"no table", "<p>just text</p>", std::nullopt},
  };
  for (const HtmlCase& c : cases) {
    EXPECT_EQ(ParseHtmlTable(c.html), c.grid) << c.name;
  }
}

TEST(ClipboardGrid, WhatGoesOutReadsBackAsItWas) {
  const TextGrid grids[] = {
      {{"D", "N<1", "a&b"}, {"", "\"q\"", "caf\xC3\xA9"}},
      {{"'x'", "1 > 0", "\"lead"}, {"x", "", ""}},
      {{""}},
  };
  for (const TextGrid& g : grids) {
    // A field that starts with a quote would be read as a quoted one, so the writer has to quote
    // "q" and "lead itself. The grid of one empty cell goes out as a bare line end, because empty
    // text would come back with no rows.
    EXPECT_EQ(ParseTabText(GridAsTabText(g)), g);
    EXPECT_EQ(ParseHtmlTable(GridAsHtml(g)), g);
  }
  EXPECT_EQ(GridAsTabText({{"a", "b"}, {"c", ""}}), "a\tb\nc\t\n");
  EXPECT_EQ(GridAsHtml({{"<&>"}}),
            "<html><head><meta charset=\"utf-8\"></head><body><table><tr><td>&lt;&amp;&gt;</td>"
            "</tr></table></body></html>");
}

TEST(ClipboardGrid, TheTableComesBeforeThePlainText) {
  EXPECT_EQ(ClipboardGrid("<table><tr><td>h</td></tr></table>", "p\n"), (TextGrid{{"h"}}));
  EXPECT_EQ(ClipboardGrid("<p>no table</p>", "p\tq\n"), (TextGrid{{"p", "q"}}));
  // A table without cells counts as no table here, so the plain text is still used.
  EXPECT_EQ(ClipboardGrid("<table></table>", "p\n"), (TextGrid{{"p"}}));
}

struct CellCase {
  const char* name;
  std::string text;
  // Counts characters after conversion, not UTF-8 bytes: "caf\xC3\xA9" is five bytes long but
  // takes four places.
  int limit;
  std::string bytes;
  // Also true when a character was left out, even if the rest fits; dropped trailing spaces do not
  // set it.
  bool shortened;
};

// The overlong pair C1 A9 would decode to 0x69, a plain "i", and is dropped instead. After a lead
// byte without its continuation, reading goes on at the next character, so the "(" after C3
// survives.
TEST(ClipboardGrid, PastedTextsBecomeTheCharactersTypingGives) {
  const CellCase cases[] = {
      {"fits", "LATE", 11, "LATE", false},
      {"trailing spaces are no text", "D   ", 1, "D", false},
      {"cut to the field", "ABCDEFGHIJKLMN", 11, "ABCDEFGHIJK", true},
      {"cut to a short field", "NIGHT", 1, "N", true},
      {"e acute is one byte", "caf\xC3\xA9", 11, "caf\xE9", false},
      {"no-break space and y diaeresis", "\xC2\xA0\xC3\xBF", 11, "\xA0\xFF", false},
      {"the euro sign cannot be typed", "5\xE2\x82\xAC", 11, "5", true},
      {"nor a character outside the set",
       "a\xE4\xB8\xAD"
       "b",
       11, "ab", true},
      {"nor a tab or control character", "a\tb\x01", 11, "ab", true},
      {"broken UTF-8 is left out", "a\xC3(b\xE2\x82", 11, "a(b", true},
      {"an overlong form is broken", "\xC1\xA9x", 11, "x", true},
      {"empty", "", 11, "", false},
  };
  for (const CellCase& c : cases) {
    CellBytes cell = Utf8AsCellBytes(c.text, c.limit);
    EXPECT_EQ(cell.bytes, c.bytes) << c.name;
    EXPECT_EQ(cell.shortened, c.shortened) << c.name;
  }
}

TEST(ClipboardGrid, CellsGoOutAsUtf8WithoutControlCharacters) {
  // The euro sign goes out from byte 0x80 although pasting refuses it.
  EXPECT_EQ(Cp1252AsUtf8("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
  // Tabs and line breaks turn into spaces, so a cell cannot add a column or row to the text it is
  // copied into.
  EXPECT_EQ(Cp1252AsUtf8("a\tb\nc"), "a b c");
}

}  // namespace
}  // namespace dl
