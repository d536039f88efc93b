#include "engine/precise/Binomial.h"

#include "engine/precise/Families.h"

#include <cmath>

#include "engine/precise/IncompleteGammaBeta.h"
#include "engine/precise/Probability.h"
#include "engine/precise/SaddlePoint.h"

PreciseBinomial::PreciseBinomial(std::int64_t n, long double p)
    : n_(n), p_(p), q_(1 - p), mode_(std::floor((static_cast<long double>(n) + 1) * p)) {}

long double BinomialTerm(long double x, long double y, long double p, long double q) {
  const long double n = x + y;
  const long double lc =
      StirlingError(n) - StirlingError(x) - StirlingError(y) - DevianceTerm(x, n * p) - DevianceTerm(y, n * q);
  const long double lf = LnTwoPi + std::log(x) + std::log1p(-x / n);
  return std::exp(lc - lf / 2);
}

long double BinomialProbability(long double x, long double y, long double p, long double q) {
  if (x < 0 || y < 0) return 0;
  if (p == 0) return x == 0 ? 1 : 0;
  if (q == 0) return y == 0 ? 1 : 0;
  const long double n = x + y;
  if (x == 0) return n == 0 ? 1 : std::exp(p < 0.1L ? -DevianceTerm(n, n * q) - n * p : n * std::log(q));
  if (y == 0) return std::exp(q < 0.1L ? -DevianceTerm(n, n * p) - n * q : n * std::log(p));
  return BinomialTerm(x, y, p, q);
}

long double PreciseBinomial::Probability(std::int64_t k) const {
  if (k < 0 || k > n_) return 0;
  if (p_ == 0) return k == 0 ? 1 : 0;
  if (p_ == 1) return k == n_ ? 1 : 0;
  if (n_ == 0) return 1;
  const long double n = static_cast<long double>(n_), x = static_cast<long double>(k);
  if (k == 0) return std::exp(n * std::log1p(-p_));
  if (k == n_) return std::exp(n * std::log(p_));
  return ClampProbability(BinomialTerm(x, n - x, p_, q_));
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

// Beyond this variance a tail would sum more than some ten thousand terms:
// it is the regularised incomplete beta function instead, P(X >= k) =
// I_p(k, n - k + 1), whose own evaluation keeps every digit for shapes this
// large (engine/precise/IncompleteGammaBeta.h).
constexpr long double SummedVariancesUpTo = 1e6;

bool PreciseBinomial::Summed() const {
  return static_cast<long double>(n_) * p_ * q_ <= SummedVariancesUpTo;
}

// {P(X < k), P(X >= k)} for 1 <= k <= n: I_q(n - k + 1, k) and I_p(k, n - k + 1)
// at the point p, q with d = (n - k + 1) p - k q.
Tails PreciseBinomial::AtLeastTails(std::int64_t k) const {
  const long double a = static_cast<long double>(k), b = static_cast<long double>(n_ - k) + 1;
  const BetaPoint point{p_, q_, std::fma(b, p_, -a * q_)};
  const Tails tails = IncompleteBeta(a, b).At(point);
  return {tails.above, tails.below};
}

long double PreciseBinomial::Below(std::int64_t k) const {
  if (k <= 0) return 0;
  if (k > n_) return 1;
  if (p_ == 0) return 1;  // X = 0 < k
  if (p_ == 1) return 0;  // X = n >= k
  if (!Summed()) return ClampProbability(AtLeastTails(k).below);
  if (static_cast<long double>(k - 1) < mode_) return ClampProbability(AtMostSummedDown(k - 1));
  return ClampProbability(1 - AtLeastSummedUp(k));
}

long double PreciseBinomial::Above(std::int64_t k) const {
  if (k < 0) return 1;
  if (k >= n_) return 0;
  if (p_ == 0) return 0;  // X = 0 <= k
  if (p_ == 1) return 1;  // X = n > k
  if (!Summed()) return ClampProbability(AtLeastTails(k + 1).above);
  if (static_cast<long double>(k + 1) > mode_) return ClampProbability(AtLeastSummedUp(k + 1));
  return ClampProbability(1 - AtMostSummedDown(k));
}


std::unique_ptr<Distribution> MakeBinomial(const FieldValue* parameters) {
  return std::make_unique<DiscreteModel<PreciseBinomial>>(PreciseBinomial(parameters[1].asInteger, parameters[0].asFloat));
}
