#include "tables/NumberTable.h"

#include <algorithm>
#include <charconv>

bool NumberTable::HasSubHeadings() const {
  for (int column = 0; column < ColumnCount(); ++column)
    if (!SubHeading(column).empty()) return true;
  return false;
}

void NumberTable::SetDecimals(int decimals) { decimals_ = std::clamp(decimals, 0, MostTableDecimals); }

std::string ShortestNumberText(long double value) {
  if (value == 0) value = 0;  // never -0
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

std::string OneLineHeading(const NumberTable& table, int column) {
  const std::string sub = table.SubHeading(column);
  return sub.empty() ? table.Heading(column) : table.Heading(column) + " (" + sub + ")";
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

namespace {

template <class Cell>
std::string Joined(int columns, char separator, Cell&& cell) {
  std::string line;
  for (int column = 0; column < columns; ++column) {
    if (column > 0) line += separator;
    line += cell(column);
  }
  return line + '\n';
}

// The width of a UTF-8 text on a terminal: its characters (each combining
// subscript or superscript counts as one).
std::size_t Columns(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::string CsvText(const NumberTable& table) {
  const int columns = table.ColumnCount();
  std::string text = Joined(columns, ',', [&](int c) { return CsvField(OneLineHeading(table, c)); });
  for (int row = 0; row < table.RowCount(); ++row)
    text += Joined(columns, ',', [&](int c) { return CsvField(table.Cell(row, c)); });
  return text;
}

std::string TabSeparatedText(const NumberTable& table, const std::vector<int>& rows) {
  const int columns = table.ColumnCount();
  // A tab or a line break inside a field would break the grid; none of our
  // texts has one, but a heading is written by people.
  const auto clean = [](std::string text) {
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
  };
  std::string text = Joined(columns, '\t', [&](int c) { return clean(OneLineHeading(table, c)); });
  for (const int row : rows)
    if (row >= 0 && row < table.RowCount()) text += Joined(columns, '\t', [&](int c) { return clean(table.Cell(row, c)); });
  return text;
}

std::string AlignedText(const NumberTable& table) {
  const int columns = table.ColumnCount();
  const bool sub = table.HasSubHeadings();
  std::vector<std::vector<std::string>> lines;
  lines.emplace_back();
  for (int c = 0; c < columns; ++c) lines.back().push_back(table.Heading(c));
  if (sub) {
    lines.emplace_back();
    for (int c = 0; c < columns; ++c) lines.back().push_back(table.SubHeading(c));
  }
  const std::size_t headingLines = lines.size();
  for (int row = 0; row < table.RowCount(); ++row) {
    lines.emplace_back();
    for (int c = 0; c < columns; ++c) lines.back().push_back(table.Cell(row, c));
  }
  std::vector<std::size_t> widths(static_cast<std::size_t>(columns), 0);
  for (const auto& line : lines)
    for (int c = 0; c < columns; ++c) widths[c] = std::max(widths[c], Columns(line[c]));

  std::string text = table.Title() + '\n';
  if (!table.Explanation().empty()) text += table.Explanation() + '\n';
  text += '\n';
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line;
    for (int c = 0; c < columns; ++c) {
      if (c > 0) line += "  ";
      // The first column (k, x, ν, z) on the left, the numbers on the right.
      const std::size_t pad = widths[c] - Columns(lines[i][c]);
      if (c == 0) line += lines[i][c] + std::string(pad, ' ');
      else line += std::string(pad, ' ') + lines[i][c];
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + '\n';
    if (i + 1 == headingLines) {
      std::size_t rule = 0;
      for (const std::size_t w : widths) rule += w;
      text += std::string(rule + 2 * (widths.size() - 1), '-') + '\n';
    }
  }
  return text;
}
