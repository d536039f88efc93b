// The negative binomial distribution: X is the number of failures before the
// r-th success, with success probability p in (0, 1] and r > 0 (whole or
// not): P(X = k) = Gamma(k + r) / (Gamma(r) k!) p^r (1 - p)^k.
//
// - P(X = k) = r / (r + k) times the binomial probability of r successes and
//   k failures, by C. Loader's saddle point expansion (engine/precise/
//   Binomial.h), which keeps every digit for any r and k;
// - P(X <= k) = I_p(r, k + 1) and P(X > k) = I_q(k + 1, r), the regularised
//   incomplete beta function of engine/precise/IncompleteGammaBeta.h, both
//   tails at once, at a point whose distance from the mean is formed from p
//   and q themselves.

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/precise/Binomial.h"
#include "engine/precise/Families.h"
#include "engine/precise/IncompleteGammaBeta.h"
#include "engine/precise/Probability.h"

namespace {

class PreciseNegativeBinomial {
 public:
  PreciseNegativeBinomial(long double r, long double p) : r_(r), p_(p), q_(1 - p) {}
  long double Probability(std::int64_t k) const {
    if (k < 0) return 0;
    if (q_ == 0) return k == 0 ? 1 : 0;
    if (k == 0) return ClampProbability(std::exp(r_ * std::log(p_)));
    const long double x = static_cast<long double>(k);
    return ClampProbability(r_ / (r_ + x) * BinomialTerm(r_, x, p_, q_));
  }
  // P(X <= k) and P(X > k) in one.
  Tails AtMost(std::int64_t k) const {
    if (k < 0) return {0, 1};
    if (q_ == 0) return {1, 0};
    const long double b = static_cast<long double>(k) + 1;
    // I_p(r, b) at x = p, y = q: d = b p - r q.
    const BetaPoint point{p_, q_, b * p_ - r_ * q_};
    return IncompleteBeta(r_, b).At(point);
  }
  long double Below(std::int64_t k) const { return k <= 0 ? 0 : AtMost(k - 1).below; }
  long double Above(std::int64_t k) const { return AtMost(k).above; }
  long double Median() const { return std::floor(r_ * q_ / p_); }
  long double SupportLow() const { return 0; }
  long double SupportHigh() const { return q_ == 0 ? 0 : std::numeric_limits<long double>::infinity(); }
  std::optional<long double> Mean() const { return r_ * q_ / p_; }
  std::optional<long double> Variance() const { return r_ * q_ / (p_ * p_); }

 private:
  long double r_, p_, q_;
};

}  // namespace

std::unique_ptr<Distribution> MakeNegativeBinomial(const FieldValue* parameters) {
  return std::make_unique<DiscreteModel<PreciseNegativeBinomial>>(
      PreciseNegativeBinomial(parameters[0].asFloat, parameters[1].asFloat));
}
