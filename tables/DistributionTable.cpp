#include "tables/DistributionTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/DensityRange.h"
#include "engine/ExtendedText.h"
#include "engine/Kinds.h"
#include "engine/NumberText.h"
#include "engine/precise/Distribution.h"

namespace {

constexpr int CacheSize = 4096;  // rows kept: many screens' worth
constexpr std::int64_t Unbounded = std::numeric_limits<std::int64_t>::max() / 4;

// The nearest extended value to a decimal text; the text is always ours and
// well formed.
long double Decimal(const std::string& text) {
  long double value = 0;
  ReadExtended(text, value);
  return value;
}

// The decimals a number is written with, when it is a decimal of at most 12
// places below 10^15; -1 otherwise (a third, 1e-20).
int DecimalsOf(long double v) {
  if (!std::isfinite(v)) return -1;
  long double scaled = v;
  for (int d = 0; d <= 12; ++d, scaled *= 10) {
    if (std::fabs(scaled) >= 1e15L * std::pow(10.0L, d)) return -1;
    // A decimal that shows the number, not one that rounds it away.
    if (std::fabs(scaled - std::round(scaled)) <= 1e-9L * std::max(1.0L, std::fabs(scaled)) &&
        (v == 0 || std::round(scaled) != 0))
      return d;
  }
  return -1;
}

// --- Default rows -----------------------------------------------------------------

// The k from the first to the last whose P(X = k) shows a significant digit
// at the decimals; all of them for a kind with few values. The masses of
// every discrete kind rise to a mode and fall from it, so the ends are found
// by halving, however far apart they are. False when the rows would lie
// beyond the whole numbers a table takes.
bool DefaultDiscreteRows(const Distribution& d, int decimals, std::int64_t& from, std::int64_t& to) {
  const long double low = d.SupportLow(), high = d.SupportHigh();
  const long double limit = static_cast<long double>(LargestWholeBound);
  if (std::isfinite(low) && std::isfinite(high) && high - low + 1 <= AllValuesShownUpTo) {
    from = static_cast<std::int64_t>(low), to = static_cast<std::int64_t>(high);
    return true;
  }
  // Every k whose mass shows lies where both tails reach half a unit of the
  // last decimal.
  const long double half = std::pow(10.0L, -decimals) / 2;
  const long double first = std::max(d.LowerQuantile(half), low);
  const long double last = std::min(d.UpperQuantile(half) + 1, high);
  if (!(std::fabs(first) <= limit && std::fabs(last) <= limit)) return false;
  const auto lo = static_cast<std::int64_t>(first), hi = static_cast<std::int64_t>(last);
  const auto mass = [&](std::int64_t k) { return d.Density(static_cast<long double>(k)); };
  const auto shows = [&](std::int64_t k) { return FixedFormReads(mass(k), decimals); };
  std::int64_t guess = lo;
  if (const auto mean = d.Mean(); mean && std::isfinite(*mean))
    guess = static_cast<std::int64_t>(std::clamp(std::floor(*mean), first, last));
  // The first mode: where the masses stop rising.
  const std::int64_t mode =
      FirstHolding(lo, hi, guess, [&](std::int64_t k) { return k == hi || !(mass(k + 1) > mass(k)); });
  if (shows(mode)) {
    from = FirstHolding(lo, mode, mode, shows);
    to = FirstHolding(mode, hi, mode, [&](std::int64_t k) { return !shows(k); }) - 1;
  } else {
    // Nothing shows at these decimals (a very wide distribution): the rows
    // around the mode.
    from = std::max(lo, mode - RowsAroundTheMode / 2);
    to = std::min(hi, from + RowsAroundTheMode - 1);
  }
  // More rows than a table shows unasked: those around the mode.
  if (to - from + 1 > MostDefaultRows) {
    from = std::clamp<std::int64_t>(mode - MostDefaultRows / 2, from, to - MostDefaultRows + 1);
    to = from + MostDefaultRows - 1;
  }
  return true;
}

// The graph's x-range of a density (engine/DensityRange.h).
bool GraphXRange(const Distribution& d, long double& lo, long double& hi) {
  DensityRange(d, lo, hi);
  return std::isfinite(lo) && std::isfinite(hi) && hi > lo;
}

// The default grid of a density: 21 rows in a round step (1, 2, 2.5 or 5
// times a power of ten) covering the graph's x-range, centred on it and
// kept inside the support.
struct Grid {
  long double from = 0, step = 1;
  int rows = 0;
};

bool DefaultGrid(const Distribution& d, Grid& grid) {
  long double lo = 0, hi = 0;
  if (!GraphXRange(d, lo, hi)) return false;
  constexpr int Steps = DefaultGridRows - 1;
  // A step is units x 10^power with units 10, 20, 25 or 50; a grid value
  // index x step is then a decimal written exactly.
  const auto value = [](std::int64_t units, int power) {
    return Decimal(std::to_string(units) + "e" + std::to_string(power));
  };
  int power = static_cast<int>(std::floor(std::log10((hi - lo) / Steps))) - 1;
  for (int attempt = 0; attempt < 12; ++attempt) {
    for (const int units : {10, 20, 25, 50}) {
      const long double step = value(units, power);
      const long double firstIndex = std::floor(lo / step), lastIndex = std::ceil(hi / step);
      if (!(std::fabs(firstIndex) < 1e15L && std::fabs(lastIndex) < 1e15L)) return false;
      if (lastIndex - firstIndex > Steps) continue;
      auto first = static_cast<std::int64_t>(firstIndex);
      auto last = static_cast<std::int64_t>(lastIndex);
      // Centred, then held inside the support.
      first -= (Steps - (last - first)) / 2;
      last = first + Steps;
      while (value(first * units, power) < d.SupportLow()) ++first, ++last;
      while (last > first && value(last * units, power) > d.SupportHigh()) --last;
      while (last - first < Steps && value((first - 1) * units, power) >= d.SupportLow()) --first;
      grid.from = value(first * units, power);
      grid.step = step;
      grid.rows = static_cast<int>(last - first + 1);
      return true;
    }
    ++power;
  }
  return false;
}

std::string WholeText(std::int64_t k) { return std::to_string(k); }

std::string NumberText(long double v, int decimals) {
  if (std::isinf(v)) return v > 0 ? "\u221e" : "-\u221e";
  return DisplayNumberString(v, decimals);
}

}  // namespace

