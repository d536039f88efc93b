#include "engine/PreciseStatistics.h"

#include <algorithm>
#include <cmath>

#include <boost/math/constants/constants.hpp>
#include <boost/math/policies/policy.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/erf.hpp>

namespace {

// Boost.Math reports nothing: no exception, no errno. Every input reaching it
// has been checked, so these only decide what an underflowing result is (0).
namespace policies = boost::math::policies;
using Policy = policies::policy<
    policies::domain_error<policies::ignore_error>, policies::pole_error<policies::ignore_error>,
    policies::overflow_error<policies::ignore_error>, policies::underflow_error<policies::ignore_error>,
    policies::denorm_error<policies::ignore_error>, policies::evaluation_error<policies::ignore_error>,
    policies::rounding_error<policies::ignore_error>, policies::indeterminate_result_error<policies::ignore_error>>;
const Policy policy;

constexpr long double OneDivRootTwo = boost::math::constants::one_div_root_two<long double>();
constexpr long double RootTwo = boost::math::constants::root_two<long double>();
constexpr long double OneDivRootTwoPi = boost::math::constants::one_div_root_two_pi<long double>();
constexpr long double OneDivRootPi = boost::math::constants::one_div_root_pi<long double>();

long double ClampProbability(long double p) { return std::clamp(p, 0.0L, 1.0L); }

// P(Z > z) for Z standard normal: erfc(z / sqrt 2) / 2. Boost forms the
// exp(-w^2) of erfc from w split in two halves, so the tail keeps its relative
// precision down to 1e-4900.
long double StandardNormalAbove(long double z) { return boost::math::erfc(z * OneDivRootTwo, policy) / 2; }

}  // namespace

// ---------------------------------------------------------------------------
// Normal distribution through the complementary error function.
// ---------------------------------------------------------------------------

// (x - mean) / stdDev, also where x - mean alone would leave the extended range.
long double PreciseNormal::Standardised(long double x) const {
  const long double difference = x - mean_;
  if (std::isfinite(difference)) return difference / stdDev_;
  return x / stdDev_ - mean_ / stdDev_;
}

long double PreciseNormal::Below(long double x) const { return ClampProbability(StandardNormalAbove(-Standardised(x))); }

long double PreciseNormal::Above(long double x) const { return ClampProbability(StandardNormalAbove(Standardised(x))); }

// The upper quantile of the standard normal distribution. Boost's inverse of erfc (rational approximations, within about two units
// in the last place) gives z0 = sqrt 2 erfc_inv(2q). One Halley step on
// f(z) = P(Z > z) - q, with f' = -phi(z) and f'' = z phi(z), then gives
// z1 = z0 - u / (1 + z0 u / 2) with u = f / f'. The residual f is formed where
// it keeps its digits: as (1/2 - q) - erf(w)/2 in the centre and as
// erfc(w)/2 - q in the tail, with w = z0 / sqrt 2 carried as two extended
// values (the rounding of the division by sqrt 2 enters through erf's slope).
// Measured over 1,250 probabilities from 1e-4900 to 1 - 1e-4 against 60-digit
// values: median error 0.3, largest 2.2 units in the last place (Boost's erf
// and erfc are themselves good to about one unit).
long double StandardNormalUpperQuantile(long double q) {
  if (q > 0.5L) return -StandardNormalUpperQuantile(1 - q);  // 1 - q is exact here
  if (q == 0.5L) return 0;
  const long double z = RootTwo * boost::math::erfc_inv(2 * q, policy);
  const long double density = OneDivRootTwoPi * std::exp(-z * z / 2);
  if (!std::isfinite(z) || !(density > 0)) return z;
  // 1/sqrt 2 = OneDivRootTwo + OneDivRootTwoLow, and w = z / sqrt 2 = wHigh + wLow.
  constexpr long double OneDivRootTwoLow = 1.895032558893257079655062e-20L;
  const long double wHigh = z * OneDivRootTwo;
  const long double wLow = std::fma(z, OneDivRootTwo, -wHigh) + z * OneDivRootTwoLow;
  const long double slope = wLow * OneDivRootPi * std::exp(-wHigh * wHigh);  // wLow d(erf(w) / 2) / dw
  const long double residual = q >= 0.25L ? (0.5L - q) - (boost::math::erf(wHigh, policy) / 2 + slope)
                                          : (boost::math::erfc(wHigh, policy) / 2 - slope) - q;
  const long double u = -residual / density;
  return z - u / (1 + z * u / 2);
}

long double PreciseNormal::LowerQuantile(long double p) const {
  return std::fma(stdDev_, -StandardNormalUpperQuantile(p), mean_);
}

long double PreciseNormal::UpperQuantile(long double p) const {
  return std::fma(stdDev_, StandardNormalUpperQuantile(p), mean_);
}

