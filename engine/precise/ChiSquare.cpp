#include "engine/precise/ChiSquare.h"

#include "engine/precise/Families.h"

#include <cmath>

#include <boost/math/special_functions/gamma.hpp>

#include "engine/precise/MathPolicy.h"
#include "engine/precise/Normal.h"
#include "engine/precise/RefinedQuantile.h"

using precise_math::policy;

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

long double PreciseChiSquare::Density(long double x) const {
  if (x == 0) {  // a pole below two degrees of freedom, 1/2 at two
    const long double a = gamma_.Shape();
    return a < 1 ? INFINITY : a == 1 ? 0.5L : 0;
  }
  if (!(x > 0) || std::isinf(x)) return 0;
  return gamma_.Density(x / 2) / 2;
}

std::unique_ptr<Distribution> MakeChiSquare(const FieldValue* parameters) {
  return std::make_unique<ContinuousModel<PreciseChiSquare>>(PreciseChiSquare(parameters[0].asFloat));
}
