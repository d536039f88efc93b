#pragma once

// A table of numbers as every front end shows it: the tables window's model,
// the command line's text and CSV, and the printed handout all read one of
// these. Cells are made on demand, so a table of a million rows costs only
// the rows looked at. No toolkit: texts are UTF-8 with '.' as the decimal
// point (the window puts in the regional separator).

#include <iosfwd>
#include <string>
#include <vector>

class NumberTable {
 public:
  virtual ~NumberTable() = default;

  // "Binomial Distribution: n = 20, p = 0.3"; "Critical Values of the t Distribution".
  virtual std::string Title() const = 0;
  // One line under the title saying how to read the entries; may be empty.
  virtual std::string Explanation() const { return {}; }

  virtual int ColumnCount() const = 0;
  virtual int RowCount() const = 0;
  // The heading of a column ("P(X ≤ k)", "α = 0.05"), and a second heading
  // row where the table has one ("0.10" two-tailed under "0.05").
  virtual std::string Heading(int column) const = 0;
  virtual std::string SubHeading(int /*column*/) const { return {}; }
  bool HasSubHeadings() const;
  // The text of one cell, in the display rule with the table's decimals.
  virtual std::string Cell(int row, int column) const = 0;
  // A row inside the calculator's range.
  virtual bool Highlighted(int /*row*/) const { return false; }

  // The decimals of the numbers shown (0 to 10).
  int Decimals() const { return decimals_; }
  void SetDecimals(int decimals);

 protected:
  explicit NumberTable(int decimals) { SetDecimals(decimals); }

 private:
  int decimals_ = 7;
};

// The most decimals a table shows.
inline constexpr int MostTableDecimals = 10;

// --- The table as text ----------------------------------------------------------

// A number in its shortest form that reads back as the same extended value
// ("0.3", "1e-12"): how titles write parameters.
std::string ShortestNumberText(long double value);

// A column's heading on one line: the heading, and the second heading in
// brackets after it ("0.05 (two-tailed 0.10)").
std::string OneLineHeading(const NumberTable& table, int column);
// CSV (RFC 4180): the headings on the first line, then one row a line; a
// field with a comma, a quote or a line break is quoted.
std::string CsvText(const NumberTable& table);
// The same written line by line; stops at the first line the stream does not
// take.
void WriteCsv(const NumberTable& table, std::ostream& out);
std::string CsvField(const std::string& text);
// The given rows, tab-separated, under a line of headings: what Copy puts on
// the clipboard.
std::string TabSeparatedText(const NumberTable& table, const std::vector<int>& rows);
// The title, the explanation, a blank line, the headings and the rows in
// right-aligned columns: what the command line prints.
std::string AlignedText(const NumberTable& table);
// The same written line by line (the columns measured first, the rows then
// worked out again); stops at the first line the stream does not take.
void WriteAligned(const NumberTable& table, std::ostream& out);
