/*
 * Computes the classroom tables and holds them as GridTable objects. MakeStatisticalTable picks a
 * builder by kind; the builder collects headings and row labels, asks a Distribution for the
 * entries row by row, and moves it all into the table. From then on nothing is recomputed: Cell
 * formats a stored value with the current decimals whenever it is asked. The lists of degrees of
 * freedom give the rows and columns and also decide where a limiting distribution is used, since a
 * 0 in them means infinity. The name and caption functions serve callers that pick a table by
 * text.
 */
#include "tables/StatisticalTables.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/ExtendedText.h"
#include "engine/Kinds.h"
#include "engine/NumberText.h"
#include "engine/precise/Distribution.h"

namespace {

constexpr const char* Infinity = "\u221e";

// One literal serves as the printed heading and, through here, as the probability itself. The
// result stays 0 if ReadExtended stores nothing, so pass only well-formed numbers.
long double Decimal(const char* text) {
  long double value = 0;
  ReadExtended(text, value);
  return value;
}

// The distribution of a kind of the table of kinds with its parameters.
std::unique_ptr<Distribution> Make(const char* kind, std::initializer_list<long double> parameters) {
  Question question;
  // The lookup is dereferenced at once, so kind must be a name the table of kinds holds.
  question.distribution = FindDistributionNamed(kind)->number;
  int i = 0;
  // Parameters are stored in the order written: {5, 10} for "f" puts the numerator's 5 at index 0
  // and the denominator's 10 at index 1.
  for (const long double p : parameters) question.parameters[i++] = FieldValue::Float(p);
  return MakeDistribution(question);
}

// Row and column labels share this, so 0 prints as ∞ and never as a number.
std::string DegreesText(int nu) { return nu == 0 ? Infinity : std::to_string(nu); }

// Gives 1..upTo and then the extra degrees in the order written, without sorting: Degrees(10, {12,
// 0}) ends in 10, 12, 0. Ending the extras with 0 puts ∞ in the last row or column.
std::vector<int> Degrees(int upTo, std::initializer_list<int> more) {
  std::vector<int> degrees;
  for (int nu = 1; nu <= upTo; ++nu) degrees.push_back(nu);
  degrees.insert(degrees.end(), more);
  return degrees;
}

// Φ(z) for z = sign x (row / 10 + column / 100).
std::unique_ptr<GridTable> ZTable(bool negative, int decimals) {
  const auto normal = Make("normal", {0, 1});
  std::vector<std::string> headings{"z"}, labels;
  for (int column = 0; column < 10; ++column) headings.push_back("0.0" + std::to_string(column));
  std::vector<long double> values;
  for (int r = 0; r < 40; ++r) {
    // The negative table counts down from 39, so its labels run from -3.9 to -0.0 and the rows
    // still rise in z.
    const int row = negative ? 39 - r : r;
    labels.push_back((negative ? "-" : "") + std::to_string(row / 10) + "." + std::to_string(row % 10));
    for (int column = 0; column < 10; ++column) {
      // The hundredths as a division: z is the extended value nearest the
      // decimal.
      const long double z = static_cast<long double>(row * 10 + column) / 100;
      // The sign goes on after the division, so both tables use the same magnitudes. Row 19,
      // column 6 is 196 / 100 = 1.96, or -1.96 in the negative table.
      values.push_back(normal->Below(negative ? -z : z));
    }
  }
  return std::make_unique<GridTable>(
      negative ? "Standard Normal Distribution \u03a6(z), Negative z" : "Standard Normal Distribution \u03a6(z)",
      negative ? "Entries are \u03a6(z) = P(Z \u2264 z) for z = row \u2212 column"
               : "Entries are \u03a6(z) = P(Z \u2264 z) for z = row + column",
      std::move(headings), std::vector<std::string>{}, std::move(labels), std::move(values), decimals);
}

// Only the one-tailed α is computed. By the symmetry of t, the two-tailed α under the same column
// is twice as large, 0.025 and 0.05 for instance, so the two arrays must stay paired index by
// index.
std::unique_ptr<GridTable> TTable(int decimals) {
  static const char* const OneTailed[] = {"0.10", "0.05", "0.025", "0.01", "0.005", "0.001", "0.0005"};
  static const char* const TwoTailed[] = {"0.20", "0.10", "0.05", "0.02", "0.01", "0.002", "0.001"};
  std::vector<std::string> headings{"\u03bd   one-tailed \u03b1"}, subHeadings{"two-tailed \u03b1"}, labels;
  for (const char* a : OneTailed) headings.emplace_back(a);
  for (const char* a : TwoTailed) subHeadings.emplace_back(a);
  std::vector<long double> values;
  for (const int nu : TCriticalDegrees()) {
    labels.push_back(DegreesText(nu));
    // Infinite degrees of freedom use the standard normal, so the ∞ row holds about 1.960 under
    // 0.025.
    const auto t = nu == 0 ? Make("normal", {0, 1}) : Make("student-t", {static_cast<long double>(nu)});
    for (const char* a : OneTailed) values.push_back(t->UpperQuantile(Decimal(a)));
  }
  return std::make_unique<GridTable>("Critical Values of the t Distribution", CriticalValueExplanation,
                                     std::move(headings), std::move(subHeadings), std::move(labels), std::move(values),
                                     decimals);
}

// The first five columns have α above one half and give the small critical values of the lower
// tail. There is no ∞ row: a 0 among these degrees would be passed on as a parameter, as no limit
// is handled here.
std::unique_ptr<GridTable> ChiSquareTable(int decimals) {
  static const char* const Alphas[] = {"0.995", "0.99", "0.975", "0.95", "0.90",
                                       "0.10",  "0.05", "0.025", "0.01", "0.005"};
  std::vector<std::string> headings{"\u03bd   \u03b1"}, labels;
  for (const char* a : Alphas) headings.emplace_back(a);
  std::vector<long double> values;
  for (const int nu : ChiSquareCriticalDegrees()) {
    labels.push_back(DegreesText(nu));
    const auto chi = Make("chi-square", {static_cast<long double>(nu)});
    for (const char* a : Alphas) values.push_back(chi->UpperQuantile(Decimal(a)));
  }
  return std::make_unique<GridTable>("Critical Values of the \u03c7\u00b2 Distribution", CriticalValueExplanation,
                                     std::move(headings), std::vector<std::string>{}, std::move(labels),
                                     std::move(values), decimals);
}

// The x with P(F > x) = alpha for F(nu1, nu2), 0 standing for infinite
// degrees of freedom: F(nu1, ∞) is χ²(nu1) / nu1, F(∞, nu2) is
// nu2 / χ²(nu2), F(∞, ∞) is 1.
long double FCriticalValue(int nu1, int nu2, long double alpha) {
  // Both infinite must be tested first, or the next line would divide by nu1 = 0.
  if (nu1 == 0 && nu2 == 0) return 1;
  // For nu1 = 1 and α = 0.05 this is 3.841 / 1, the square of the normal's 1.960.
  if (nu2 == 0) return Make("chi-square", {static_cast<long double>(nu1)})->UpperQuantile(alpha) / nu1;
  // The ratio is large when its divisor χ²(nu2) is small, so the upper tail of F is the lower tail
  // of χ². For nu2 = 2 and α = 0.05 that gives 2 / 0.1026, about 19.50.
  if (nu1 == 0) return nu2 / Make("chi-square", {static_cast<long double>(nu2)})->LowerQuantile(alpha);
  return Make("f", {static_cast<long double>(nu1), static_cast<long double>(nu2)})->UpperQuantile(alpha);
}

std::unique_ptr<GridTable> FTable(long double alpha, int decimals) {
  std::vector<std::string> headings{"\u03bd\u2082 \\ \u03bd\u2081"}, labels;
  for (const int nu1 : FNumeratorDegrees()) headings.push_back(DegreesText(nu1));
  std::vector<long double> values;
  for (const int nu2 : FDenominatorDegrees()) {
    labels.push_back(DegreesText(nu2));
    // The denominator's degrees are the outer loop and the numerator's the inner one, which fills
    // values in the row order that GridTable::Value reads.
    for (const int nu1 : FNumeratorDegrees()) values.push_back(FCriticalValue(nu1, nu2, alpha));
  }
  return std::make_unique<GridTable>(
      "Critical Values of the F Distribution for \u03b1 = " + ShortestNumberText(alpha) +
          " (\u03bd\u2081 numerator, \u03bd\u2082 denominator)",
      CriticalValueExplanation, std::move(headings), std::vector<std::string>{}, std::move(labels), std::move(values),
      decimals);
}

}  // namespace

