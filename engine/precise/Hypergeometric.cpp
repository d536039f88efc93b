// The hypergeometric distribution: X counts the successes among n draws
// without replacement from a population of N holding K successes:
// P(X = k) = C(K, k) C(N - K, n - k) / C(N, n).
//
// - Each probability is a ratio of three binomial probabilities with the
//   same p = n / N (C. Loader's saddle point expansion, engine/precise/
//   Binomial.h): b(k; K) b(n - k; N - K) / b(n; N), in which the powers of p
//   and q cancel, so every digit is kept for a population of any size;
// - each tail by exact summation outward from its bound, away from the mode,
//   as the binomial's (engine/precise/SaddlePoint.h): about ten standard
//   deviations of terms at most, and the standard deviation is at most
//   sqrt(n) / 2.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/precise/Binomial.h"
#include "engine/precise/Families.h"
#include "engine/precise/Probability.h"
#include "engine/precise/SaddlePoint.h"

namespace {

class PreciseHypergeometric {
 public:
  PreciseHypergeometric(std::int64_t population, std::int64_t successes, std::int64_t draws)
      : population_(population),
        successes_(successes),
        draws_(draws),
        low_(std::max<std::int64_t>(0, draws - (population - successes))),
        high_(std::min(draws, successes)) {
    const long double N = static_cast<long double>(population), n = static_cast<long double>(draws);
    p_ = N > 0 ? n / N : 0;
    q_ = N > 0 ? (N - n) / N : 1;
    mode_ = std::clamp(std::floor((n + 1) * (static_cast<long double>(successes) + 1) / (N + 2)),
                       static_cast<long double>(low_), static_cast<long double>(high_));
    whole_ = BinomialProbability(n, N - n, p_, q_);
  }
  long double Probability(std::int64_t k) const {
    if (k < low_ || k > high_) return 0;
    if (low_ == high_) return 1;
    const long double x = static_cast<long double>(k), K = static_cast<long double>(successes_);
    const long double rest = static_cast<long double>(population_ - successes_);
    const long double n = static_cast<long double>(draws_);
    return ClampProbability(BinomialProbability(x, K - x, p_, q_) * BinomialProbability(n - x, rest - (n - x), p_, q_) /
                            whole_);
  }
  long double Below(std::int64_t k) const {  // P(X < k)
    if (k <= low_) return 0;
    if (k > high_) return 1;
    if (static_cast<long double>(k - 1) < mode_) return ClampProbability(AtMostSummedDown(k - 1));
    return ClampProbability(1 - AtLeastSummedUp(k));
  }
  long double Above(std::int64_t k) const {  // P(X > k)
    if (k < low_) return 1;
    if (k >= high_) return 0;
    if (static_cast<long double>(k + 1) > mode_) return ClampProbability(AtLeastSummedUp(k + 1));
    return ClampProbability(1 - AtMostSummedDown(k));
  }
  long double Median() const { return mode_; }
  long double SupportLow() const { return static_cast<long double>(low_); }
  long double SupportHigh() const { return static_cast<long double>(high_); }
  std::optional<long double> Mean() const {
    if (population_ == 0) return 0.0L;
    return static_cast<long double>(draws_) * static_cast<long double>(successes_) /
           static_cast<long double>(population_);
  }
  std::optional<long double> Variance() const {
    if (population_ <= 1) return 0.0L;
    const long double N = static_cast<long double>(population_), K = static_cast<long double>(successes_);
    const long double n = static_cast<long double>(draws_);
    return n * (K / N) * ((N - K) / N) * ((N - n) / (N - 1));
  }

 private:
  // P(X = i + 1) / P(X = i) and P(X = i - 1) / P(X = i).
  long double RatioUp(std::int64_t i) const {
    const long double x = static_cast<long double>(i);
    return (static_cast<long double>(successes_) - x) * (static_cast<long double>(draws_) - x) /
           ((x + 1) * (static_cast<long double>(population_ - successes_ - draws_) + x + 1));
  }
  long double RatioDown(std::int64_t i) const { return 1 / RatioUp(i - 1); }
  long double AtMostSummedDown(std::int64_t k) const {
    return TailSum(Probability(k), k, -1, low_, [&](std::int64_t i) { return RatioDown(i); });
  }
  long double AtLeastSummedUp(std::int64_t k) const {
    return TailSum(Probability(k), k, 1, high_, [&](std::int64_t i) { return RatioUp(i); });
  }

  std::int64_t population_, successes_, draws_;
  std::int64_t low_, high_;  // the values X can take
  long double p_ = 0, q_ = 1;
  long double mode_ = 0;
  long double whole_ = 1;  // the binomial probability of n in N at p = n / N
};

}  // namespace

std::unique_ptr<Distribution> MakeHypergeometric(const FieldValue* parameters) {
  return std::make_unique<DiscreteModel<PreciseHypergeometric>>(
      PreciseHypergeometric(parameters[0].asInteger, parameters[1].asInteger, parameters[2].asInteger));
}
