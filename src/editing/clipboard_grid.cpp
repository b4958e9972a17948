#include "editing/clipboard_grid.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "platform/cp1252.h"
#include "platform/markup.h"

namespace dl {

namespace {

// The character that starts at text[i], moving i past it; U+FFFD for a broken sequence, of
// which one byte is passed over.
char32_t NextCharacter(std::string_view text, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char first = byte(i);
  if (first < 0x80) {
    ++i;
    return first;
  }
  int more = (first >> 5) == 6 ? 1 : (first >> 4) == 14 ? 2 : (first >> 3) == 30 ? 3 : 0;
  if (more == 0 || i + static_cast<size_t>(more) >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t c = first & (0x3F >> more);
  for (int k = 1; k <= more; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<size_t>(more) + 1;
  return c;
}

std::string_view TrimTrailingSpaces(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The name of the tag that starts at html[at] ('<'), lower case, with a leading '/' for a closing
// tag; empty for a comment or a declaration.
std::string TagName(std::string_view html, size_t at) {
  std::string name;
  size_t k = at + 1;
  if (k < html.size() && html[k] == '/') name += html[k++];
  while (k < html.size() && std::isalnum(static_cast<unsigned char>(html[k]))) {
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[k++])));
  }
  return name == "/" ? std::string() : name;
}

// The end of the tag or comment that starts at html[at], one past its '>'.
size_t TagEnd(std::string_view html, size_t at) {
  if (html.compare(at, 4, "<!--") == 0) {
    size_t end = html.find("-->", at + 4);
    return end == std::string_view::npos ? html.size() : end + 3;
  }
  char quote = 0;
  for (size_t k = at + 1; k < html.size(); ++k) {
    char c = html[k];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return k + 1;
    }
  }
  return html.size();
}

// The number of columns a cell's tag spans (its colspan), 1 to 70.
int ColumnSpan(std::string_view tag) {
  std::string lower(tag);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t at = lower.find("colspan");
  if (at == std::string::npos) return 1;
  at += 7;
  while (at < lower.size() &&
         (lower[at] == ' ' || lower[at] == '=' || lower[at] == '"' || lower[at] == '\'')) {
    ++at;
  }
  int span = 0;
  while (at < lower.size() && std::isdigit(static_cast<unsigned char>(lower[at])) && span < 1000) {
    span = span * 10 + (lower[at++] - '0');
  }
  return std::clamp(span, 1, 70);
}

// The character an entity names, starting at html[at] ('&'), and the entity's length; none for
// a '&' that starts no entity this reader knows.
std::optional<std::pair<char32_t, size_t>> Entity(std::string_view html, size_t at) {
  size_t semi = html.find(';', at);
  if (semi == std::string_view::npos || semi - at > 10) return std::nullopt;
  std::string_view name = html.substr(at + 1, semi - at - 1);
  size_t length = semi - at + 1;
  static constexpr std::pair<std::string_view, char32_t> kNamed[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
  for (const auto& [entity, c] : kNamed) {
    if (name == entity) return std::pair{c, length};
  }
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  bool hex = name[1] == 'x' || name[1] == 'X';
  std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) return std::nullopt;
  uint32_t value = 0;
  for (char d : digits) {
    int v = std::isdigit(static_cast<unsigned char>(d)) ? d - '0'
            : hex && std::isxdigit(static_cast<unsigned char>(d))
                ? std::tolower(static_cast<unsigned char>(d)) - 'a' + 10
                : -1;
    if (v < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + static_cast<uint32_t>(v);
    if (value > 0x10FFFF) return std::nullopt;
  }
  return std::pair{static_cast<char32_t>(value), length};
}

bool IsHtmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// A cell's text as a browser shows it: runs of white space one space, none at either end.
std::string CollapseSpaces(const std::string& text) {
  std::string out;
  bool pending = false;
  for (char c : text) {
    if (IsHtmlSpace(c)) {
      pending = !out.empty();
      continue;
    }
    if (pending) out += ' ';
    pending = false;
    out += c;
  }
  return out;
}

}  // namespace

std::string GridAsTabText(const TextGrid& grid) {
  std::string out;
  for (const auto& row : grid) {
    for (size_t j = 0; j < row.size(); ++j) {
      if (j > 0) out += '\t';
      const std::string& cell = row[j];
      // A text that starts with a quote would read back as a quoted field, so it is quoted
      // itself, its quotes doubled.
      if (!cell.empty() && cell.front() == '"') {
        out += '"';
        for (char c : cell) out += c == '"' ? std::string("\"\"") : std::string(1, c);
        out += '"';
      } else {
        out += cell;
      }
    }
    out += '\n';
  }
  return out;
}

std::string GridAsHtml(const TextGrid& grid) {
  std::string out = "<html><head><meta charset=\"utf-8\"></head><body><table>";
  for (const auto& row : grid) {
    out += "<tr>";
    for (const std::string& cell : row) {
      out += "<td>";
      out += EscapeMarkup(cell);
      out += "</td>";
    }
    out += "</tr>";
  }
  out += "</table></body></html>";
  return out;
}

TextGrid ParseTabText(std::string_view text) {
  TextGrid grid;
  std::vector<std::string> row;
  std::string field;
  size_t i = 0;
  bool rowOpen = false;
  while (i < text.size()) {
    rowOpen = true;
    if (text[i] == '"' && field.empty()) {
      // A quoted field runs to the quote that no second quote follows.
      ++i;
      while (i < text.size()) {
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += text[i++];
      }
      continue;
    }
    char c = text[i];
    if (c == '\t') {
      row.push_back(std::move(field));
      field.clear();
      ++i;
    } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      row.push_back(std::move(field));
      field.clear();
      grid.push_back(std::move(row));
      row.clear();
      rowOpen = false;
      i += c == '\r' ? 2 : 1;
    } else {
      field += c;
      ++i;
    }
  }
  if (rowOpen) {
    row.push_back(std::move(field));
    grid.push_back(std::move(row));
  }
  return grid;
}

