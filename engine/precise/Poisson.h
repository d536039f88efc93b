#pragma once

// The Poisson distribution of the precise algorithms, with mean lambda >= 0.

#include <cstdint>
#include <limits>
#include <optional>

class PrecisePoisson {
 public:
  explicit PrecisePoisson(long double lambda);
  long double Probability(std::int64_t k) const;  // P(X = k)
  long double Below(std::int64_t k) const;        // P(X < k)
  long double Above(std::int64_t k) const;        // P(X > k)
  long double Median() const { return mode_; }
  long double SupportLow() const { return 0; }
  long double SupportHigh() const {
    return lambda_ == 0 ? 0 : std::numeric_limits<long double>::infinity();
  }
  std::optional<long double> Mean() const { return lambda_; }
  std::optional<long double> Variance() const { return lambda_; }

 private:
  long double AtMostSummedDown(std::int64_t k) const;
  long double AtLeastSummedUp(std::int64_t k) const;
  long double lambda_;
  long double mode_;  // floor(lambda)
};
