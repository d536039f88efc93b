#include "engine/precise/Exponential.h"

#include "engine/precise/Families.h"

#include <cmath>

#include <boost/math/constants/constants.hpp>

#include "engine/precise/Probability.h"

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

// The x with P(X <= x) = p: -m log1p(-p); with P(X > x) = p: -m ln p.
long double PreciseExponential::LowerQuantile(long double p) const { return -mean_ * std::log1p(-p); }

long double PreciseExponential::UpperQuantile(long double p) const { return -mean_ * std::log(p); }

long double PreciseExponential::Density(long double x) const {
  if (x < 0) return 0;
  return std::exp(-(x / mean_)) / mean_;
}

std::unique_ptr<Distribution> MakeExponential(const FieldValue* parameters) {
  return std::make_unique<ContinuousModel<PreciseExponential>>(PreciseExponential(parameters[0].asFloat));
}
