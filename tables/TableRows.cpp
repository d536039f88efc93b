/*
 * Turns a counting table's kind and N into row texts, a caption and cells. BuildTableRowTexts and
 * CountingTable::Cell both take their numbers from TableValue, so they agree for the same kind, N
 * and decimals. An N outside 0..TableLimit gives no rows and empty cells, while the caption is
 * made without that check.
 */
#include "tables/TableRows.h"

#include "engine/NumberText.h"
#include "engine/classic/Statistics.h"

long double TableValue(TListKind kind, int n, int i) {
  switch (kind) {
    case lkCoefficients: return BinomialCoefficient(n, i);
    // N does not enter the value here; it just sets how many rows there are.
    case lkFactorials: return Factorial(i);
    case lkPermutations: return Permutations(n, i);
  }
  return 0;
}

std::vector<std::string> BuildTableRowTexts(TListKind kind, int n, int decimals) {
  std::vector<std::string> rows;
  if (!IsTableSize(n)) return rows;
  rows.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i)
    rows.push_back(std::to_string(i) + '|' + FloatToFixedString(TableValue(kind, n, i), decimals));
  return rows;
}

std::string TableCaptionText(TListKind kind, int n) {
  switch (kind) {
    case lkCoefficients: return "Binomial Coefficients for N = " + std::to_string(n);
    case lkFactorials: return "Factorials up to N = " + std::to_string(n);
    case lkPermutations: return "Permutations for N = " + std::to_string(n);
  }
  return {};
}

CountingTable::CountingTable(TListKind kind, int n, int decimals) : NumberTable(decimals), kind_(kind), n_(n) {}

std::string CountingTable::Cell(int row, int column) const {
  // RowCount is 0 for an N out of range, so TableValue is not reached with such an N either.
  if (row < 0 || row >= RowCount()) return {};
  return column == 0 ? std::to_string(row) : FloatToFixedString(TableValue(kind_, n_, row), Decimals());
}
