#pragma once

// The rows of the three tables: "i|value" for i = 0..N, the value rendered
// with 0 decimals ('.' as the decimal point of the scientific form). Shared by
// the tables window and the command line; no toolkit needed.

#include <string>
#include <vector>

enum TListKind : unsigned char { lkCoefficients = 0, lkFactorials = 1, lkPermutations = 2 };

inline constexpr int TableLimit = 1547;
inline constexpr const char* TableLimitWarning = "KyvoPDF can only handles values between 0 and 1547";

inline constexpr bool IsTableSize(int n) { return n >= 0 && n <= TableLimit; }

// Value of row i: BinomialCoefficient(N, i), Factorial(i) or Permutations(N, i).
long double TableValue(TListKind kind, int n, int i);
// N + 1 rows; none when N is outside 0..TableLimit.
std::vector<std::string> BuildTableRowTexts(TListKind kind, int n);
