#pragma once

// The normal distribution of the precise algorithms, through the
// complementary error function, and the standard normal quantile that the
// other families start their own quantiles from.

#include <cmath>
#include <limits>
#include <optional>

class PreciseNormal {
 public:
  PreciseNormal(long double mean, long double stdDev) : mean_(mean), stdDev_(stdDev) {}
  long double Below(long double x) const;  // P(X <= x)
  long double Above(long double x) const;  // P(X > x)
  long double Median() const { return mean_; }
  // The x with P(X <= x) = p (lower) or P(X > x) = p (upper), for 0 < p < 1.
  // Not finite when x lies beyond the extended range.
  long double LowerQuantile(long double p) const;
  long double UpperQuantile(long double p) const;
  long double Density(long double x) const;
  long double SupportLow() const { return -std::numeric_limits<long double>::infinity(); }
  long double SupportHigh() const { return std::numeric_limits<long double>::infinity(); }
  std::optional<long double> Mean() const { return mean_; }
  std::optional<long double> Variance() const { return stdDev_ * stdDev_; }

 private:
  long double Standardised(long double x) const;
  long double mean_, stdDev_;
};

// The z for which P(Z > z) = q, for 0 < q < 1 (Z standard normal).
long double StandardNormalUpperQuantile(long double q);
// P(Z > z) for Z standard normal, to its last digits far out in the tail.
long double StandardNormalAbove(long double z);