// The inverse normal table: Fix A looks for B, Fix B for A. Between the
// bounds, the target tail is formed on the side where it is at most one half,
// so that it keeps its relative precision; an end exists only while the
// target tail lies in (0, 1).
PreciseBoundResult PreciseInverseNormalBound(int range, int fixType, const PreciseNormal& normal,
                                             long double probability, long double given, long double& bound) {
  if (!IsRangeType(range)) return PreciseBoundResult::NothingComputed;
  const long double p = probability;
  long double end = 0;
  if (range == XEqA) {
    return PreciseBoundResult::NoBound;
  } else if (range == XLtA || range == XLeA) {
    end = normal.LowerQuantile(p);
  } else if (range == XGtA || range == XGeA) {
    end = normal.UpperQuantile(p);
  } else {
    if (fixType != FixA && fixType != FixB) return PreciseBoundResult::NothingComputed;
    const long double below = normal.Below(given), above = normal.Above(given);
    // Between, Fix A: P(X <= B) = P(X <= A) + P.  Fix B: P(X > A) = P(X > B) + P.
    // Outside, Fix A: P(X > B) = P - P(X <= A).  Fix B: P(X <= A) = P - P(X > B).
    const bool findB = fixType == FixA;
    if (IsBetweenRange(range)) {
      const long double sameSide = (findB ? below : above) + p;
      if (sameSide < 0.5L) {
        end = findB ? normal.LowerQuantile(sameSide) : normal.UpperQuantile(sameSide);
      } else {
        const long double otherSide = (findB ? above : below) - p;
        if (!(otherSide > 0)) return PreciseBoundResult::NoBound;
        end = findB ? normal.UpperQuantile(otherSide) : normal.LowerQuantile(otherSide);
      }
    } else {
      const long double tail = p - (findB ? below : above);
      if (!(tail > 0)) return PreciseBoundResult::NoBound;
      end = findB ? normal.UpperQuantile(tail) : normal.LowerQuantile(tail);
    }
  }
  if (!std::isfinite(end)) return PreciseBoundResult::OutOfRange;
  bound = end;
  return PreciseBoundResult::Found;
}

// ---------------------------------------------------------------------------
// Exponential distribution with mean m: P(X <= x) = -expm1(-x / m) and
// P(X > x) = exp(-x / m), each accurate to the last place.
// ---------------------------------------------------------------------------
long double PreciseExponential::Below(long double x) const {
  if (!(x > 0)) return 0;
  return ClampProbability(-std::expm1(-(x / mean_)));
}

long double PreciseExponential::Above(long double x) const {
  if (!(x > 0)) return 1;
  return ClampProbability(std::exp(-(x / mean_)));
}

long double PreciseExponential::Median() const { return mean_ * boost::math::constants::ln_two<long double>(); }

// ---------------------------------------------------------------------------
// Student t through the regularised incomplete beta function (Abramowitz and
// Stegun 26.7.1 with 26.5.27): for t < 0, P(T <= t) = I_x(nu/2, 1/2) / 2 with
// x = nu / (nu + t^2). Where t^2 is small beside nu the complement
// 1 - I_{1-x}(1/2, nu/2) is used, with 1 - x = t^2 / (nu + t^2) formed
// directly, so that neither loses digits.
// ---------------------------------------------------------------------------
namespace {

// P(T > |t|), the tail beyond |t|.
long double StudentTTail(std::int64_t nu, long double t) {
  if (t == 0) return 0.5L;
  if (std::isinf(t)) return 0;
  const long double df = static_cast<long double>(nu);
  const long double t2 = t * t;
  if (!std::isfinite(t2)) {
    // |t| beyond 1e2466: t^2 overflows, but x = nu / t^2 is tiny and the
    // incomplete beta function is x^(nu/2) times a factor near 1.
    const long double x = (df / std::fabs(t)) / std::fabs(t);
    return boost::math::ibeta(df / 2, 0.5L, x, policy) / 2;
  }
  if (df > 2 * t2) return boost::math::ibetac(0.5L, df / 2, t2 / (df + t2), policy) / 2;
  return boost::math::ibeta(df / 2, 0.5L, df / (df + t2), policy) / 2;
}

}  // namespace

long double PreciseStudentT::Below(long double t) const {
  const long double tail = StudentTTail(nu_, t);
  return ClampProbability(t <= 0 ? tail : 1 - tail);
}

long double PreciseStudentT::Above(long double t) const {
  const long double tail = StudentTTail(nu_, t);
  return ClampProbability(t >= 0 ? tail : 1 - tail);
}

