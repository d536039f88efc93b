#include "plot/GraphDistribution.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/exponential.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/poisson.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <limits>

#include "controls/KyvoConvert.h"

// ---------------------------------------------------------------------------
// The distributions are Boost.Math's (boost/math/distributions), in double
// precision: a graph needs a few digits, not the engine's extended ones. Their
// errors are quiet (a domain error gives NaN, which the wrappers below never
// let through), and discrete quantiles round outwards.
// ---------------------------------------------------------------------------

namespace {

namespace bm = boost::math;
namespace pol = boost::math::policies;
using GraphPolicy =
    pol::policy<pol::domain_error<pol::ignore_error>, pol::pole_error<pol::ignore_error>,
                pol::overflow_error<pol::ignore_error>, pol::evaluation_error<pol::ignore_error>,
                pol::rounding_error<pol::ignore_error>, pol::promote_double<false>,
                pol::discrete_quantile<pol::integer_round_outwards>>;

constexpr double Infinity = std::numeric_limits<double>::infinity();

// Boost gives the largest double for an unbounded end, and the smallest
// normal one for an end at 0 that the distribution leaves out.
double SupportEnd(double v) {
  if (std::abs(v) <= std::numeric_limits<double>::min()) return 0;
  return std::abs(v) >= 0.5 * std::numeric_limits<double>::max() ? std::copysign(Infinity, v) : v;
}

double Probability(double p) { return std::isnan(p) ? 0 : std::clamp(p, 0.0, 1.0); }

template <class D>
class BoostContinuous final : public GraphDistribution {
 public:
  explicit BoostContinuous(D d)
      : d_(d), low_(SupportEnd(bm::support(d).first)), high_(SupportEnd(bm::support(d).second)) {}

  bool Discrete() const override { return false; }
  double SupportLow() const override { return low_; }
  double SupportHigh() const override { return high_; }
  double Density(double x) const override {
    if (!(x >= low_ && x <= high_)) return 0;
    const double f = bm::pdf(d_, x);
    return f > 0 ? f : 0;  // NaN too; a pole stays infinite
  }
  double Below(double x) const override {
    if (x <= low_) return 0;
    if (x >= high_) return 1;
    return Probability(bm::cdf(d_, x));
  }
  double Above(double x) const override {
    if (x <= low_) return 1;
    if (x >= high_) return 0;
    return Probability(bm::cdf(bm::complement(d_, x)));
  }
  double LowerQuantile(double p) const override { return bm::quantile(d_, p); }
  double UpperQuantile(double p) const override { return bm::quantile(bm::complement(d_, p)); }
  std::optional<double> Mean() const override {
    const double m = bm::mean(d_);
    return std::isfinite(m) ? std::optional<double>(m) : std::nullopt;
  }

 private:
  D d_;
  double low_, high_;
};

// The F quantiles from the inverse of the regularized incomplete beta
// function (Abramowitz and Stegun 26.6.2: X = ν₂ u / (ν₁ (1 - u)) with u
// beta(ν₁/2, ν₂/2) distributed), inverting on the side of the small tail so
// that far tails keep their digits; Boost's own F quantile leaves its second
// result unset on some error paths.
using FisherFDistribution = bm::fisher_f_distribution<double, GraphPolicy>;

template <>
double BoostContinuous<FisherFDistribution>::LowerQuantile(double p) const {
  const double a = d_.degrees_of_freedom1() / 2, b = d_.degrees_of_freedom2() / 2;
  const double u = bm::ibeta_inv(a, b, p, GraphPolicy());  // P(U <= u) = p
  return b * u / (a * (1 - u));
}

template <>
double BoostContinuous<FisherFDistribution>::UpperQuantile(double p) const {
  const double a = d_.degrees_of_freedom1() / 2, b = d_.degrees_of_freedom2() / 2;
  const double w = bm::ibeta_inv(b, a, p, GraphPolicy());  // 1 - u, with P(U > u) = p
  return b * (1 - w) / (a * w);
}

// A discrete distribution on 0 .. high. Ratio(k) is P(X = k + 1) / P(X = k):
// a run of masses is one Boost value at the mode and a product outwards.
template <class D, class Ratio>
class BoostDiscrete final : public GraphDistribution {
 public:
  BoostDiscrete(D d, double mode, Ratio ratio)
      : d_(d), high_(SupportEnd(bm::support(d).second)), mode_(mode), ratio_(ratio) {}

