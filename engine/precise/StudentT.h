#pragma once

// Student's t distribution of the precise algorithms, with nu > 0 degrees of
// freedom, whole or not, through the incomplete beta function.

#include <limits>
#include <optional>

#include "engine/precise/IncompleteGammaBeta.h"

class PreciseStudentT {
 public:
  explicit PreciseStudentT(long double nu);
  long double Below(long double t) const;
  long double Above(long double t) const;
  long double Median() const { return 0; }
  // The t with P(T <= t) = p (lower) or P(T > t) = p (upper), for 0 < p < 1;
  // not finite when t lies beyond the extended range.
  long double LowerQuantile(long double p) const { return -UpperQuantile(p); }
  long double UpperQuantile(long double p) const;
  long double Density(long double t) const;
  long double SupportLow() const { return -std::numeric_limits<long double>::infinity(); }
  long double SupportHigh() const { return std::numeric_limits<long double>::infinity(); }
  // 0 for nu > 1, nu / (nu - 2) for nu > 2.
  std::optional<long double> Mean() const;
  std::optional<long double> Variance() const;

 private:
  long double Tail(long double t) const;  // P(T > |t|)
  long double nu_;
  IncompleteBeta beta_;  // I(nu/2, 1/2)
};
