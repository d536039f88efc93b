#pragma once

// A distribution's table: for a discrete kind the rows k with P(X = k),
// P(X ≤ k) and P(X ≥ k); for a continuous kind the rows x of a grid with the
// density f(x), P(X ≤ x) and P(X > x). Every number comes from the precise
// algorithms of the table of kinds, each computed as itself (a tail is never
// 1 minus the other), and a row is computed only when it is looked at. The
// rows inside a range type's bounds are highlighted, with their probability
// added up. The tables window, the command line and the printed table all
// read this one; no toolkit needed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/QuestionTypes.h"
#include "tables/NumberTable.h"

class Distribution;
struct DistributionRow;

// A million rows and one: every k of a binomial with n = 10^6.
inline constexpr int MostDistributionTableRows = 1000001;
// The most rows a discrete kind shows by default (where more show a digit,
// those around the mode); more are there for the asking.
inline constexpr int MostDefaultRows = 100001;
// A discrete kind with at most this many values shows all of them by default.
inline constexpr int AllValuesShownUpTo = 51;
// The default rows of a discrete kind whose P(X = k) shows no digit at the
// decimals anywhere: this many around the mode.
inline constexpr int RowsAroundTheMode = 101;
// The rows of a continuous kind's default grid.
inline constexpr int DefaultGridRows = 21;

inline constexpr const char* TooManyRowsRejection =
    "A table has at most 1000001 rows: choose From and To closer together, or a larger Step";
inline constexpr const char* FromAboveToRejection = "From must not be above To";
inline constexpr const char* StepRejection = "Step must be above 0";
inline constexpr const char* RowsBeyondWholeRejection =
    "The rows lie beyond the largest whole number a table takes (9007199254740992)";

// The rows asked for; an end or a step not given takes the default: for a
// discrete kind the k whose P(X = k) shows a significant digit at the
// decimals, for a continuous one 21 rows in round steps over the graph's
// x-range.
struct DistributionTableChoice {
  std::optional<long double> from, to, step;
  int decimals = 7;
};

class DistributionTable final : public NumberTable {
 public:
  // The table of a question's distribution (an inverse kind's is the
  // distribution it inverts) with its parameters; nullptr with the rejection
  // text when the parameters or the rows are refused.
  static std::unique_ptr<DistributionTable> Make(const Question& question, const DistributionTableChoice& choice,
                                                 std::string& rejection);
  ~DistributionTable() override;

  std::string Title() const override;
  int ColumnCount() const override { return 4; }
  int RowCount() const override { return rows_; }
  std::string Heading(int column) const override;
  std::string Cell(int row, int column) const override;
  bool Highlighted(int row) const override;

  const DistributionRow& Kind() const { return kind_; }
  bool Discrete() const;
  long double From() const { return from_; }
  long double To() const;
  long double Step() const { return step_; }

  // The numbers of one row.
  struct Values {
    long double x = 0;
    long double density = 0;  // P(X = k), or f(x)
    long double below = 0;    // P(X ≤ x)
    long double above = 0;    // P(X ≥ k), or P(X > x)
  };
  Values RowValues(int row) const;
  long double X(int row) const;

  // The calculator's range: the rows inside it are highlighted. A range
  // that is no range type highlights nothing.
  void SetRange(int range, long double a, long double b);
  bool HasRange() const { return IsRangeType(range_); }
  // Discrete: the probability of the highlighted rows, P(X in the range and
  // From ≤ X ≤ To), from the tails rather than a sum of rounded terms.
  std::optional<long double> HighlightedProbability() const;

  // How many rows have been computed so far (a row looked at again is not
  // computed again while it is among the last few thousand).
  long long ComputedRows() const { return computed_; }

 private:
  DistributionTable(const DistributionRow& kind, const FieldValue* parameters, std::unique_ptr<Distribution> d,
                    int decimals);
  bool ChooseRows(const DistributionTableChoice& choice, std::string& rejection);
  Values Compute(int row) const;

  const DistributionRow& kind_;
  FieldValue parameters_[QuestionParameterCount];
  std::unique_ptr<Distribution> d_;
  long double from_ = 0, step_ = 1;
  int rows_ = 0;
  // The decimals of the x labels of a continuous grid: those its From and
  // Step are written with; -1 where they need more than a label shows.
  int xDecimals_ = -1;
  int range_ = -1;
  long double a_ = 0, b_ = 0;

  struct CachedRow {
    int row = -1;
    Values values;
  };
  mutable std::vector<CachedRow> cache_;
  mutable long long computed_ = 0;
};

// Whether a whole k lies in a range type's set, as written (B below A leaves
// nothing between and everything outside), as the discrete evaluation reads
// it.
bool InDiscreteRange(int range, std::int64_t a, std::int64_t b, std::int64_t k);
// Whether x lies in a range type's set for a continuous distribution, B below
// A taken as A, as the continuous evaluation reads it.
bool InContinuousRange(int range, long double a, long double b, long double x);
// The range's whole numbers as at most two intervals [lo, hi], joined where
// they meet.
struct WholeInterval {
  std::int64_t lo, hi;
};
std::vector<WholeInterval> DiscreteRangeIntervals(int range, std::int64_t a, std::int64_t b);

// A range type with its bounds written in: "P(3 ≤ X < 9)", "P(X ≤ 7 or X ≥ 12)".
std::string RangeWithBounds(int range, const std::string& a, const std::string& b);

// A parameter as a title writes it: a whole number as such, a decimal in its
// shortest form ("0.3").
std::string ParameterText(long double value, bool whole);
