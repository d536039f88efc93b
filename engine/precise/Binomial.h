#pragma once

// The binomial distribution of the precise algorithms: X counts the successes
// of n trials with success probability p.

#include <cstdint>
#include <optional>

#include "engine/precise/IncompleteGammaBeta.h"

class PreciseBinomial {
 public:
  PreciseBinomial(std::int64_t n, long double p);
  long double Probability(std::int64_t k) const;  // P(X = k)
  long double Below(std::int64_t k) const;        // P(X < k)
  long double Above(std::int64_t k) const;        // P(X > k)
  long double Median() const { return mode_; }
  // All the probability lies at 0 with p = 0, and at n with p = 1.
  long double SupportLow() const { return p_ == 1 ? static_cast<long double>(n_) : 0; }
  long double SupportHigh() const { return p_ == 0 ? 0 : static_cast<long double>(n_); }
  std::optional<long double> Mean() const { return static_cast<long double>(n_) * p_; }
  std::optional<long double> Variance() const { return static_cast<long double>(n_) * p_ * q_; }

 private:
  bool Summed() const;  // the tails summed term by term (else the incomplete beta function)
  Tails AtLeastTails(std::int64_t k) const;  // {P(X < k), P(X >= k)}, 1 <= k <= n
  long double AtMostSummedDown(std::int64_t k) const;  // P(X <= k) for k below the mode
  long double AtLeastSummedUp(std::int64_t k) const;   // P(X >= k) for k above the mode
  std::int64_t n_;
  long double p_, q_;
  long double mode_;  // floor((n + 1) p), where the probabilities peak
};

// The probability of x successes and y failures in x + y trials with success
// probability p and failure probability q = 1 - p, by C. Loader's saddle
// point expansion (x, y > 0): the building block of the probabilities of the
// kinds that count successes and failures. x and y may be any reals above 0.
long double BinomialTerm(long double x, long double y, long double p, long double q);
// The same for any x, y >= 0, also at the ends (no success, no failure) and
// for p or q of 0.
long double BinomialProbability(long double x, long double y, long double p, long double q);