// The sizes are not checked here: values must hold one number for each row label and each heading
// after the first. The z table has 40 labels and 11 headings, hence 400 values.
GridTable::GridTable(std::string title, std::string explanation, std::vector<std::string> headings,
                     std::vector<std::string> subHeadings, std::vector<std::string> rowLabels,
                     std::vector<long double> values, int decimals)
    : NumberTable(decimals),
      title_(std::move(title)),
      explanation_(std::move(explanation)),
      headings_(std::move(headings)),
      subHeadings_(std::move(subHeadings)),
      rowLabels_(std::move(rowLabels)),
      values_(std::move(values)) {}

std::string GridTable::Heading(int column) const {
  return column >= 0 && column < ColumnCount() ? headings_[column] : std::string();
}

// Tested against its own size and not ColumnCount(), because a table without second headings
// passes an empty list.
std::string GridTable::SubHeading(int column) const {
  return column >= 0 && column < static_cast<int>(subHeadings_.size()) ? subHeadings_[column] : std::string();
}

// Column 0 holds the labels and has no value, hence the two subtractions. Row 19, column 7 of the
// z table is 19 * 10 + 6 = 196, the entry for z = 1.96. The caller must keep both indexes in
// range.
long double GridTable::Value(int row, int column) const {
  return values_[static_cast<std::size_t>(row) * (ColumnCount() - 1) + (column - 1)];
}