// --- Ranges -------------------------------------------------------------------------

std::vector<WholeInterval> DiscreteRangeIntervals(int range, std::int64_t a, std::int64_t b) {
  std::vector<WholeInterval> parts;
  const auto below = [&](std::int64_t end) { parts.push_back({-Unbounded, end}); };
  const auto above = [&](std::int64_t end) { parts.push_back({end, Unbounded}); };
  switch (range) {
    case XEqA: parts.push_back({a, a}); break;
    case XLtA: below(a - 1); break;
    case XLeA: below(a); break;
    case XGtA: above(a + 1); break;
    case XGeA: above(a); break;
    case ALtXLtB: parts.push_back({a + 1, b - 1}); break;
    case ALtXLeB: parts.push_back({a + 1, b}); break;
    case ALeXLtB: parts.push_back({a, b - 1}); break;
    case ALeXLeB: parts.push_back({a, b}); break;
    case XLtAOrXGtB: below(a - 1), above(b + 1); break;
    case XLtAOrXGeB: below(a - 1), above(b); break;
    case XLeAOrXGtB: below(a), above(b + 1); break;
    case XLeAOrXGeB: below(a), above(b); break;
    default: break;
  }
  std::erase_if(parts, [](const WholeInterval& i) { return i.lo > i.hi; });
  if (parts.size() == 2 && parts[1].lo <= parts[0].hi + 1) parts = {{-Unbounded, Unbounded}};
  return parts;
}

bool InDiscreteRange(int range, std::int64_t a, std::int64_t b, std::int64_t k) {
  const auto parts = DiscreteRangeIntervals(range, a, b);
  return std::any_of(parts.begin(), parts.end(), [k](const WholeInterval& i) { return k >= i.lo && k <= i.hi; });
}

bool InContinuousRange(int range, long double a, long double b, long double x) {
  if (UsesBoundB(range) && b < a) b = a;
  switch (range) {
    case XEqA: return x == a;
    case XLtA: return x < a;
    case XLeA: return x <= a;
    case XGtA: return x > a;
    case XGeA: return x >= a;
    case ALtXLtB: return a < x && x < b;
    case ALtXLeB: return a < x && x <= b;
    case ALeXLtB: return a <= x && x < b;
    case ALeXLeB: return a <= x && x <= b;
    case XLtAOrXGtB: return x < a || x > b;
    case XLtAOrXGeB: return x < a || x >= b;
    case XLeAOrXGtB: return x <= a || x > b;
    case XLeAOrXGeB: return x <= a || x >= b;
    default: return false;
  }
}

