#include "engine/precise/StudentT.h"

#include "engine/precise/Families.h"

#include <cmath>

#include <boost/math/constants/constants.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include "engine/precise/MathPolicy.h"
#include "engine/precise/Normal.h"
#include "engine/precise/Probability.h"
#include "engine/precise/RefinedQuantile.h"

using precise_math::policy;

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

// The density through the incomplete beta function's prefix x^a y^b / B(a, b)
// with a = nu / 2, b = 1 / 2: f(t) = prefix / |t|; at t = 0 its limit
// Gamma((nu + 1) / 2) / (sqrt(nu pi) Gamma(nu / 2)).
long double PreciseStudentT::Density(long double t) const {
  if (std::isinf(t)) return 0;
  if (t == 0) {
    return std::exp(boost::math::lgamma((nu_ + 1) / 2, policy) - boost::math::lgamma(nu_ / 2, policy)) /
           std::sqrt(nu_ * boost::math::constants::pi<long double>());
  }
  return beta_.Prefix(StudentTPoint(nu_, t)) / std::fabs(t);
}

std::optional<long double> PreciseStudentT::Mean() const {
  if (nu_ > 1) return 0.0L;
  return std::nullopt;
}

std::optional<long double> PreciseStudentT::Variance() const {
  if (nu_ > 2) return nu_ / (nu_ - 2);
  return std::nullopt;
}

std::unique_ptr<Distribution> MakeStudentT(const FieldValue* parameters) {
  return std::make_unique<ContinuousModel<PreciseStudentT>>(PreciseStudentT(parameters[0].asFloat));
}
