/*
 * Wraps an engine distribution for the graph, narrowing its long double answers to double, and
 * turns a question into a drawable descriptor. DescribeGraph looks up the table row, lets the
 * parameters be checked, and only then builds the distribution and its sentence text; on refusal
 * it returns nothing and fills in the reason. Between and Masses rest only on the virtual methods,
 * so they work for whatever implements the interface.
 */
#include "plot/GraphDistribution.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/KyvoConvert.h"
#include "engine/Kinds.h"
#include "engine/precise/Distribution.h"

// ---------------------------------------------------------------------------
// The distributions are the engine's own (the precise algorithms of the table
// of kinds), read in double precision: a graph needs a few digits, and the
// engine never throws, never loops without end and answers for any
// parameters it accepts.
// ---------------------------------------------------------------------------

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// NaN is tested first because clamp would let it through; rounding just outside 0 to 1 is pulled
// back in.
double Probability(long double p) { return std::isnan(p) ? 0 : std::clamp(static_cast<double>(p), 0.0, 1.0); }

class EngineDistribution final : public GraphDistribution {
 public:
  explicit EngineDistribution(std::unique_ptr<Distribution> d)
      : d_(std::move(d)), low_(static_cast<double>(d_->SupportLow())), high_(static_cast<double>(d_->SupportHigh())) {}

  bool Discrete() const override { return d_->Discrete(); }
  double SupportLow() const override { return low_; }
  double SupportHigh() const override { return high_; }
  double Density(double x) const override {
    // Written as a negation so that a NaN x also gives 0.
    if (!(x >= low_ && x <= high_)) return 0;
    const double f = static_cast<double>(d_->Density(x));
    return f > 0 ? f : 0;  // NaN too; a pole stays infinite
  }
  double Below(double x) const override {
    if (x < low_) return 0;
    // At the upper end itself everything is included, while x equal to low_ still goes to the
    // engine, since a discrete distribution can have mass there.
    if (x >= high_) return 1;
    return Probability(d_->Below(x));
  }
  double Above(double x) const override {
    if (x < low_) return 1;
    if (x >= high_) return 0;
    return Probability(d_->Above(x));
  }
  double LowerQuantile(double p) const override { return static_cast<double>(d_->LowerQuantile(p)); }
  double UpperQuantile(double p) const override { return static_cast<double>(d_->UpperQuantile(p)); }
  std::optional<double> Mean() const override {
    const std::optional<long double> m = d_->Mean();
    // Tested after narrowing, so a value finite as long double but too large for double counts as
    // missing too.
    if (!m || !std::isfinite(static_cast<double>(*m))) return std::nullopt;
    return static_cast<double>(*m);
  }
  std::optional<double> Variance() const override {
    const std::optional<long double> v = d_->Variance();
    if (!v || !std::isfinite(static_cast<double>(*v)) || *v < 0) return std::nullopt;
    return static_cast<double>(*v);
  }

 private:
  // Must stay declared before low_ and high_, whose initialisers read the supports through it.
  std::unique_ptr<Distribution> d_;
  double low_, high_;
};

// A parameter as a sentence shows it: whole numbers without decimals (also
// degrees of freedom that happen to be whole), others with the decimals.
QString ParameterText(const KindParameter& parameter, const FieldValue& value, int decimals) {
  if (parameter.whole) return WholeToText(value.asInteger);
  const long double v = value.asFloat;
  // Below 2^53 the cast to a 64-bit integer is exact; the bound also keeps infinity away from it.
  if (parameter.shownWholeWhenWhole && v == std::floor(v) && std::fabs(v) < 0x1p53L)
    return WholeToText(static_cast<std::int64_t>(v));
  return DisplayNumberText(v, decimals);
}

}  // namespace

// Both ends are included; last below first gives an empty vector.
std::vector<double> GraphDistribution::Masses(std::int64_t first, std::int64_t last) const {
  std::vector<double> masses;
  for (std::int64_t k = first; k <= last; ++k) masses.push_back(Density(static_cast<double>(k)));
  return masses;
}

double GraphDistribution::Between(double lo, double hi) const {
  if (!(hi >= lo)) return 0;
  // For whole numbers, lo = 3 and lo = 2.3 both give 2, so the sum starts at 3.
  const double before = Discrete() ? std::ceil(lo) - 1 : lo;  // P(X <= before) is left out
  const double belowHi = Below(hi);
  // Subtracting two values near 1 would lose the digits of a small result, so an interval in the
  // lower half uses lower tails and one in the upper half upper tails.
  if (belowHi <= 0.5) return std::max(belowHi - Below(before), 0.0);
  const double aboveBefore = Above(before);
  if (aboveBefore <= 0.5) return std::max(aboveBefore - Above(hi), 0.0);
  // The interval spans the middle: a standard normal from -1 to 1 gives 1 - 0.159 - 0.159, about
  // 0.683.
  return std::clamp(1 - Below(before) - Above(hi), 0.0, 1.0);
}

std::optional<GraphKind> DescribeGraph(const Question& q, int decimals, QString& reason) {
  const DistributionRow* row = BaseDistribution(AnsweringKind(q));
  if (!row) {
    reason = QStringLiteral("No distribution is chosen");
    return std::nullopt;
  }
  if (const char* rejection = RejectParameters(*row, q.parameters)) {
    reason = QString::fromUtf8(rejection);
    return std::nullopt;
  }
  GraphKind kind;
  kind.distribution = std::make_unique<EngineDistribution>(row->make(q.parameters));
  kind.inverse = AsksForBound(q);
  kind.name = QString::fromUtf8(row->graphName);
  for (int i = 0; i < row->parameterCount; ++i) {
    // Three parameters read "a, b and c", two read "a and b".
    if (i > 0) kind.parameters += i + 1 == row->parameterCount ? QStringLiteral(" and ") : QStringLiteral(", ");
    const KindParameter& parameter = row->parameters[i];
    kind.parameters += QString::fromUtf8(parameter.symbol) + QStringLiteral(" = ") +
                       ParameterText(parameter, q.parameters[i], decimals);
  }
  return kind;
}