  bool Discrete() const override { return true; }
  double SupportLow() const override { return 0; }
  double SupportHigh() const override { return high_; }
  double Density(double x) const override {
    if (!(x >= 0 && x <= high_) || x != std::floor(x)) return 0;
    const double f = bm::pdf(d_, x);
    return f > 0 ? f : 0;
  }
  double Below(double x) const override {
    const double k = std::floor(x);
    if (!(k >= 0)) return 0;
    if (k >= high_) return 1;
    return Probability(bm::cdf(d_, k));
  }
  double Above(double x) const override {
    const double k = std::floor(x);
    if (!(k >= 0)) return 1;
    if (k >= high_) return 0;
    return Probability(bm::cdf(bm::complement(d_, k)));
  }
  double LowerQuantile(double p) const override { return bm::quantile(d_, p); }
  double UpperQuantile(double p) const override { return bm::quantile(bm::complement(d_, p)); }
  std::optional<double> Mean() const override { return bm::mean(d_); }

  std::vector<double> Masses(std::int64_t first, std::int64_t last) const override {
    std::vector<double> masses(static_cast<std::size_t>(std::max<std::int64_t>(last - first + 1, 0)), 0.0);
    const double lo = std::max<double>(static_cast<double>(first), 0);
    const double hi = std::min<double>(static_cast<double>(last), high_);
    if (masses.empty() || lo > hi) return masses;
    const double anchor = std::clamp(mode_, lo, hi);
    const auto at = [&](double k) -> double& { return masses[static_cast<std::size_t>(k - static_cast<double>(first))]; };
    at(anchor) = Density(anchor);
    for (double k = anchor; k < hi; ++k) at(k + 1) = at(k) * ratio_(k);
    for (double k = anchor; k > lo; --k) {
      const double r = ratio_(k - 1);
      at(k - 1) = r > 0 ? at(k) / r : 0;
    }
    return masses;
  }

 private:
  D d_;
  double high_, mode_;
  Ratio ratio_;
};

// All the probability at one whole number (no trials, p of 0 or 1, λ = 0).
class PointMass final : public GraphDistribution {
 public:
  explicit PointMass(double at) : at_(at) {}
  bool Discrete() const override { return true; }
  double SupportLow() const override { return at_; }
  double SupportHigh() const override { return at_; }
  double Density(double x) const override { return x == at_ ? 1 : 0; }
  double Below(double x) const override { return x >= at_ ? 1 : 0; }
  double Above(double x) const override { return x >= at_ ? 0 : 1; }
  double LowerQuantile(double) const override { return at_; }
  double UpperQuantile(double) const override { return at_; }
  std::optional<double> Mean() const override { return at_; }

