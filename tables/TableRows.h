#pragma once

// The rows of the three tables: "i|value" for i = 0..N, the value rendered
// with 0 decimals ('.' as the decimal point of the scientific form). Shared by
// the tables window and the command line; no toolkit needed.

#include <string>
#include <vector>

#include "tables/NumberTable.h"

enum TListKind : unsigned char { lkCoefficients = 0, lkFactorials = 1, lkPermutations = 2 };

inline constexpr int TableLimit = 1547;
inline constexpr const char* TableLimitWarning = "KyvoPDF can only handles values between 0 and 1547";

inline constexpr bool IsTableSize(int n) { return n >= 0 && n <= TableLimit; }

// Value of row i: BinomialCoefficient(N, i), Factorial(i) or Permutations(N, i).
long double TableValue(TListKind kind, int n, int i);
// N + 1 rows, the value with the given decimals; none when N is outside
// 0..TableLimit.
std::vector<std::string> BuildTableRowTexts(TListKind kind, int n, int decimals = 0);
// The tables window's caption: "Factorials up to N = 12" and the like.
std::string TableCaptionText(TListKind kind, int n);

// A counting table as a table of numbers (for CSV): the columns "N" and
// "Value" of the tables window, the values in the fixed form.
class CountingTable final : public NumberTable {
 public:
  CountingTable(TListKind kind, int n, int decimals = 0);
  std::string Title() const override { return TableCaptionText(kind_, n_); }
  int ColumnCount() const override { return 2; }
  int RowCount() const override { return IsTableSize(n_) ? n_ + 1 : 0; }
  std::string Heading(int column) const override { return column == 0 ? "N" : "Value"; }
  std::string Cell(int row, int column) const override;

 private:
  TListKind kind_;
  int n_;
};
