#include "engine/precise/IncompleteGammaBeta.h"

#include <algorithm>
#include <cmath>

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/expint.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/special_functions/log1p.hpp>

#include "engine/precise/MathPolicy.h"

using precise_math::policy;

namespace {

// ln of the smallest positive extended value, rounded down: a tail whose
// exponent lies below it is 0 in the extended type.
constexpr long double UnderflowExponent = -11500;

}  // namespace

// ---------------------------------------------------------------------------
// Incomplete gamma function.
//
// Boost computes P and Q from the prefix x^a e^-x / Gamma(a) times a series
// or a continued fraction, except near the centre, where it uses Temme's
// uniform expansion (N. M. Temme, "The asymptotic expansion of the incomplete
// gamma functions", SIAM J. Math. Anal. 10 (1979); DLMF 8.12.3 to 8.12.7):
// Q(a, x) = erfc(eta sqrt(a/2)) / 2 + exp(-a eta^2 / 2) / sqrt(2 pi a) sum c_k(eta) a^-k.
// Its prefix loses about a units in the last place (3e-14 measured at
// a = 5 10^5 in a tail of 1e-300). Temme's expansion keeps its digits also
// in the tails: its error is that of erfc at an argument known to a few units
// in the last place, 2 y units for erfc(sqrt y), below 1e-15 for any tail
// the extended type can hold; Boost's coefficient polynomials hold for
// |x - a| / a < 0.4. So the expansion answers for a > 20 within that reach,
// and Boost elsewhere: for a below 20, or for a tail beyond the reach, which
// for a above 10^4 lies below 1e-270 and for a above 1.9 10^5 below the
// smallest extended value.
//
// For a below 1e-30 (where Boost fails once a is subnormal), Q(a, x) =
// a Gamma(a, x) / Gamma(a + 1) = a E1(x) to within a relative a |ln x|, below
// 1e-26 for any x the extended type holds.
// ---------------------------------------------------------------------------
namespace {

constexpr long double TemmeFrom = 20;
constexpr long double TemmeReach = 0.4L;
constexpr long double ExponentialIntegralBelow = 1e-30L;

// The tail on x's side of a: P(a, x) for x < a, Q(a, x) for x >= a.
long double TemmeSmallerTail(long double a, long double x) {
  using Precision = boost::integral_constant<int, 64>;
  return boost::math::detail::igamma_temme_large(a, x, policy, static_cast<const Precision*>(nullptr));
}

}  // namespace

Tails IncompleteGamma::At(long double x) const {
  if (!(x > 0)) return {0, 1};
  if (std::isinf(x)) return {1, 0};
  const long double a = a_;
  const bool aboveMean = x >= a;
  const auto fromSmaller = [aboveMean](long double small) {
    return aboveMean ? Tails{1 - small, small} : Tails{small, 1 - small};
  };
  if (a < ExponentialIntegralBelow) {
    const long double upper = a * boost::math::expint(1, x, policy);
    return {1 - upper, upper};
  }
  if (a > TemmeFrom) {
    const long double sigma = (x - a) / a;
    if (std::fabs(sigma) < TemmeReach) return fromSmaller(TemmeSmallerTail(a, x));
    // The tail is at most exp(-a (sigma - ln(1 + sigma))).
    if (std::isfinite(sigma) && a * boost::math::log1pmx(sigma, policy) < UnderflowExponent) return fromSmaller(0);
  }
  // Boost keeps the digits of whichever function is asked for; the other one
  // is 1 minus it only while that keeps its digits too.
  if (aboveMean) {
    const long double upper = boost::math::gamma_q(a, x, policy);
    if (upper <= 0.5L) return {1 - upper, upper};
    return {boost::math::gamma_p(a, x, policy), upper};
  }
  const long double lower = boost::math::gamma_p(a, x, policy);
  if (lower <= 0.5L) return {lower, 1 - lower};
  return {lower, boost::math::gamma_q(a, x, policy)};
}

