#include "engine/precise/Normal.h"

#include "engine/precise/Families.h"

#include <boost/math/constants/constants.hpp>
#include <boost/math/special_functions/erf.hpp>

#include "engine/precise/MathPolicy.h"
#include "engine/precise/Probability.h"

using precise_math::policy;

namespace {

constexpr long double OneDivRootTwo = boost::math::constants::one_div_root_two<long double>();
constexpr long double RootTwo = boost::math::constants::root_two<long double>();
constexpr long double OneDivRootTwoPi = boost::math::constants::one_div_root_two_pi<long double>();
constexpr long double OneDivRootPi = boost::math::constants::one_div_root_pi<long double>();

}  // namespace

// P(Z > z) for Z standard normal: erfc(z / sqrt 2) / 2. Boost forms the
// exp(-w^2) of erfc from w split in two halves, so the tail keeps its relative
// precision down to 1e-4900.
long double StandardNormalAbove(long double z) { return boost::math::erfc(z * OneDivRootTwo, policy) / 2; }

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

long double PreciseNormal::Density(long double x) const {
  const long double z = Standardised(x);
  return OneDivRootTwoPi * std::exp(-z * z / 2) / stdDev_;
}

std::unique_ptr<Distribution> MakeNormal(const FieldValue* parameters) {
  return std::make_unique<ContinuousModel<PreciseNormal>>(PreciseNormal(parameters[0].asFloat, parameters[1].asFloat));
}