std::optional<TextGrid> ParseHtmlTable(std::string_view html) {
  size_t at = 0;
  // The first table's opening tag.
  for (;; ++at) {
    at = html.find('<', at);
    if (at == std::string_view::npos) return std::nullopt;
    if (TagName(html, at) == "table") break;
  }
  at = TagEnd(html, at);
  TextGrid grid;
  std::string cell;
  bool inRow = false, inCell = false;
  int nested = 0, span = 1;
  auto endCell = [&] {
    if (!inCell) return;
    grid.back().push_back(CollapseSpaces(cell));
    for (int k = 1; k < span; ++k) grid.back().emplace_back();
    cell.clear();
    inCell = false;
    span = 1;
  };
  auto endRow = [&] {
    endCell();
    inRow = false;
  };
  while (at < html.size()) {
    char c = html[at];
    if (c == '<') {
      size_t end = TagEnd(html, at);
      std::string name = TagName(html, at);
      std::string_view tag = html.substr(at, end - at);
      at = end;
      if (name == "table") {
        ++nested;
      } else if (name == "/table") {
        if (nested == 0) break;
        --nested;
      } else if (nested > 0) {
        // A table inside a cell gives its texts to that cell.
        if (name == "td" || name == "th" || name == "br") cell += ' ';
      } else if (name == "tr") {
        endRow();
        grid.emplace_back();
        inRow = true;
      } else if (name == "/tr") {
        endRow();
      } else if (name == "td" || name == "th") {
        endCell();
        if (!inRow) {
          grid.emplace_back();
          inRow = true;
        }
        // A cell spanning several columns leaves the ones after it empty.
        span = ColumnSpan(tag);
        inCell = true;
      } else if (name == "/td" || name == "/th") {
        endCell();
      } else if (name == "br" || name == "p" || name == "/p" || name == "div" || name == "/div") {
        if (inCell) cell += ' ';
      } else if (name == "style" || name == "script") {
        size_t close = html.find("</", at);
        at = close == std::string_view::npos ? html.size() : close;
      }
      continue;
    }
    if (c == '&') {
      if (auto entity = Entity(html, at)) {
        if (inCell) AppendUtf8(cell, entity->first);
        at += entity->second;
        continue;
      }
    }
    if (inCell) cell += c;
    ++at;
  }
  endRow();
  // Rows without cells (a header or footer group's own tags) carry nothing.
  std::erase_if(grid, [](const std::vector<std::string>& r) { return r.empty(); });
  return grid;
}

TextGrid ClipboardGrid(std::string_view html, std::string_view plainText) {
  if (auto table = ParseHtmlTable(html); table && !table->empty()) return *table;
  return ParseTabText(plainText);
}

std::string Cp1252AsUtf8(std::string_view bytes) {
  std::string out;
  for (char b : bytes) {
    char32_t c = Cp1252ToUnicode(static_cast<unsigned char>(b));
    AppendUtf8(out, c < 32 ? U' ' : c);
  }
  return out;
}

CellBytes Utf8AsCellBytes(std::string_view text, int limit) {
  CellBytes result;
  size_t i = 0;
  while (i < text.size()) {
    char32_t c = NextCharacter(text, i);
    int byte = UnicodeToCp1252(c);
    // The characters a key can type into the program, and no others.
    if (!((byte >= 32 && byte <= 126) || (byte >= 160 && byte <= 255))) {
      result.shortened = true;
      continue;
    }
    result.bytes += static_cast<char>(byte);
  }
  std::string_view kept = TrimTrailingSpaces(result.bytes);
  if (kept.size() > static_cast<size_t>(limit)) {
    result.shortened = true;
    kept = TrimTrailingSpaces(kept.substr(0, static_cast<size_t>(limit)));
  }
  result.bytes = std::string(kept);
  return result;
}

}  // namespace dl
