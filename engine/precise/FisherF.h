#pragma once

// Fisher's F distribution of the precise algorithms, with nu1, nu2 > 0
// degrees of freedom: P(F <= f) = I_x(nu1 / 2, nu2 / 2) with
// x = nu1 f / (nu1 f + nu2).

#include <limits>
#include <optional>

#include "engine/precise/IncompleteGammaBeta.h"

class PreciseFisherF {
 public:
  PreciseFisherF(long double nu1, long double nu2) : a_(nu1 / 2), b_(nu2 / 2), beta_(a_, b_) {}
  Tails At(long double f) const;
  long double Below(long double f) const { return At(f).below; }
  long double Above(long double f) const { return At(f).above; }
  long double LowerQuantile(long double p) const;
  long double UpperQuantile(long double p) const;
  long double Density(long double f) const;
  long double SupportLow() const { return 0; }
  long double SupportHigh() const { return std::numeric_limits<long double>::infinity(); }
  // nu2 / (nu2 - 2) for nu2 > 2; the variance for nu2 > 4.
  std::optional<long double> Mean() const;
  std::optional<long double> Variance() const;

 private:
  BetaPoint PointAt(long double f) const;
  long double Quantile(bool upper, long double p) const;
  long double PaulsonStart(bool upper, long double p) const;
  long double a_, b_;
  IncompleteBeta beta_;
};
