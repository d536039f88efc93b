/*
 * Turns any NumberTable into text as CSV, tab-separated rows or aligned columns. The writers reach
 * the table only through its public methods, ask for cells row by row, and join each row into one
 * string before passing it on. CsvText and AlignedText run the stream writers into a string, so a
 * stream and a string get the same text. CSV and tab-separated output fold both headings into one
 * line, while aligned output gives the second its own line.
 */
#include "tables/NumberTable.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <sstream>

bool NumberTable::HasSubHeadings() const {
  // One non-empty second heading is enough to give the whole table a second heading line.
  for (int column = 0; column < ColumnCount(); ++column)
    if (!SubHeading(column).empty()) return true;
  return false;
}

// The constructor sets its decimals through here too, so a request for 15 is held at 10 and -1 at
// 0.
void NumberTable::SetDecimals(int decimals) { decimals_ = std::clamp(decimals, 0, MostTableDecimals); }

std::string ShortestNumberText(long double value) {
  if (value == 0) value = 0;  // never -0
  char buffer[64];
  // With no format given, to_chars picks the shorter of plain and exponent notation, plain on a
  // tie: 0.001 stays "0.001" but 0.0001 becomes "1e-04". It writes no terminating null, so the
  // length comes from r.ptr.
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
    // A quote inside the field is doubled, so a"b is written as "a""b".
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
  // Counts the bytes that do not continue a character (10xxxxxx in UTF-8). "X ≤ k" has 7 bytes, 3
  // of them for the sign, and counts as 5.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

void WriteCsv(const NumberTable& table, std::ostream& out) {
  const int columns = table.ColumnCount();
  out << Joined(columns, ',', [&](int c) { return CsvField(OneLineHeading(table, c)); });
  // The stream is tested before each row, so a failed one does not cost the computing of the rows
  // that remain.
  for (int row = 0; row < table.RowCount() && out; ++row)
    out << Joined(columns, ',', [&](int c) { return CsvField(table.Cell(row, c)); });
}

std::string CsvText(const NumberTable& table) {
  std::ostringstream text;
  WriteCsv(table, text);
  return text.str();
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
  // Rows come out in the order given, repeats included; a number outside the table is skipped.
  for (const int row : rows)
    if (row >= 0 && row < table.RowCount()) text += Joined(columns, '\t', [&](int c) { return clean(table.Cell(row, c)); });
  return text;
}

void WriteAligned(const NumberTable& table, std::ostream& out) {
  const int columns = table.ColumnCount();
  const bool sub = table.HasSubHeadings();
  const auto headingLine = [&](bool second) {
    std::vector<std::string> line;
    for (int c = 0; c < columns; ++c) line.push_back(second ? table.SubHeading(c) : table.Heading(c));
    return line;
  };
  const auto rowLine = [&](int row) {
    std::vector<std::string> line;
    for (int c = 0; c < columns; ++c) line.push_back(table.Cell(row, c));
    return line;
  };
  std::vector<std::size_t> widths(static_cast<std::size_t>(columns), 0);
  const auto measure = [&](const std::vector<std::string>& line) {
    for (int c = 0; c < columns; ++c) widths[c] = std::max(widths[c], Columns(line[c]));
  };
  measure(headingLine(false));
  if (sub) measure(headingLine(true));
  // Every cell is made here before anything is written, because a late row may widen a column. The
  // pass that writes asks for them all again; a DistributionTable of up to 4096 rows then finds
  // them in its cache.
  for (int row = 0; row < table.RowCount(); ++row) measure(rowLine(row));

  // Takes only lines that were measured above. The padding is an unsigned difference, so a cell
  // must give the same text on both passes, or it could be wider than its column and the
  // difference would wrap.
  const auto write = [&](const std::vector<std::string>& cells) {
    std::string line;
    for (int c = 0; c < columns; ++c) {
      if (c > 0) line += "  ";
      // The first column (k, x, ν, z) on the left, the numbers on the right.
      const std::size_t pad = widths[c] - Columns(cells[c]);
      if (c == 0) line += cells[c] + std::string(pad, ' ');
      else line += std::string(pad, ' ') + cells[c];
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << '\n';
  };
  out << table.Title() << '\n';
  if (!table.Explanation().empty()) out << table.Explanation() << '\n';
  out << '\n';
  write(headingLine(false));
  if (sub) write(headingLine(true));
  // The rule spans the columns and the two spaces between neighbours: widths 4, 8 and 8 give 2 * 2
  // + 20 = 24 dashes.
  std::size_t rule = 2 * (widths.size() - 1);
  for (const std::size_t w : widths) rule += w;
  out << std::string(rule, '-') << '\n';
  for (int row = 0; row < table.RowCount() && out; ++row) write(rowLine(row));
}

std::string AlignedText(const NumberTable& table) {
  std::ostringstream text;
  WriteAligned(table, text);
  return text.str();
}
