#pragma once
// Blocks of cells as the texts spreadsheets exchange through the clipboard: tab-separated text
// and an HTML table out, HTML tables and tab-separated text in, and the conversion of their
// UTF-8 texts to the worksheet's Windows-1252 cells.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dl {

// Texts in UTF-8, row after row; rows may differ in length.
using TextGrid = std::vector<std::vector<std::string>>;

// The grid as spreadsheets put it on the clipboard: a tab between cells and LF after every row;
// a text that starts with a double quote is quoted, so that it reads back as it was.
std::string GridAsTabText(const TextGrid& grid);
// The grid as an HTML fragment holding one table, with its characters escaped and UTF-8
// declared; a reader shows a run of spaces in it as one.
std::string GridAsHtml(const TextGrid& grid);
// Tab-separated text as spreadsheets write it: fields in double quotes may hold tabs, line
// breaks and doubled quotes; rows end with LF or CRLF, and a last line end makes no empty row.
TextGrid ParseTabText(std::string_view text);
// The cells of the first table of an HTML text, their markup removed and entities decoded;
// none when the text holds no table.
std::optional<TextGrid> ParseHtmlTable(std::string_view html);
// The grid the clipboard's texts carry: its HTML table when it has one, else its plain text.
TextGrid ClipboardGrid(std::string_view html, std::string_view plainText);

// Windows-1252 bytes as UTF-8; control bytes become spaces, since a tab or line break inside a
// cell would split it in the other program.
std::string Cp1252AsUtf8(std::string_view bytes);

// A pasted text as worksheet bytes.
struct CellBytes {
  std::string bytes;
  // Characters were left out: beyond the length, or without a Windows-1252 byte that typing
  // could give.
  bool shortened = false;
};
// A UTF-8 text as at most limit Windows-1252 bytes, trailing spaces dropped. Characters typing
// cannot give (control characters, those the character set lacks, broken UTF-8) are left out.
CellBytes Utf8AsCellBytes(std::string_view text, int limit);

}  // namespace dl