// ---------------------------------------------------------------------------
// Binomial and Poisson distributions.
//
// Boost's incomplete beta and gamma functions lose digits with parameters in
// the hundreds of thousands (relative errors of 1e-14 to 4e-13 measured at
// n = 10^6 and lambda = 10^6, as their power terms carry the rounding of their
// base raised to that power), so these two are computed here:
//
// - each probability P(X = k) by the saddle point expansion of C. Loader,
//   "Fast and Accurate Computation of Binomial Probabilities" (2000): the
//   Stirling series error and the deviance term bd0(x, M) = x ln(x/M) + M - x
//   keep every digit where the plain formula cancels;
// - each tail by exact summation outward from its bound, away from the mode,
//   so that the terms only shrink; it stops once the rest of the tail, at most
//   term / (1 - ratio), no longer counts. The tail on the far side of the mode
//   is one minus the tail on the near side, and is then at least about 1/2.
//
// A tail costs about ten standard deviations of terms at most (some 4,600
// terms for n = 10^6 and p = 1/2).
// ---------------------------------------------------------------------------
namespace {

constexpr long double LnTwoPi = 1.837877066409345483560659472811235279723L;
constexpr long double NegligibleShare = 0x1p-66L;  // half a unit in the last place of 1

// ln(n!) - ((n + 1/2) ln n - n + ln sqrt(2 pi)) for n >= 1: a table up to 30,
// the Stirling series (Abramowitz and Stegun 6.1.41) above.
long double StirlingError(long double n) {
  static constexpr long double Table[] = {
      0,  // unused
      8.106146679532725821967026e-2L, 4.134069595540929409382208e-2L, 2.767792568499833914878929e-2L,
      2.079067210376509311152277e-2L, 1.664469118982119216319487e-2L, 1.387612882307074799874573e-2L,
      1.189670994589177009505572e-2L, 1.041126526197209649747857e-2L, 9.255462182712732917728637e-3L,
      8.330563433362871256469319e-3L, 7.573675487951840794972024e-3L, 6.942840107209529865664153e-3L,
      6.408994188004207068439631e-3L, 5.951370112758847735624416e-3L, 5.554733551962801371038690e-3L,
      5.207655919609640440717997e-3L, 4.901395948434737860716818e-3L, 4.629153749334028592427213e-3L,
      4.385560249232324268287736e-3L, 4.166319691996922457462923e-3L, 3.967954218640859617287637e-3L,
      3.787618068444434577866677e-3L, 3.622960224683094707381198e-3L, 3.472021382978766962945115e-3L,
      3.333155636728092875807019e-3L, 3.204970228055038011184157e-3L, 3.086278682608777063256241e-3L,
      2.976063983550408826021163e-3L, 2.873449362352466387552351e-3L, 2.777674929752693603594904e-3L,
  };
  if (n <= 30) return Table[static_cast<int>(n)];
  const long double r = 1 / n, r2 = r * r;
  return r * (1.0L / 12 - r2 * (1.0L / 360 - r2 * (1.0L / 1260 - r2 * (1.0L / 1680 -
         r2 * (1.0L / 1188 - r2 * (691.0L / 360360 - r2 * (1.0L / 156)))))));
}

// bd0(x, m) = x ln(x / m) + m - x for x, m > 0, without cancellation: near
// x = m by the series 2x sum v^(2j+1) / (2j + 1) - (x - m) with
// v = (x - m) / (x + m), which for |v| < 1/2 needs at most some 30 terms.
long double DevianceTerm(long double x, long double m) {
  const long double d = x - m, s = x + m;
  if (std::fabs(d) < s / 2) {
    long double v = d / s;
    long double sum = d * v, e = 2 * x * v;
    v = v * v;
    for (int j = 1; j < 100; ++j) {
      e *= v;
      const long double next = sum + e / (2 * j + 1);
      if (next == sum) break;
      sum = next;
    }
    return sum;
  }
  const long double ratio = x / m;
  const long double logRatio = std::isnormal(ratio) && std::isfinite(ratio) ? std::log(ratio) : std::log(x) - std::log(m);
  return x * logRatio + (m - x);
}

// A sum of positive terms with the rounding of every addition carried along
// (Neumaier's variant of Kahan summation).
class CompensatedSum {
 public:
  void Add(long double v) {
    const long double t = sum_ + v;
    compensation_ += std::fabs(sum_) >= std::fabs(v) ? (sum_ - t) + v : (v - t) + sum_;
    sum_ = t;
  }
  long double Value() const { return sum_ + compensation_; }
  long double Rough() const { return sum_; }