long double IncompleteGamma::Density(long double x) const {
  if (a_ < ExponentialIntegralBelow) return a_ * std::exp(-x) / x;  // -d(a E1(x)) / dx
  return boost::math::gamma_p_derivative(a_, x, policy);
}

bool IncompleteGamma::Tiny() const { return a_ < ExponentialIntegralBelow; }

// ---------------------------------------------------------------------------
// Incomplete beta function.
//
// Boost's power terms x^a y^b lose about max(a, b) units in the last place
// (1.6e-14 at a = b = 5 10^7 for a tail of 1e-89, 8.7e-13 at a = 5,
// b = 5 10^7), its continued fraction needs some 2,000 steps at the centre of
// a wide distribution, and with a shape below one it takes 5 to 30
// microseconds. So with both shapes at least 0.005 (nu of 0.01) the tails
// are computed here:
//
// - the prefix x^a y^b / B(a, b) is C. Loader's saddle point form of a
//   binomial probability ("Fast and Accurate Computation of Binomial
//   Probabilities", 2000) with n = a + b: its deviance terms are
//   -a log1pmx(d / a) - b log1pmx(-d / b), exact to a few units in the last
//   place for a d known that well;
// - the tail is the prefix times the continued fraction of Abramowitz and
//   Stegun 26.5.8 (modified Lentz) on the side where that converges, which
//   takes at most about 100 steps from two standard deviations of d outward;
// - within two standard deviations of a wide distribution (spread above 64)
//   the tail is its value at two standard deviations plus the integral of the
//   density from there, by 12-point Gauss-Legendre quadrature in d, where the
//   density is close to a Gaussian over two standard deviations (the rule's
//   error is below 1e-19 there).
//
// With a shape below 0.005, Boost: I_x(a, b) or I_y(b, a), whichever has the
// argument below one half, so that 1 - x is never formed.
// ---------------------------------------------------------------------------
namespace {

constexpr long double OwnTailsFrom = 0.005L;
constexpr long double TinyShape = 1e-30L;
constexpr long double QuadratureSpread = 64;
constexpr long double LnSqrtTwoPi = 0.9189385332046727417803297364056176398614L;

// ln(Gamma(n + 1)) - ((n + 1/2) ln n - n + ln sqrt(2 pi)), n > 0: the
// Stirling series (Abramowitz and Stegun 6.1.41) from 15 on, where its next
// term is below 1e-19; below 15 from ln Gamma itself (an absolute error of a
// few 1e-18).
long double StirlingErrorOf(long double n) {
  if (n >= 15) {
    const long double r = 1 / n, r2 = r * r;
    return r * (1.0L / 12 - r2 * (1.0L / 360 - r2 * (1.0L / 1260 - r2 * (1.0L / 1680 -
           r2 * (1.0L / 1188 - r2 * (691.0L / 360360 - r2 * (1.0L / 156)))))));
  }
  return boost::math::lgamma(n + 1, policy) - (n + 0.5L) * std::log(n) + n - LnSqrtTwoPi;
}

// I_p(u) a / (u^p v^q / B(p, q)) for I = I_u(p, q), v = 1 - u and delta =
// q u - p v, on the side of the mean where delta <= 0: the continued fraction
// of Abramowitz and Stegun 26.5.8, f = 1 / (1 + d1 / (1 + d2 / (1 + ...))),
// taken by its even part
//   f = 1 / (e1 - d1 d2 / (d2 + e3 - d3 d4 / (d4 + e5 - ...))),  e(k) = 1 + d(k),
// and evaluated by the modified Lentz method. The odd terms d(2m+1) come
// close to -1 when p is large, so e(2m+1) is formed from delta and v, which
// hold the point's digits, not from u:
//   e(2m+1) ((p + 2m)(p + 2m + 1)) = p (1 + 2m + m v - delta) + m (3m + 2 - delta + m v).
// Both terms are positive, so nothing cancels; formed from u, the digits of
// u near 1 would be lost in 1 - u.
long double BetaFraction(long double p, long double q, long double u, long double v, long double delta) {
  constexpr long double Epsilon = 0x1p-64L;
  constexpr int MostSteps = 20000;
  // Each term as a product of ratios, so that nothing overflows for p and q
  // up to the largest extended value.
  const auto odd = [&](long double m) {  // d(2m+1)
    return -((p + m) / (p + 2 * m)) * ((p + q + m) / (p + 2 * m + 1)) * u;
  };
  const auto even = [&](long double m) {  // d(2m)
    return (m / (p + 2 * m - 1)) * ((q - m) / (p + 2 * m)) * u;
  };
  const auto oddPlusOne = [&](long double m) {  // e(2m+1)
    return ((p / (p + 2 * m)) * (1 + 2 * m + m * v - delta) + (m / (p + 2 * m)) * (3 * m + 2 - delta + m * v)) /
           (p + 2 * m + 1);
  };
  long double d = 1 / oddPlusOne(0);
  long double h = d;
  long double c = 0;  // no earlier convergent: the first step takes c = denominator
  for (int step = 1; step <= MostSteps; ++step) {
    const long double m = step;
    const long double numerator = -odd(m - 1) * even(m);
    const long double denominator = even(m) + oddPlusOne(m);
    d = 1 / (denominator + numerator * d);
    c = step == 1 ? denominator : denominator + numerator / c;
    const long double change = c * d;
    h *= change;
    if (std::fabs(change - 1) <= Epsilon) break;
  }
  return h;
}

// 12-point Gauss-Legendre rule on [-1, 1]: the positive nodes and their
// weights (computed with mpmath to 25 digits). Over two standard deviations
// of a density close to a Gaussian its relative error is below 1e-19 (1e-20
// for the Gaussian itself, 2e-19 with a skewness of 0.3, where a spread above
// 64 keeps the skewness below 0.04).
constexpr long double GaussNodes[6][2] = {
    {0.1252334085114689154724414L, 0.2491470458134027850005624L},
    {0.3678314989981801937526915L, 0.2334925365383548087608499L},
    {0.5873179542866174472967024L, 0.2031674267230659217490645L},
    {0.7699026741943046870368938L, 0.1600783285433462263346525L},
    {0.9041172563704748566784659L, 0.1069393259953184309602547L},
    {0.9815606342467192506905491L, 0.04717533638651182719461596L},
};

}  // namespace

