#include "tables/TableRows.h"

#include "engine/NumberText.h"
#include "engine/classic/Statistics.h"

long double TableValue(TListKind kind, int n, int i) {
  switch (kind) {
    case lkCoefficients: return BinomialCoefficient(n, i);
    case lkFactorials: return Factorial(i);
    case lkPermutations: return Permutations(n, i);
  }
  return 0;
}

std::vector<std::string> BuildTableRowTexts(TListKind kind, int n) {
  std::vector<std::string> rows;
  if (!IsTableSize(n)) return rows;
  rows.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) rows.push_back(std::to_string(i) + '|' + FloatToFixedString(TableValue(kind, n, i), 0));
  return rows;
}
