#pragma once

// The chi-square distribution of the precise algorithms, with nu > 0 degrees
// of freedom: P(X <= x) = P(nu / 2, x / 2), the regularised incomplete gamma
// function.

#include <limits>
#include <optional>

#include "engine/precise/IncompleteGammaBeta.h"

class PreciseChiSquare {
 public:
  explicit PreciseChiSquare(long double nu) : gamma_(nu / 2) {}
  Tails At(long double x) const { return gamma_.At(x / 2); }
  long double Below(long double x) const { return At(x).below; }
  long double Above(long double x) const { return At(x).above; }
  long double LowerQuantile(long double p) const;
  long double UpperQuantile(long double p) const;
  long double Density(long double x) const;
  long double SupportLow() const { return 0; }
  long double SupportHigh() const { return std::numeric_limits<long double>::infinity(); }
  std::optional<long double> Mean() const { return 2 * gamma_.Shape(); }
  std::optional<long double> Variance() const { return 4 * gamma_.Shape(); }

 private:
  long double Quantile(bool upper, long double p) const;
  IncompleteGamma gamma_;
};
