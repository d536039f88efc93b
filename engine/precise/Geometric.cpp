// The geometric distribution: X is the number of trials up to and including
// the first success, with success probability p in (0, 1]: P(X = k) =
// p (1 - p)^(k - 1) for k >= 1, P(X > k) = (1 - p)^k. Every power is
// exp(k log1p(-p)), which keeps its relative precision in the far tail.

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/precise/Families.h"
#include "engine/precise/Probability.h"

namespace {

class PreciseGeometric {
 public:
  explicit PreciseGeometric(long double p) : p_(p), logFailure_(std::log1p(-p)) {}
  long double Probability(std::int64_t k) const {
    if (k < 1) return 0;
    if (p_ == 1) return k == 1 ? 1 : 0;
    return ClampProbability(p_ * std::exp(static_cast<long double>(k - 1) * logFailure_));
  }
  // P(X < k) = 1 - (1 - p)^(k - 1).
  long double Below(std::int64_t k) const {
    if (k <= 1) return 0;
    if (p_ == 1) return 1;
    return ClampProbability(-std::expm1(static_cast<long double>(k - 1) * logFailure_));
  }
  // P(X > k) = (1 - p)^k.
  long double Above(std::int64_t k) const {
    if (k < 1) return 1;
    if (p_ == 1) return 0;
    return ClampProbability(std::exp(static_cast<long double>(k) * logFailure_));
  }
  // The least k with P(X <= k) >= 1/2, roughly: where the sums change sides.
  long double Median() const { return p_ == 1 ? 1 : std::ceil(-std::log(2.0L) / logFailure_); }
  long double SupportLow() const { return 1; }
  long double SupportHigh() const { return p_ == 1 ? 1 : std::numeric_limits<long double>::infinity(); }
  std::optional<long double> Mean() const { return 1 / p_; }
  std::optional<long double> Variance() const { return (1 - p_) / (p_ * p_); }

 private:
  long double p_, logFailure_;
};

}  // namespace

std::unique_ptr<Distribution> MakeGeometric(const FieldValue* parameters) {
  return std::make_unique<DiscreteModel<PreciseGeometric>>(PreciseGeometric(parameters[0].asFloat));
}