IncompleteBeta::IncompleteBeta(long double a, long double b) : a_(a), b_(b) {
  ownTails_ = std::min(a, b) >= OwnTailsFrom && std::isfinite(a + b);
  if (!ownTails_) return;
  const long double n = a + b;
  spread_ = std::sqrt(a / n * b);
  // x^a y^b / B(a, b) = a b / n * Gamma(n + 1) / (Gamma(a + 1) Gamma(b + 1)) x^a y^b.
  logScale_ = std::log(spread_) - LnSqrtTwoPi + StirlingErrorOf(n) - StirlingErrorOf(a) - StirlingErrorOf(b);
}

// ln(x^a y^b / B(a, b)) = the scale at the mean plus the two deviance terms
// a ln(n x / a) - d and b ln(n y / b) + d. Each is formed from d by log1pmx
// while d is at most half of a (of b) away; further out n x (n y) is small
// beside a (b), and its own digits count.
long double IncompleteBeta::LogPrefix(const BetaPoint& point) const {
  const long double n = a_ + b_, d = point.d;
  const long double devianceA = d >= -a_ / 2 ? a_ * boost::math::log1pmx(d / a_, policy)
                                             : a_ * std::log(point.x * n / a_) - d;
  const long double devianceB = d <= b_ / 2 ? b_ * boost::math::log1pmx(-d / b_, policy)
                                            : b_ * std::log(point.y * n / b_) + d;
  return logScale_ + devianceA + devianceB;
}

