// Feeds arbitrary bytes to the readers of what other programs put on the clipboard, as HTML and
// as tab-separated text: nothing may crash, every pasted text must become at most the field's
// characters that typing could give, and a grid of such texts written out for the clipboard must
// read back as the same grid in both forms (in HTML but for runs of spaces, which HTML shows as
// one).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editing/clipboard_grid.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The grid's texts as the worksheet would hold them, then as the clipboard would carry them.
dl::TextGrid AsCells(const dl::TextGrid& grid) {
  dl::TextGrid cells;
  for (const auto& row : grid) {
    auto& out = cells.emplace_back();
    for (const std::string& text : row) {
      dl::CellBytes cell = dl::Utf8AsCellBytes(text, 11);
      Check(cell.bytes.size() <= 11);
      Check(cell.bytes.empty() || cell.bytes.back() != ' ');
      for (char c : cell.bytes) {
        auto b = static_cast<unsigned char>(c);
        Check((b >= 32 && b <= 126) || b >= 160);
      }
      // A copy gives nothing for a cell that starts with a space.
      out.push_back(cell.bytes.starts_with(' ') ? std::string() : dl::Cp1252AsUtf8(cell.bytes));
    }
  }
  return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  dl::TextGrid fromText = dl::ParseTabText(input);
  std::optional<dl::TextGrid> fromHtml = dl::ParseHtmlTable(input);
  for (const dl::TextGrid* grid : {&fromText, fromHtml ? &*fromHtml : nullptr}) {
    if (!grid) continue;
    dl::TextGrid cells = AsCells(*grid);
    // Rows without cells cannot be written as text; the block buffer never has them.
    bool rowless = false, spaceRuns = false;
    for (const auto& row : cells) {
      rowless = rowless || row.empty();
      for (const std::string& text : row) spaceRuns = spaceRuns || text.find("  ") != text.npos;
    }
    if (rowless) continue;
    Check(dl::ParseTabText(dl::GridAsTabText(cells)) == cells);
    // HTML shows a run of spaces as one, whoever reads it.
    if (!spaceRuns) Check(dl::ParseHtmlTable(dl::GridAsHtml(cells)) == cells);
  }
  return 0;
}
