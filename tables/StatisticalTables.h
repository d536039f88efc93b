#pragma once

// The statistical tables a course hands out: the standard normal Φ(z), and
// the critical values of t, χ² and F. Each entry comes from the precise
// algorithms (a quantile of the upper tail, computed as a tail), with the
// limits at infinite degrees of freedom taken as the normal and χ²/ν
// distributions they are. No toolkit needed.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/NumberTable.h"

enum class StatisticalTableKind {
  Z,                  // Φ(z) for z = 0.00 .. 3.99
  ZNegative,          // Φ(z) for z = -3.99 .. -0.00
  TCritical,          // t with P(T > t) = α
  ChiSquareCritical,  // x with P(X > x) = α
  FCritical,          // x with P(X > x) = α, for one α
};

// The tables' default decimals: four, as printed tables have them.
inline constexpr int StatisticalTableDecimals = 4;
// The α of an F table unless another is asked for, and those the window offers.
inline constexpr long double DefaultFAlpha = 0.05L;
inline constexpr const char* FAlphaTexts[] = {"0.10", "0.05", "0.025", "0.01"};

inline constexpr const char* CriticalValueExplanation = "Entries are x with P(X > x) = \u03b1";
inline constexpr const char* AlphaRejection = "\u03b1 must be in (0, 1)";

// A table of numbers with a first column of row labels ("1", "∞", "0.3").
class GridTable final : public NumberTable {
 public:
  GridTable(std::string title, std::string explanation, std::vector<std::string> headings,
            std::vector<std::string> subHeadings, std::vector<std::string> rowLabels, std::vector<long double> values,
            int decimals);

  std::string Title() const override { return title_; }
  std::string Explanation() const override { return explanation_; }
  int ColumnCount() const override { return static_cast<int>(headings_.size()); }
  int RowCount() const override { return static_cast<int>(rowLabels_.size()); }
  std::string Heading(int column) const override;
  std::string SubHeading(int column) const override;
  std::string Cell(int row, int column) const override;

  // The entry of a row and a number column (1 and on).
  long double Value(int row, int column) const;

 private:
  std::string title_, explanation_;
  std::vector<std::string> headings_, subHeadings_, rowLabels_;
  std::vector<long double> values_;  // row by row, ColumnCount() - 1 a row
};

// A table; alpha is the F table's (the others ignore it), in (0, 1).
std::unique_ptr<GridTable> MakeStatisticalTable(StatisticalTableKind kind, long double alpha = DefaultFAlpha,
                                                int decimals = StatisticalTableDecimals);

// The command line's names: "z", "z-negative", "t-critical",
// "chi-square-critical", "f-critical".
std::optional<StatisticalTableKind> StatisticalTableNamed(std::string_view name);
const char* StatisticalTableName(StatisticalTableKind kind);
// The window's choice: "z: Φ(z) = P(Z ≤ z)" and so on.
const char* StatisticalTableCaption(StatisticalTableKind kind);
inline constexpr StatisticalTableKind StatisticalTableKinds[] = {
    StatisticalTableKind::Z, StatisticalTableKind::ZNegative, StatisticalTableKind::TCritical,
    StatisticalTableKind::ChiSquareCritical, StatisticalTableKind::FCritical};

// The degrees of freedom of the rows and columns; 0 stands for ∞.
const std::vector<int>& TCriticalDegrees();
const std::vector<int>& ChiSquareCriticalDegrees();
const std::vector<int>& FNumeratorDegrees();
const std::vector<int>& FDenominatorDegrees();