 private:
  double at_;
};

template <class D>
std::unique_ptr<GraphDistribution> Continuous(D d) {
  return std::make_unique<BoostContinuous<D>>(d);
}

template <class D, class Ratio>
std::unique_ptr<GraphDistribution> Discrete(D d, double mode, Ratio ratio) {
  return std::make_unique<BoostDiscrete<D, Ratio>>(d, mode, ratio);
}

// A parameter as a double; nothing when it is not finite there.
std::optional<double> Parameter(long double v) {
  const double d = static_cast<double>(v);
  return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// Degrees of freedom as a sentence shows them: whole ones as whole numbers,
// others with the decimals.
QString DegreesOfFreedomText(double nu, long double typed, int decimals) {
  if (nu == std::floor(nu) && nu < 2147483648.0) return IntToText(static_cast<std::int32_t>(nu));
  return FloatToFixedText(typed, decimals);
}

}  // namespace

std::vector<double> GraphDistribution::Masses(std::int64_t first, std::int64_t last) const {
  std::vector<double> masses;
  for (std::int64_t k = first; k <= last; ++k) masses.push_back(Density(static_cast<double>(k)));
  return masses;
}

double GraphDistribution::Between(double lo, double hi) const {
  if (!(hi >= lo)) return 0;
  const double before = Discrete() ? std::ceil(lo) - 1 : lo;  // P(X <= before) is left out
  const double belowHi = Below(hi);
  if (belowHi <= 0.5) return std::max(belowHi - Below(before), 0.0);
  const double aboveBefore = Above(before);
  if (aboveBefore <= 0.5) return std::max(aboveBefore - Above(hi), 0.0);
  return std::clamp(1 - Below(before) - Above(hi), 0.0, 1.0);
}

std::optional<GraphKind> DescribeGraph(const Question& q, int decimals, QString& reason) {
  const auto number = [decimals](long double v) { return FloatToFixedText(v, decimals); };
  const auto refuse = [&reason](const char* why) {
    reason = QString::fromUtf8(why);
    return std::nullopt;
  };
  GraphKind kind;
  switch (q.distribution) {
    case Normal:
    case InverseNormal: {
      const auto mean = Parameter(q.mean.asFloat), sd = Parameter(q.sdev.asFloat);
      if (!mean || !sd) return refuse(NotFiniteRejection);
      if (!(*sd > 0)) return refuse(StdDevRejection);
      kind.distribution = Continuous(bm::normal_distribution<double, GraphPolicy>(*mean, *sd));
      kind.inverse = q.distribution == InverseNormal;
      kind.name = QStringLiteral("normal distribution");
      kind.parameters = QStringLiteral("\u03bc = ") + number(q.mean.asFloat) + QStringLiteral(" and \u03c3 = ") +
                        number(q.sdev.asFloat);
      break;
    }
    case Binomial: {
      const long double p = q.mean.asFloat;
      const std::int32_t n = q.sdev.asInteger;
      if (!(p >= 0 && p <= 1)) return refuse(BinomialPRejection);
      if (n < 0) return refuse(TrialsRejection);
      if (n == 0 || p == 0) kind.distribution = std::make_unique<PointMass>(0);
      else if (p == 1) kind.distribution = std::make_unique<PointMass>(n);
      else {
        const double pd = static_cast<double>(p), nd = n, odds = pd / (1 - pd);
        kind.distribution = Discrete(bm::binomial_distribution<double, GraphPolicy>(nd, pd),
                                     std::min(std::floor((nd + 1) * pd), nd),
                                     [nd, odds](double k) { return (nd - k) / (k + 1) * odds; });
      }
      kind.name = QStringLiteral("binomial distribution");
      kind.parameters = QStringLiteral("p = ") + number(p) + QStringLiteral(" and n = ") + IntToText(n);
      break;
    }
    case Poisson: {
      const auto lambda = Parameter(q.mean.asFloat);
      if (!lambda) return refuse(NotFiniteRejection);
      if (!(*lambda >= 0)) return refuse(LambdaRejection);
      if (*lambda == 0) kind.distribution = std::make_unique<PointMass>(0);
      else {
        const double l = *lambda;
        kind.distribution = Discrete(bm::poisson_distribution<double, GraphPolicy>(l), std::floor(l),
                                     [l](double k) { return l / (k + 1); });
      }
      kind.name = QStringLiteral("Poisson distribution");
      kind.parameters = QStringLiteral("\u03bb = ") + number(q.mean.asFloat);
      break;
    }
    case Exponential: {
      const auto mean = Parameter(q.mean.asFloat);
      if (!mean) return refuse(NotFiniteRejection);
      if (!(*mean > 0)) return refuse(ExponentialMeanRejection);
      kind.distribution = Continuous(bm::exponential_distribution<double, GraphPolicy>(1 / *mean));
      kind.name = QStringLiteral("exponential distribution");
      kind.parameters = QStringLiteral("\u03bc = ") + number(q.mean.asFloat);
      break;
    }
    case StudentT:
    case InverseStudentT: {
      const auto nu = Parameter(q.mean.asFloat);
      if (!nu) return refuse(NotFiniteRejection);
      if (!(*nu > 0)) return refuse(DegreesOfFreedomRejection);
      kind.distribution = Continuous(bm::students_t_distribution<double, GraphPolicy>(*nu));
      kind.inverse = q.distribution == InverseStudentT;
      kind.name = QStringLiteral("Student t distribution");
      kind.parameters = QStringLiteral("\u03bd = ") + DegreesOfFreedomText(*nu, q.mean.asFloat, decimals);
      break;
    }
    case ChiSquare:
    case InverseChiSquare: {
      const auto nu = Parameter(q.mean.asFloat);
      if (!nu) return refuse(NotFiniteRejection);
      if (!(*nu > 0)) return refuse(DegreesOfFreedomRejection);
      kind.distribution = Continuous(bm::chi_squared_distribution<double, GraphPolicy>(*nu));
      kind.inverse = q.distribution == InverseChiSquare;
      kind.name = QStringLiteral("chi-square distribution");
      kind.parameters = QStringLiteral("\u03bd = ") + DegreesOfFreedomText(*nu, q.mean.asFloat, decimals);
      break;
    }
    case FisherF:
    case InverseFisherF: {
      const auto nu1 = Parameter(q.mean.asFloat), nu2 = Parameter(q.sdev.asFloat);
      if (!nu1 || !nu2) return refuse(NotFiniteRejection);
      if (!(*nu1 > 0 && *nu2 > 0)) return refuse(TwoDegreesOfFreedomRejection);
      kind.distribution = Continuous(FisherFDistribution(*nu1, *nu2));
      kind.inverse = q.distribution == InverseFisherF;
      kind.name = QStringLiteral("F distribution");
      kind.parameters = QStringLiteral("\u03bd\u2081 = ") + DegreesOfFreedomText(*nu1, q.mean.asFloat, decimals) +
                        QStringLiteral(" and \u03bd\u2082 = ") + DegreesOfFreedomText(*nu2, q.sdev.asFloat, decimals);
      break;
    }
    default: return refuse("No distribution is chosen");
  }
  return kind;
}
