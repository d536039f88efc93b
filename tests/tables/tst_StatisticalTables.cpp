// The statistical tables cell by cell against 60-digit references: each
// entry to 1e-14 relative and its text at 4 and at 10 decimals digit for
// digit; their layout (rows, columns, headings) as handed out.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "tables/StatisticalTables.h"

namespace {

// Fields are cut at plain commas, with no quoting. std::getline yields nothing after a trailing
// comma, so "a,b," would come back as two fields; the check on the last character adds the empty
// third one. An empty line gives no fields.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream stream(line);
  std::string field;
  while (std::getline(stream, field, ',')) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

// The whole text must be consumed: "1.5x" fails the expectation although 1.5 was read.
// std::from_chars ignores the locale, so the reference file needs the point as separator. The
// expectation doesn't stop the test; the caller still gets whatever v holds.
long double Number(const std::string& text) {
  long double v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  EXPECT_TRUE(ec == std::errc() && ptr == text.data() + text.size()) << "not a number: " << text;
  return v;
}

}  // namespace

TEST(StatisticalTables, EveryCellAgainstTheReference) {
  std::ifstream file(STATISTICAL_TABLES_REFERENCE_CSV);
  // The tables by name and α, made once.
  std::map<std::pair<std::string, std::string>, std::unique_ptr<GridTable>> tables;
  // Counts the reference lines per table, so that cells without a reference show up at the end.
  std::map<std::pair<std::string, std::string>, int> cells;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = Split(line);
    // Table, α, row label, column, value, text at 4 decimals, text at 10. It has to be an ASSERT,
    // as the fields are indexed right below.
    ASSERT_EQ(f.size(), 7u) << line;
    const auto kind = StatisticalTableNamed(f[0]);
    ASSERT_TRUE(kind) << line;
    // A key seen for the first time gives a null pointer here, which the next line fills.
    auto& table = tables[{f[0], f[1]}];
    if (!table) table = MakeStatisticalTable(*kind, f[1].empty() ? DefaultFAlpha : Number(f[1]));
    ++cells[{f[0], f[1]}];
    // The reference's row by its label.
    int row = 0;
    // The table still has the 10 decimals of the line before, so this search relies on column 0
    // not changing with SetDecimals.
    const std::string label = f[2] == "inf" ? "\u221e" : f[2];
    while (row < table->RowCount() && table->Cell(row, 0) != label) ++row;
    ASSERT_LT(row, table->RowCount()) << line;
    const int column = std::stoi(f[3]);
    const long double expected = Number(f[4]);
    const long double value = table->Value(row, column);
    // The bound is relative and takes no absolute value of the reference, so references must be
    // positive, or be met exactly where they are 0.
    EXPECT_LE(std::fabs(value - expected), 1e-14L * expected) << line << ": " << static_cast<double>(value);
    table->SetDecimals(4);
    EXPECT_EQ(table->Cell(row, column), f[5]) << line;
    table->SetDecimals(10);
    EXPECT_EQ(table->Cell(row, column), f[6]) << line;
  }
  // Every cell of every table has its reference: z and negative z, t, χ²,
  // and F at each α the window offers.
  ASSERT_EQ(tables.size(), 8u);
  // Column 0 holds the labels and is not counted: the z table with 40 rows and 11 columns needs 40
  // * 10 = 400 references.
  for (const auto& [key, table] : tables)
    EXPECT_EQ(cells[key], table->RowCount() * (table->ColumnCount() - 1)) << key.first << ' ' << key.second;
}

TEST(StatisticalTables, LayoutAsHandedOut) {
  const struct {
    StatisticalTableKind kind;
    int rows, columns;
    const char* firstRow;
    const char* lastRow;
    const char* lastHeading;
    bool subHeadings;
  } cases[] = {
      {StatisticalTableKind::Z, 40, 11, "0.0", "3.9", "0.09", false},
      {StatisticalTableKind::ZNegative, 40, 11, "-3.9", "-0.0", "0.09", false},
      {StatisticalTableKind::TCritical, 34, 8, "1", "\u221e", "0.0005", true},
      {StatisticalTableKind::ChiSquareCritical, 37, 11, "1", "100", "0.005", false},
      {StatisticalTableKind::FCritical, 34, 20, "1", "\u221e", "\u221e", false},
  };
  for (const auto& c : cases) {
    const auto table = MakeStatisticalTable(c.kind);
    const std::string name = StatisticalTableName(c.kind);
    // Name and kind must convert both ways, since the reference test finds its tables by name.
    EXPECT_EQ(StatisticalTableNamed(name), c.kind);
    EXPECT_EQ(table->Decimals(), 4) << name;
    EXPECT_EQ(table->RowCount(), c.rows) << name;
    EXPECT_EQ(table->ColumnCount(), c.columns) << name;
    EXPECT_EQ(table->Cell(0, 0), c.firstRow) << name;
    EXPECT_EQ(table->Cell(c.rows - 1, 0), c.lastRow) << name;
    EXPECT_EQ(table->Heading(c.columns - 1), c.lastHeading) << name;
    EXPECT_EQ(table->HasSubHeadings(), c.subHeadings) << name;
  }
  const auto t = MakeStatisticalTable(StatisticalTableKind::TCritical);
  EXPECT_EQ(t->Explanation(), "Entries are x with P(X > x) = \u03b1");
  EXPECT_EQ(t->SubHeading(3), "0.05");  // two-tailed under the one-tailed 0.025
  EXPECT_EQ(MakeStatisticalTable(StatisticalTableKind::FCritical, 0.01L)->Title(),
            "Critical Values of the F Distribution for \u03b1 = 0.01 (\u03bd\u2081 numerator, \u03bd\u2082 denominator)");
  EXPECT_FALSE(StatisticalTableNamed("normal"));
}