long double IncompleteBeta::LogBeta() const {
  // B(a, b) = 1/a + 1/b to within a relative O(a + b) for tiny a and b.
  if (a_ < TinyShape || b_ < TinyShape) {
    if (a_ < TinyShape && b_ < TinyShape) return std::log(a_ + b_) - std::log(a_) - std::log(b_);
    return -std::log(std::min(a_, b_));
  }
  const long double beta = boost::math::beta(a_, b_, policy);
  if (beta > 0 && std::isfinite(beta)) return std::log(beta);
  return boost::math::lgamma(a_, policy) + boost::math::lgamma(b_, policy) - boost::math::lgamma(a_ + b_, policy);
}

long double IncompleteBeta::Prefix(const BetaPoint& point) const {
  // With x (y) below the smallest extended value, y (x) is 1 to the last place.
  if (!(point.x > 0)) return std::exp(a_ * point.logX - LogBeta());
  if (!(point.y > 0)) return std::exp(b_ * point.logY - LogBeta());
  if (ownTails_) return std::exp(LogPrefix(point));
  // Boost's derivative is x^(a-1) y^(b-1) / B(a, b); its digits matter little
  // here, as the prefix only sets the size of a Newton step.
  const bool small = point.x <= 0.5L;
  const long double derivative = small ? boost::math::ibeta_derivative(a_, b_, point.x, policy)
                                       : boost::math::ibeta_derivative(b_, a_, point.y, policy);
  return derivative * point.x * point.y;
}

BetaPoint IncompleteBeta::PointAt(long double d) const {
  const long double n = a_ + b_;
  return {(a_ + d) / n, (b_ - d) / n, d};
}

long double IncompleteBeta::LowerByFraction(const BetaPoint& point) const {
  const long double prefix = std::exp(LogPrefix(point));
  return prefix > 0 ? prefix / a_ * BetaFraction(a_, b_, point.x, point.y, point.d) : 0;
}

long double IncompleteBeta::UpperByFraction(const BetaPoint& point) const {
  const long double prefix = std::exp(LogPrefix(point));
  return prefix > 0 ? prefix / b_ * BetaFraction(b_, a_, point.y, point.x, -point.d) : 0;
}

// The integral of the density of d (the prefix over (a + d)(b - d) / n) from
// one distance to another.
long double IncompleteBeta::DensityIntegral(long double from, long double to) const {
  const long double middle = (from + to) / 2, half = (to - from) / 2;
  const long double n = a_ + b_;
  const auto density = [&](long double d) { return std::exp(LogPrefix(PointAt(d))) * (n / (a_ + d)) / (b_ - d); };
  long double sum = 0;
  for (const auto& [node, weight] : GaussNodes)
    sum += weight * (density(middle - half * node) + density(middle + half * node));
  return sum * half;
}

// Within two standard deviations of the mean: the tail at two standard
// deviations on d's side plus the density's integral from there to d.
// The two reference tails are kept once computed: a quantile's Newton steps
// and a range's two bounds ask for them again.
Tails IncompleteBeta::Central(long double d) const {
  const long double reference = 2 * spread_;
  if (d <= 0) {
    if (std::isnan(lowerAtReference_)) lowerAtReference_ = LowerByFraction(PointAt(-reference));
    const long double lower = lowerAtReference_ + DensityIntegral(-reference, d);
    return {lower, 1 - lower};
  }
  if (std::isnan(upperAtReference_)) upperAtReference_ = UpperByFraction(PointAt(reference));
  const long double upper = upperAtReference_ + DensityIntegral(d, reference);
  return {1 - upper, upper};
}