// Positions outside the table give an empty text, so Value is reached only with valid indexes.
std::string GridTable::Cell(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return {};
  if (column == 0) return rowLabels_[row];
  return DisplayNumberString(Value(row, column), Decimals());
}

std::unique_ptr<GridTable> MakeStatisticalTable(StatisticalTableKind kind, long double alpha, int decimals) {
  switch (kind) {
    case StatisticalTableKind::Z: return ZTable(false, decimals);
    case StatisticalTableKind::ZNegative: return ZTable(true, decimals);
    case StatisticalTableKind::TCritical: return TTable(decimals);
    case StatisticalTableKind::ChiSquareCritical: return ChiSquareTable(decimals);
    case StatisticalTableKind::FCritical: return FTable(alpha, decimals);
  }
  return nullptr;
}

std::optional<StatisticalTableKind> StatisticalTableNamed(std::string_view name) {
  for (const StatisticalTableKind kind : StatisticalTableKinds) {
    const std::string_view own = StatisticalTableName(kind);
    // The sizes are compared first because std::equal reads as many characters of name as own has.
    // The casts keep std::tolower within the range it is defined for.
    if (own.size() == name.size() && std::equal(own.begin(), own.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return kind;
  }
  return std::nullopt;
}

// StatisticalTableNamed matches against these texts, so they must differ in more than case; the
// first match wins.
const char* StatisticalTableName(StatisticalTableKind kind) {
  switch (kind) {
    case StatisticalTableKind::Z: return "z";
    case StatisticalTableKind::ZNegative: return "z-negative";
    case StatisticalTableKind::TCritical: return "t-critical";
    case StatisticalTableKind::ChiSquareCritical: return "chi-square-critical";
    case StatisticalTableKind::FCritical: return "f-critical";
  }
  return "";
}

const char* StatisticalTableCaption(StatisticalTableKind kind) {
  switch (kind) {
    case StatisticalTableKind::Z: return "z: \u03a6(z) = P(Z \u2264 z)";
    case StatisticalTableKind::ZNegative: return "z: \u03a6(z) for negative z";
    case StatisticalTableKind::TCritical: return "t critical values";
    case StatisticalTableKind::ChiSquareCritical: return "\u03c7\u00b2 critical values";
    case StatisticalTableKind::FCritical: return "F critical values";
  }
  return "";
}

// Built on the first call and kept for the program's life, so the reference may be held.
const std::vector<int>& TCriticalDegrees() {
  static const std::vector<int> degrees = Degrees(30, {40, 60, 120, 0});
  return degrees;
}

const std::vector<int>& ChiSquareCriticalDegrees() {
  static const std::vector<int> degrees = Degrees(30, {40, 50, 60, 70, 80, 90, 100});
  return degrees;
}

const std::vector<int>& FNumeratorDegrees() {
  static const std::vector<int> degrees = Degrees(10, {12, 15, 20, 24, 30, 40, 60, 120, 0});
  return degrees;
}

const std::vector<int>& FDenominatorDegrees() {
  static const std::vector<int> degrees = Degrees(30, {40, 60, 120, 0});
  return degrees;
}
