#pragma once

// The exponential distribution with mean m of the precise algorithms:
// P(X <= x) = -expm1(-x / m) and P(X > x) = exp(-x / m).

#include <limits>
#include <optional>

class PreciseExponential {
 public:
  explicit PreciseExponential(long double mean) : mean_(mean) {}
  long double Below(long double x) const;
  long double Above(long double x) const;
  long double Median() const;
  long double LowerQuantile(long double p) const;
  long double UpperQuantile(long double p) const;
  long double Density(long double x) const;
  long double SupportLow() const { return 0; }
  long double SupportHigh() const { return std::numeric_limits<long double>::infinity(); }
  std::optional<long double> Mean() const { return mean_; }
  std::optional<long double> Variance() const { return mean_ * mean_; }

 private:
  long double mean_;
};