std::string RangeWithBounds(int range, const std::string& a, const std::string& b) {
  static const char* const Written[RangeTypeCount] = {
      "X = A",           "X < A",           "X \u2264 A",        "X > A",
      "X \u2265 A",      "A < X < B",       "A < X \u2264 B",    "A \u2264 X < B",
      "A \u2264 X \u2264 B", "X < A or X > B", "X < A or X \u2265 B", "X \u2264 A or X > B",
      "X \u2264 A or X \u2265 B"};
  if (!IsRangeType(range)) return {};
  std::string text = "P(";
  for (const char* c = Written[range]; *c; ++c) {
    if (*c == 'A') text += a;
    else if (*c == 'B') text += b;
    else text += *c;
  }
  return text + ")";
}

std::string ParameterText(long double value, bool whole) {
  if (whole) return WholeText(static_cast<std::int64_t>(value));
  return ShortestNumberText(value);
}

// --- The table ----------------------------------------------------------------------

DistributionTable::DistributionTable(const DistributionRow& kind, const FieldValue* parameters,
                                     std::unique_ptr<Distribution> d, int decimals)
    : NumberTable(decimals), kind_(kind), d_(std::move(d)), cache_(CacheSize) {
  std::copy(parameters, parameters + QuestionParameterCount, parameters_);
}

DistributionTable::~DistributionTable() = default;

std::unique_ptr<DistributionTable> DistributionTable::Make(const Question& question,
                                                           const DistributionTableChoice& choice,
                                                           std::string& rejection) {
  const DistributionRow* kind = BaseDistribution(question.distribution);
  if (!kind) {
    rejection = "No distribution is chosen";
    return nullptr;
  }
  if (const char* refused = RejectParameters(*kind, question.parameters)) {
    rejection = refused;
    return nullptr;
  }
  std::unique_ptr<DistributionTable> table(
      new DistributionTable(*kind, question.parameters, kind->make(question.parameters), choice.decimals));
  if (!table->ChooseRows(choice, rejection)) return nullptr;
  return table;
}

bool DistributionTable::ChooseRows(const DistributionTableChoice& choice, std::string& rejection) {
  for (const auto& end : {choice.from, choice.to, choice.step})
    if (end && !std::isfinite(*end)) return rejection = NotFiniteRejection, false;
  if (choice.step && !(*choice.step > 0)) return rejection = StepRejection, false;
  const auto crossed = [&](long double& from, long double& to) {
    // An end left to its default follows the one given past it.
    if (from > to && choice.from && !choice.to) to = from;
    if (from > to && choice.to && !choice.from) from = to;
    return from > to;
  };

  if (Discrete()) {
    if (choice.step && *choice.step != 1) return rejection = "The rows of a discrete kind go in steps of 1", false;
    std::int64_t first = 0, last = 0;
    if ((!choice.from || !choice.to) && !DefaultDiscreteRows(*d_, Decimals(), first, last))
      return rejection = RowsBeyondWholeRejection, false;
    long double from = choice.from.value_or(static_cast<long double>(first));
    long double to = choice.to.value_or(static_cast<long double>(last));
    if (from != std::floor(from) || to != std::floor(to))
      return rejection = "From and To must be whole numbers", false;
    const long double limit = static_cast<long double>(LargestWholeBound);
    if (std::fabs(from) > limit || std::fabs(to) > limit) return rejection = RowsBeyondWholeRejection, false;
    if (crossed(from, to)) return rejection = FromAboveToRejection, false;
    if (to - from + 1 > MostDistributionTableRows) return rejection = TooManyRowsRejection, false;
    from_ = from, step_ = 1;
    rows_ = static_cast<int>(to - from) + 1;
    return true;
  }

  Grid grid;
  if ((!choice.from || !choice.to || !choice.step) && !DefaultGrid(*d_, grid))
    return rejection = "This distribution has no default rows: give From, To and Step", false;
  long double from = choice.from.value_or(grid.from);
  long double to = choice.to.value_or(grid.from + (grid.rows - 1) * grid.step);
  const long double step = choice.step.value_or(grid.step);
  if (crossed(from, to)) return rejection = FromAboveToRejection, false;
  from_ = from, step_ = step;
  const int fromDecimals = DecimalsOf(from), stepDecimals = DecimalsOf(step);
  xDecimals_ = fromDecimals < 0 || stepDecimals < 0 ? -1 : std::max(fromDecimals, stepDecimals);
  if (!choice.from && !choice.to && !choice.step) {
    rows_ = grid.rows;
    return true;
  }
  // The rows up to To, and To itself where a step lands on it but for the
  // last bits of the division.
  const long double steps = (to - from) / step;
  if (!(steps < MostDistributionTableRows)) return rejection = TooManyRowsRejection, false;
  rows_ = static_cast<int>(std::floor(steps * (1 + 1e-12L) + 1e-12L)) + 1;
  if (rows_ > MostDistributionTableRows) return rejection = TooManyRowsRejection, false;
  return true;
}

