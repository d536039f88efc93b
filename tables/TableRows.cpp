#include "tables/TableRows.h"

#include "controls/KyvoConvert.h"
#include "engine/Statistics.h"

long double TableValue(TListKind kind, int n, int i) {
  switch (kind) {
    case lkCoefficients: return BinomialCoefficient(n, i);
    case lkFactorials: return Factorial(i);
    case lkPermutations: return Permutations(n, i);
  }
  return 0;
}

QStringList BuildTableRows(TListKind kind, int n) {
  QStringList rows;
  if (!IsTableSize(n)) return rows;
  rows.reserve(n + 1);
  for (int i = 0; i <= n; ++i) rows.append(IntToText(i) + u'|' + FloatToFixedText(TableValue(kind, n, i), 0));
  return rows;
}