 private:
  long double sum_ = 0, compensation_ = 0;
};

// The sum of first, first * ratio(i0), ... while the ratios stay below 1 and
// shrink: ratio(i) takes the term of index i to the next. last bounds the index.
template <class Ratio>
long double TailSum(long double first, std::int64_t i0, std::int64_t step, std::int64_t last, Ratio&& ratio) {
  CompensatedSum sum;
  long double term = first;
  for (std::int64_t i = i0; term > 0; i += step) {
    sum.Add(term);
    if (i == last) break;
    const long double r = ratio(i);
    if (term * r <= sum.Rough() * NegligibleShare * (1 - r)) break;  // the rest is below term r / (1 - r)
    term *= r;
  }
  return sum.Value();
}

}  // namespace

PreciseBinomial::PreciseBinomial(std::int64_t n, long double p)
    : n_(n), p_(p), q_(1 - p), mode_(std::floor((static_cast<long double>(n) + 1) * p)) {}

long double PreciseBinomial::Probability(std::int64_t k) const {
  if (k < 0 || k > n_) return 0;
  if (p_ == 0) return k == 0 ? 1 : 0;
  if (p_ == 1) return k == n_ ? 1 : 0;
  if (n_ == 0) return 1;
  const long double n = static_cast<long double>(n_), x = static_cast<long double>(k);
  if (k == 0) return std::exp(n * std::log1p(-p_));
  if (k == n_) return std::exp(n * std::log(p_));
  const long double lc = StirlingError(n) - StirlingError(x) - StirlingError(n - x) - DevianceTerm(x, n * p_) -
                         DevianceTerm(n - x, n * q_);
  const long double lf = LnTwoPi + std::log(x) + std::log1p(-x / n);
  return ClampProbability(std::exp(lc - lf / 2));
}

long double PreciseBinomial::AtMostSummedDown(std::int64_t k) const {
  const long double n = static_cast<long double>(n_);
  return TailSum(Probability(k), k, -1, 0, [&](std::int64_t i) {
    const long double x = static_cast<long double>(i);
    return (x * q_) / ((n - x + 1) * p_);  // P(X = i - 1) / P(X = i)
  });
}

long double PreciseBinomial::AtLeastSummedUp(std::int64_t k) const {
  const long double n = static_cast<long double>(n_);
  return TailSum(Probability(k), k, 1, n_, [&](std::int64_t i) {
    const long double x = static_cast<long double>(i);
    return ((n - x) * p_) / ((x + 1) * q_);  // P(X = i + 1) / P(X = i)
  });
}

long double PreciseBinomial::Below(std::int64_t k) const {
  if (k <= 0) return 0;
  if (k > n_) return 1;
  if (p_ == 0) return 1;  // X = 0 < k
  if (p_ == 1) return 0;  // X = n >= k
  if (static_cast<long double>(k - 1) < mode_) return ClampProbability(AtMostSummedDown(k - 1));
  return ClampProbability(1 - AtLeastSummedUp(k));
}

long double PreciseBinomial::Above(std::int64_t k) const {
  if (k < 0) return 1;
  if (k >= n_) return 0;
  if (p_ == 0) return 0;  // X = 0 <= k
  if (p_ == 1) return 1;  // X = n > k
  if (static_cast<long double>(k + 1) > mode_) return ClampProbability(AtLeastSummedUp(k + 1));
  return ClampProbability(1 - AtMostSummedDown(k));
}

PrecisePoisson::PrecisePoisson(long double lambda) : lambda_(lambda), mode_(std::floor(lambda)) {}

long double PrecisePoisson::Probability(std::int64_t k) const {
  if (k < 0) return 0;
  if (lambda_ == 0) return k == 0 ? 1 : 0;
  if (k == 0) return std::exp(-lambda_);
  const long double x = static_cast<long double>(k);
  return ClampProbability(std::exp(-StirlingError(x) - DevianceTerm(x, lambda_) - (LnTwoPi + std::log(x)) / 2));
}

long double PrecisePoisson::AtMostSummedDown(std::int64_t k) const {
  return TailSum(Probability(k), k, -1, 0, [&](std::int64_t i) { return static_cast<long double>(i) / lambda_; });
}

long double PrecisePoisson::AtLeastSummedUp(std::int64_t k) const {
  return TailSum(Probability(k), k, 1, -1,
                 [&](std::int64_t i) { return lambda_ / (static_cast<long double>(i) + 1); });
}

long double PrecisePoisson::Below(std::int64_t k) const {
  if (k <= 0) return 0;
  if (lambda_ == 0) return 1;
  if (static_cast<long double>(k - 1) < mode_) return ClampProbability(AtMostSummedDown(k - 1));
  return ClampProbability(1 - AtLeastSummedUp(k));
}

long double PrecisePoisson::Above(std::int64_t k) const {
  if (k < 0) return 1;
  if (lambda_ == 0) return 0;
  if (static_cast<long double>(k + 1) > mode_) return ClampProbability(AtLeastSummedUp(k + 1));
  return ClampProbability(1 - AtMostSummedDown(k));
}