bool DistributionTable::Discrete() const { return d_->Discrete(); }

long double DistributionTable::To() const { return X(rows_ - 1); }

long double DistributionTable::X(int row) const {
  if (Discrete()) return from_ + row;
  const long double x = from_ + row * step_;
  // A grid of decimals: the decimal the row is labelled with, exactly.
  if (xDecimals_ >= 0) return Decimal(FloatToFixedString(x, xDecimals_));
  return x;
}

DistributionTable::Values DistributionTable::Compute(int row) const {
  ++computed_;
  Values v;
  v.x = X(row);
  v.density = d_->Density(v.x);
  v.below = d_->Below(v.x);
  // P(X >= k) of a whole k is P(X > k - 1).
  v.above = Discrete() ? d_->Above(v.x - 1) : d_->Above(v.x);
  return v;
}

DistributionTable::Values DistributionTable::RowValues(int row) const {
  CachedRow& slot = cache_[static_cast<std::size_t>(row) % CacheSize];
  if (slot.row != row) {
    slot.values = Compute(row);
    slot.row = row;
  }
  return slot.values;
}

std::string DistributionTable::Title() const {
  std::string title = kind_.caption;
  for (int i = 0; i < kind_.parameterCount; ++i) {
    const KindParameter& parameter = kind_.parameters[i];
    const long double value =
        parameter.whole ? static_cast<long double>(parameters_[i].asInteger) : parameters_[i].asFloat;
    title += (i == 0 ? ": " : ", ") + std::string(parameter.symbol) + " = " + ParameterText(value, parameter.whole);
  }
  return title;
}

std::string DistributionTable::Heading(int column) const {
  static const char* const DiscreteHeadings[] = {"k", "P(X = k)", "P(X \u2264 k)", "P(X \u2265 k)"};
  static const char* const ContinuousHeadings[] = {"x", "f(x)", "P(X \u2264 x)", "P(X > x)"};
  if (column < 0 || column >= ColumnCount()) return {};
  return (Discrete() ? DiscreteHeadings : ContinuousHeadings)[column];
}

std::string DistributionTable::Cell(int row, int column) const {
  if (row < 0 || row >= rows_ || column < 0 || column >= ColumnCount()) return {};
  if (column == 0) {
    if (Discrete()) return WholeText(static_cast<std::int64_t>(X(row)));
    const long double x = X(row);
    return xDecimals_ >= 0 ? FloatToFixedString(x, xDecimals_) : NumberText(x, Decimals());
  }
  const Values v = RowValues(row);
  return NumberText(column == 1 ? v.density : column == 2 ? v.below : v.above, Decimals());
}

void DistributionTable::SetRange(int range, long double a, long double b) {
  range_ = IsRangeType(range) ? range : -1;
  a_ = a, b_ = b;
}

bool DistributionTable::Highlighted(int row) const {
  if (!HasRange() || row < 0 || row >= rows_) return false;
  const long double x = X(row);
  if (Discrete())
    return InDiscreteRange(range_, static_cast<std::int64_t>(a_), static_cast<std::int64_t>(b_),
                           static_cast<std::int64_t>(x));
  return InContinuousRange(range_, a_, b_, x);
}

std::optional<long double> DistributionTable::HighlightedProbability() const {
  if (!HasRange() || !Discrete() || rows_ == 0) return std::nullopt;
  const auto first = static_cast<std::int64_t>(from_), last = static_cast<std::int64_t>(To());
  long double sum = 0;
  for (const WholeInterval& part :
       DiscreteRangeIntervals(range_, static_cast<std::int64_t>(a_), static_cast<std::int64_t>(b_))) {
    const std::int64_t lo = std::max(part.lo, first), hi = std::min(part.hi, last);
    if (lo <= hi)
      sum += d_->RangeProbability(ALeXLeB, static_cast<long double>(lo), static_cast<long double>(hi));
  }
  return std::min(sum, 1.0L);
}