// With a below 1e-30 (where Boost fails once a is subnormal), I_y(b, a) =
// a B_y(b, a) (1 + O(a)), and B_y(b, a), the integral of t^(b-1) (1-t)^(a-1)
// from 0 to y, changes by a relative O(a |ln x|) when a does: so I_y(b, a)
// is a / a' times its value at a' = 1e-30, to within 1e-25. The same for b.
// With both below 1e-30, I_x(a, b) = b / (a + b) (1 + O(a ln x, b ln y)).
Tails IncompleteBeta::TinyShapeTails(const BetaPoint& point) const {
  const auto boostLower = [&](long double a, long double b) {
    return point.x <= 0.5L ? boost::math::ibeta(a, b, point.x, policy) : boost::math::ibetac(b, a, point.y, policy);
  };
  // The upper tail as itself: 1 minus the lower one would leave nothing of a
  // tail of order a.
  const auto boostUpper = [&](long double a, long double b) {
    return point.x <= 0.5L ? boost::math::ibetac(a, b, point.x, policy) : boost::math::ibeta(b, a, point.y, policy);
  };
  if (a_ < TinyShape && b_ < TinyShape) {
    if (a_ == b_) return {0.5L, 0.5L};  // also where both have underflowed to 0
    return {1 / (1 + a_ / b_), 1 / (1 + b_ / a_)};
  }
  if (a_ < TinyShape) {
    const long double upper = a_ / TinyShape * boostUpper(TinyShape, b_);
    return {1 - upper, upper};
  }
  const long double lower = b_ / TinyShape * boostLower(a_, TinyShape);
  return {lower, 1 - lower};
}

Tails IncompleteBeta::At(const BetaPoint& point) const {
  const auto clamped = [](Tails t) {
    return Tails{std::clamp(t.below, 0.0L, 1.0L), std::clamp(t.above, 0.0L, 1.0L)};
  };
  if (a_ < TinyShape || b_ < TinyShape) return clamped(TinyShapeTails(point));
  // Where x (y) is below the smallest extended value, I_x(a, b) =
  // x^a / (a B(a, b)) (1 + O(x)) (Abramowitz and Stegun 26.5.4).
  if (!(point.x > 0)) {
    const long double lower = std::exp(a_ * point.logX - std::log(a_) - LogBeta());
    return {lower, 1 - lower};
  }
  if (!(point.y > 0)) {
    const long double upper = std::exp(b_ * point.logY - std::log(b_) - LogBeta());
    return {1 - upper, upper};
  }
  if (!std::isfinite(a_ + b_)) {
    // a + b beyond the extended range: the spread of x is below 1e-2400, the
    // distribution a step at the mean.
    if (point.d == 0) return {0.5L, 0.5L};
    return point.d < 0 ? Tails{0, 1} : Tails{1, 0};
  }
  if (ownTails_) {
    if (spread_ > QuadratureSpread && std::fabs(point.d) < 2 * spread_) return clamped(Central(point.d));
    // The continued fraction on the side where it converges: I_x(a, b) for
    // x < (a + 1) / (a + b + 2), that is d < 1 - 2x, else I_y(b, a). That
    // tail is the smaller one, or the other one is at least some 1e-3 with
    // shapes of 0.005 or more, and keeps its digits as 1 minus it.
    if (point.d < 1 - 2 * point.x) {
      const long double lower = LowerByFraction(point);
      return clamped({lower, 1 - lower});
    }
    const long double upper = UpperByFraction(point);
    return clamped({1 - upper, upper});
  }
  const bool small = point.x <= 0.5L;
  const auto lowerTail = [&] {
    return small ? boost::math::ibeta(a_, b_, point.x, policy) : boost::math::ibetac(b_, a_, point.y, policy);
  };
  const auto upperTail = [&] {
    return small ? boost::math::ibetac(a_, b_, point.x, policy) : boost::math::ibeta(b_, a_, point.y, policy);
  };
  if (point.d <= 0) {
    const long double lower = lowerTail();
    return clamped(lower <= 0.5L ? Tails{lower, 1 - lower} : Tails{lower, upperTail()});
  }
  const long double upper = upperTail();
  return clamped(upper <= 0.5L ? Tails{1 - upper, upper} : Tails{lowerTail(), upper});
}
