#pragma once

#include <cmath>

// The regularised incomplete gamma and beta functions as the chi-square and F
// distributions use them: both tails at a point, the smaller one to the last
// digits of the extended type, for any positive parameters.
//
// Boost.Math answers wherever it keeps every digit. Where it does not (its
// power terms x^a carry the rounding of x raised to the power a, a loss of
// about a units in the last place), the tails come from Temme's uniform
// expansion (gamma) or from a prefix computed from the distance to the mean
// (beta); see IncompleteGammaBeta.cpp.

// P(X <= x) and P(X > x) of one distribution at one point.
struct Tails {
  long double below = 0;
  long double above = 1;
};

// P(a, x) and Q(a, x) = 1 - P(a, x), a > 0.
class IncompleteGamma {
 public:
  explicit IncompleteGamma(long double a) : a_(a) {}
  Tails At(long double x) const;             // {P(a, x), Q(a, x)}; {0, 1} for x <= 0
  long double Density(long double x) const;  // dP(a, x) / dx, x > 0
  long double Shape() const { return a_; }
  // Whether a is so small that Q(a, x) = a E1(x) (Boost's inverses fail there).
  bool Tiny() const;

 private:
  long double a_;
};

// A point of I_x(a, b): x and y = 1 - x, each with its own relative
// precision, and d = b x - a y = (a + b) x - a, the distance from the mean
// a / (a + b) in units of 1 / (a + b). Where a and b are large every digit of
// the tails depends on d, so d is formed from the question's own numbers, not
// from x.
//
// Where x (or y) lies below the smallest extended value it is 0, and logX
// (logY) holds its logarithm; otherwise these are not used.
struct BetaPoint {
  long double x = 0;
  long double y = 1;
  long double d = 0;
  long double logX = -INFINITY;
  long double logY = -INFINITY;
};

// I_x(a, b) and I_y(b, a) = 1 - I_x(a, b), a, b > 0.
class IncompleteBeta {
 public:
  IncompleteBeta(long double a, long double b);
  Tails At(const BetaPoint& point) const;            // {I_x(a, b), I_y(b, a)}
  long double Prefix(const BetaPoint& point) const;  // x^a y^b / B(a, b)
  // The point at a distance d from the mean, for -a < d < b.
  BetaPoint PointAt(long double d) const;
  // Whether the tails come from the computation of this file rather than from
  // Boost, and then the spread of d (its standard deviation).
  bool OwnTails() const { return ownTails_; }
  long double Spread() const { return spread_; }
  long double LogBeta() const;  // ln B(a, b)

 private:
  long double LogPrefix(const BetaPoint& point) const;
  long double LowerByFraction(const BetaPoint& point) const;
  long double UpperByFraction(const BetaPoint& point) const;
  long double DensityIntegral(long double from, long double to) const;
  Tails Central(long double d) const;
  Tails TinyShapeTails(const BetaPoint& point) const;

  long double a_, b_;
  bool ownTails_ = false;
  long double spread_ = 0;    // sqrt(a b / (a + b))
  long double logScale_ = 0;  // ln of the prefix at the mean
  // The tails at two standard deviations below and above the mean, for
  // Central; NaN until first needed.
  mutable long double lowerAtReference_ = NAN;
  mutable long double upperAtReference_ = NAN;
};
