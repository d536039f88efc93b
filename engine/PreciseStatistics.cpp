#include "engine/PreciseStatistics.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <boost/math/constants/constants.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include "engine/MathPolicy.h"

using precise_math::policy;

namespace {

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
// Stegun 26.7.1 with 26.5.27): P(T > |t|) = I_x(nu/2, 1/2) / 2 with
// x = nu / (nu + t^2) and y = 1 - x = t^2 / (nu + t^2), each formed
// directly, and the distance from the mean d = (nu/2) (1 - t)(1 + t) / (nu + t^2)
// (see IncompleteGammaBeta.h), so that none loses digits.
// ---------------------------------------------------------------------------
namespace {

// Also where t^2 overflows (|t| beyond 1e2466: y is then 1 and x = nu / t^2),
// and where x underflows (then with ln x).
BetaPoint StudentTPoint(long double nu, long double t) {
  const long double t2 = t * t;
  BetaPoint point;
  if (!std::isfinite(t2)) {
    const long double x = (nu / std::fabs(t)) / std::fabs(t);
    point = {x, 1, x / 2 - nu / 2};
  } else {
    point = {nu / (nu + t2), t2 / (nu + t2), nu / 2 * ((1 - t) * (1 + t) / (nu + t2))};
  }
  if (point.x == 0) point.logX = std::log(nu) - 2 * std::log(std::fabs(t));
  return point;
}

// Newton's method for the v > 0 at which a tail of a distribution takes a
// value (0 < target <= 1/2), on ln tail against ln v: every tail of the t,
// chi-square and F distributions behaves there like a power or an
// exponential of v, which this keeps close to a straight line, so that a
// start off by orders of magnitude converges as well as a close one. The
// steps stay inside the bracket the tails seen so far give; a step that
// would leave it halves the bracket in ln v instead, or, while one end is
// open, doubles the distance in ln v from the closed end. Beyond the
// extended range the answer is infinity (or 0). logSlope(v) is
// |d tail / d ln v|.
template <class Tail, class LogSlope>
long double RefinedQuantile(long double v, long double target, bool upperTail, Tail tail, LogSlope logSlope) {
  constexpr int MostSteps = 200;
  constexpr long double Converged = 1e-10L;
  if (!(v > 0)) return 0;
  if (!std::isfinite(v)) v = LDBL_MAX;
  long double low = 0, high = INFINITY;  // the bracket
  const long double logTarget = std::log(target);
  for (int step = 0; step < MostSteps; ++step) {
    const long double value = tail(v);
    if (value == target) break;
    const bool rootAbove = upperTail ? value > target : value < target;
    if (rootAbove && v == LDBL_MAX) return INFINITY;  // beyond the largest extended value
    if (!rootAbove && v == LDBL_TRUE_MIN) return 0;   // below the smallest one
    (rootAbove ? low : high) = v;
    // The change of ln v: exp of it multiplies v without rounding it to the
    // last place of ln v (which holds fewer digits of v than v itself).
    long double change = (std::log(value) - logTarget) / (logSlope(v) / value);
    if (!upperTail) change = -change;
    long double next = std::fabs(change) < 0.5L ? v + v * std::expm1(change) : v * std::exp(change);
    if (value > 0 && next == v) break;  // converged to the last place
    if (!(value > 0) || std::isnan(next) || !(next > low && next < high)) {
      const long double logLow = std::log(low), logHigh = std::log(high);
      if (std::isinf(high)) next = std::exp(logLow + std::max(1.0L, std::fabs(logLow)));
      else if (low == 0) next = std::exp(logHigh - std::max(1.0L, std::fabs(logHigh)));
      else next = std::exp((logLow + logHigh) / 2);
      change = 1;
    }
    next = std::clamp(next, LDBL_TRUE_MIN, LDBL_MAX);
    if (next == v) break;
    v = next;
    // Newton's error squares with each step: after a step this small the
    // next one would be below a unit in the last place.
    if (std::fabs(change) < Converged) break;
  }
  return v;
}

}  // namespace

PreciseStudentT::PreciseStudentT(long double nu) : nu_(nu), beta_(nu / 2, 0.5L) {}

long double PreciseStudentT::Tail(long double t) const {
  if (t == 0) return 0.5L;
  if (std::isinf(t)) return 0;
  const Tails tails = beta_.At(StudentTPoint(nu_, t));
  // I_x(nu/2, 1/2) is the tail beyond |t| on both sides; near t = 0 its
  // complement I_y(1/2, nu/2) = P(|T| < |t|) is the one computed.
  return tails.below <= 0.5L ? tails.below / 2 : 0.5L - tails.above / 2;
}

long double PreciseStudentT::Below(long double t) const {
  const long double tail = Tail(t);
  return ClampProbability(t <= 0 ? tail : 1 - tail);
}

long double PreciseStudentT::Above(long double t) const {
  const long double tail = Tail(t);
  return ClampProbability(t >= 0 ? tail : 1 - tail);
}

// The start: the Cornish-Fisher expansion of t in the normal quantile z
// (Abramowitz and Stegun 26.7.5), or, far out in the tail where the density
// falls like a power, P(T > t) ~ c nu^(nu/2 - 1) t^-nu with
// c = Gamma((nu + 1)/2) / (sqrt(pi) Gamma(nu/2)).
long double PreciseStudentT::UpperQuantile(long double p) const {
  if (p > 0.5L) return -UpperQuantile(1 - p);  // 1 - p is exact here
  if (p == 0.5L) return 0;
  const long double nu = nu_, z = StandardNormalUpperQuantile(p), z2 = z * z;
  const long double expansion = z + z * (z2 + 1) / (4 * nu) + z * ((5 * z2 + 16) * z2 + 3) / (96 * nu * nu);
  const long double logC = boost::math::lgamma((nu + 1) / 2, policy) - boost::math::lgamma(nu / 2, policy) -
                           std::log(boost::math::constants::root_pi<long double>());
  const long double power = std::exp((logC + (nu / 2 - 1) * std::log(nu) - std::log(p)) / nu);
  long double start = power > expansion && power > 3 * std::sqrt(nu) ? power : expansion;
  if (std::isnan(start)) start = 1;  // an infinite start is taken as the largest value
  return RefinedQuantile(start, p, true, [&](long double t) { return Tail(t); },
                         [&](long double t) { return beta_.Prefix(StudentTPoint(nu_, t)); });
}

// ---------------------------------------------------------------------------
// Chi-square distribution: the incomplete gamma function at x / 2. Its
// quantiles start from Wilson and Hilferty's approximation
// (X / nu)^(1/3) ~ N(1 - 2 / (9 nu), 2 / (9 nu)) (Abramowitz and Stegun
// 26.4.17), or where that fails (a far lower tail, a small nu) from the
// leading terms of the tails: P(a, x) ~ x^a / Gamma(a + 1) as x -> 0 and
// Q(a, x) ~ x^(a-1) e^-x / Gamma(a) as x -> infinity. (Boost's inverses take
// up to 300 microseconds there.)
// ---------------------------------------------------------------------------

long double PreciseChiSquare::LowerQuantile(long double p) const {
  return p > 0.5L ? Quantile(true, 1 - p) : Quantile(false, p);
}

long double PreciseChiSquare::UpperQuantile(long double p) const {
  return p > 0.5L ? Quantile(false, 1 - p) : Quantile(true, p);
}

long double PreciseChiSquare::Quantile(bool upper, long double p) const {
  const long double a = gamma_.Shape();
  long double start = 0;
  if (gamma_.Tiny()) {
    // P(a, x) = 1 - a E1(x) stays above one half down to exp(-1 / (2a)),
    // far below the smallest extended value; for Q, E1(x) = p / a gives
    // x about exp(-p / a) (small x) or ln(a / p) (large x).
    if (!upper) return 0;
    const long double ratio = p / a;
    start = ratio > 1 ? std::exp(-ratio) : std::log(1 / ratio) + 1;
    if (!(start > 0)) return 0;
  } else {
    const long double z = StandardNormalUpperQuantile(p), root = 1 / (3 * std::sqrt(a));
    const long double base = 1 - root * root + (upper ? z : -z) * root;
    // Far out in the upper tail (x well above a) the leading term of Q.
    const long double large = upper ? -std::log(p) - boost::math::lgamma(a, policy) : 0;
    if (upper && large > a + 4 * std::sqrt(a) + 4) {
      start = large + (a - 1) * std::log(large);
    } else if (base > 0.25L) {
      start = a * base * base * base;
    } else if (!upper) {
      start = std::exp((std::log(p) + boost::math::lgamma(a + 1, policy)) / a);
    } else {
      start = std::exp((std::log1p(-p) + boost::math::lgamma(a + 1, policy)) / a);
    }
    if (!(start > 0)) return 0;  // below the smallest extended value
  }
  const long double x = RefinedQuantile(
      start, p, upper, [&](long double v) { return upper ? gamma_.At(v).above : gamma_.At(v).below; },
      [&](long double v) { return v * gamma_.Density(v); });
  return 2 * x;
}

// ---------------------------------------------------------------------------
// F distribution: the incomplete beta function at x = nu1 f / (nu1 f + nu2).
// With a = nu1 / 2, b = nu2 / 2 and r = a f / b: x = r / (1 + r),
// y = 1 / (1 + r) and the distance from the mean d = b x - a y =
// a (f - 1) / (1 + r), with f - 1 exact near f = 1, where the tails of large
// a and b depend on its every digit.
//
// Its quantiles start, for a wide distribution, from the Cornish-Fisher
// approximation of d with the beta distribution's skewness; otherwise from
// Paulson's approximation (Abramowitz and Stegun 26.6.15), or, in a tail
// too far out for it, from the leading term of the tail, I_x(a, b) ~
// x^a / (a B(a, b)) as x -> 0 (and the same for I_y(b, a)). (Boost's
// inverse of I takes 10 to 300 microseconds and throws at the edges of the
// extended range.)
// ---------------------------------------------------------------------------
namespace {

constexpr long double CornishFisherFrom = 64;  // the spread of d

}  // namespace

BetaPoint PreciseFisherF::PointAt(long double f) const {
  const long double r = a_ / b_ * f;
  if (r <= 1) {
    BetaPoint point{r / (1 + r), 1 / (1 + r), a_ * (f - 1) / (1 + r)};
    if (point.x == 0) point.logX = std::log(a_) - std::log(b_) + std::log(f);
    return point;
  }
  const long double s = 1 / r;  // b / (a f)
  BetaPoint point{1 / (1 + s), s / (1 + s), b_ * ((f - 1) / f) / (1 + s)};
  if (point.y == 0) point.logY = std::log(b_) - std::log(a_) - std::log(f);
  return point;
}

Tails PreciseFisherF::At(long double f) const {
  if (!(f > 0)) return {0, 1};
  if (std::isinf(f)) return {1, 0};
  return beta_.At(PointAt(f));
}

// Paulson: z = (A u - B) / sqrt(c2 u^2 + c1) with u = f^(1/3), c = 2 / (9 nu)
// and A = 1 - c2, B = 1 - c1 is close to a standard normal. Solved for u
// given the normal quantile z; 0 where the tail is too far out for it.
long double PreciseFisherF::PaulsonStart(bool upper, long double p) const {
  const long double c1 = 1 / (9 * a_), c2 = 1 / (9 * b_);  // 2 / (9 nu) with nu = 2a, 2b
  const long double A = 1 - c2, B = 1 - c1;
  const long double z = (upper ? 1 : -1) * StandardNormalUpperQuantile(p), z2 = z * z;
  const long double q2 = A * A - z2 * c2, q0 = B * B - z2 * c1;  // q2 u^2 - 2 A B u + q0 = 0
  const long double discriminant = A * A * B * B - q2 * q0;
  if (!(q2 > 0) || !(discriminant >= 0)) return 0;
  // The root on z's side: A u - B has the sign of z.
  const long double u = (A * B + (z >= 0 ? 1 : -1) * std::sqrt(discriminant)) / q2;
  if (!(u > 0) || (A * u - B) * z < 0) return 0;
  return u * u * u;
}

long double PreciseFisherF::LowerQuantile(long double p) const {
  return p > 0.5L ? Quantile(true, 1 - p) : Quantile(false, p);
}

long double PreciseFisherF::UpperQuantile(long double p) const {
  return p > 0.5L ? Quantile(false, 1 - p) : Quantile(true, p);
}

long double PreciseFisherF::Quantile(bool upper, long double p) const {
  long double start = 0;
  if (beta_.OwnTails() && beta_.Spread() > CornishFisherFrom) {
    const long double spread = beta_.Spread(), n = a_ + b_;
    const long double skewness = 2 * (b_ - a_) * std::sqrt(n + 1) / ((n + 2) * std::sqrt(a_) * std::sqrt(b_));
    const long double z = (upper ? 1 : -1) * StandardNormalUpperQuantile(p);
    const long double d = std::clamp(spread * (z + skewness * (z * z - 1) / 6), -a_ / 2, b_ / 2);
    start = b_ / a_ * ((a_ + d) / (b_ - d));
  } else {
    start = PaulsonStart(upper, p);
    if (!(start > 0) || !std::isfinite(start)) {
      const long double logBeta = beta_.LogBeta();
      const long double logRatio = std::log(b_) - std::log(a_), logP = std::log(p);
      start = std::exp(upper ? logRatio - (logP + std::log(b_) + logBeta) / b_
                             : logRatio + (logP + std::log(a_) + logBeta) / a_);
      if (std::isnan(start)) start = 1;
    }
  }
  return RefinedQuantile(
      start, p, upper, [&](long double f) { return upper ? At(f).above : At(f).below; },
      [&](long double f) { return beta_.Prefix(PointAt(f)); });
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
