/*
 * Computes Poisson point probabilities and both tails. A tail starts from one directly computed
 * probability and reaches its neighbours by the ratio of successive terms, or, for a large mean,
 * comes from the incomplete gamma function. Below and Above sum on the side where terms shrink
 * away from the mode, taking the complement where that is the opposite tail.
 */
#include "engine/precise/Poisson.h"

#include "engine/precise/Families.h"

#include <cmath>

#include "engine/precise/IncompleteGammaBeta.h"
#include "engine/precise/Probability.h"
#include "engine/precise/SaddlePoint.h"

PrecisePoisson::PrecisePoisson(long double lambda) : lambda_(lambda), mode_(std::floor(lambda)) {}

long double PrecisePoisson::Probability(std::int64_t k) const {
  if (k < 0) return 0;
  if (lambda_ == 0) return k == 0 ? 1 : 0;
  if (k == 0) return std::exp(-lambda_);
  const long double x = static_cast<long double>(k);
  // Working in logarithms avoids forming k! or a power of lambda; k = 0 is answered earlier
  // because of ln x.
  return ClampProbability(std::exp(-StirlingError(x) - DevianceTerm(x, lambda_) - (LnTwoPi + std::log(x)) / 2));
}

long double PrecisePoisson::AtMostSummedDown(std::int64_t k) const {
  // P(X = i - 1) / P(X = i) = i / lambda, so callers must answer lambda = 0 first.
  return TailSum(Probability(k), k, -1, 0, [&](std::int64_t i) { return static_cast<long double>(i) / lambda_; });
}

long double PrecisePoisson::AtLeastSummedUp(std::int64_t k) const {
  return TailSum(Probability(k), k, 1, -1,
                 [&](std::int64_t i) { return lambda_ / (static_cast<long double>(i) + 1); });
}

// Beyond this mean a tail would sum more than some ten thousand terms: it is
// the regularised incomplete gamma function instead, P(X < k) = Q(k, lambda)
// and P(X > k) = P(k + 1, lambda), whose uniform expansion keeps every digit
// for shapes this large (engine/precise/IncompleteGammaBeta.h).
constexpr long double SummedMeansUpTo = 1e6;

long double PrecisePoisson::Below(std::int64_t k) const {
  if (k <= 0) return 0;
  if (lambda_ == 0) return 1;
  if (lambda_ > SummedMeansUpTo) return ClampProbability(IncompleteGamma(static_cast<long double>(k)).At(lambda_).above);
  // For lambda = 4.5 the mode is 4: Below(4) sums down from 3, Below(5) is 1 minus the sum from 5
  // up.
  if (static_cast<long double>(k - 1) < mode_) return ClampProbability(AtMostSummedDown(k - 1));
  return ClampProbability(1 - AtLeastSummedUp(k));
}

long double PrecisePoisson::Above(std::int64_t k) const {
  if (k < 0) return 1;
  if (lambda_ == 0) return 0;
  // The added 1 keeps the shape positive at k = 0.
  if (lambda_ > SummedMeansUpTo)
    return ClampProbability(IncompleteGamma(static_cast<long double>(k) + 1).At(lambda_).below);
  if (static_cast<long double>(k + 1) > mode_) return ClampProbability(AtLeastSummedUp(k + 1));
  return ClampProbability(1 - AtMostSummedDown(k));
}


std::unique_ptr<Distribution> MakePoisson(const FieldValue* parameters) {
  return std::make_unique<DiscreteModel<PrecisePoisson>>(PrecisePoisson(parameters[0].asFloat));
}
