#pragma once

// The probability engine: the cumulative, inverse and counting functions of
// the six distributions, all in extended precision. Every function is pure.
// Arithmetic errors (overflow, division by zero, invalid operation, integer
// overflow) are raised as ArithmeticError at the first operation that meets
// one; underflow goes quietly to zero.

#include <cstdint>

#include "engine/Arithmetic.h"
#include "engine/Maths.h"
#include "engine/Types.h"

// The largest first argument for which the counting functions compute a value.
inline constexpr int CountLimit = 1547;

// --- Power functions ------------------------------------------------------

// Binary exponentiation from the lowest bit of the exponent upward; 0^0 = 1,
// a negative exponent gives 1 divided by the power of its magnitude.
long double IntPower(long double base, int exponent);
// 1 for exponent 0, 0 for base 0 and a positive exponent, IntPower for a whole
// exponent within the integer range, else exp(exponent * ln(base)).
long double Power(long double base, long double exponent);

// --- Normal distribution ----------------------------------------------------

// P(X <= x) for X normal(mean, stdDev); 0 when stdDev is near zero.
long double NormalCDF(long double mean, long double stdDev, long double x);

// The probability of a range type from a cumulative function F(x) = P(X <= x).
// Range type 0 is 0; for types 5 to 12 a B below A is taken as A.
template <class CumulativeFunction>
long double ContinuousRangeProbability(int range, long double a, long double b, CumulativeFunction&& F) {
  if (range == XEqA) return 0;
  const Extended fa = F(a);
  if (range <= XGeA) {
    if (range == XLtA || range == XLeA) return fa.value();
    return (Extended(1) - fa).value();
  }
  if (a > b) b = a;
  const Extended fb = F(b);
  if (range <= ALeXLeB) return (fb - fa).value();
  return ((Extended(1) - fb) + fa).value();
}

// --- Inverse normal ---------------------------------------------------------

// With lower, the x for which P(X < x) = p; otherwise the x for which
// P(X > x) = p. 0 when stdDev is near zero or p is outside (0, 1).
long double NormalQuantile(bool lower, long double mean, long double stdDev, long double p);

// The missing end of an inverse normal question: P is the probability wanted,
// given the fixed end for range types 5 to 12. Returns false (and leaves
// bound alone) when nothing is computed: a fix type other than Fix A or Fix B
// for a two-bound range, or a range type outside 0..12.
bool InverseNormalBound(int range, int fixType, long double mean, long double stdDev,
                        long double probability, long double given, long double& bound);

// --- Counting functions -------------------------------------------------------

// n!; 1 for n < 2, 0 above CountLimit.
long double Factorial(int n);
// n! / (r! (n - r)!); 0 for n = 0, r > n or n above CountLimit; -1 after an
// arithmetic error inside the product.
long double BinomialCoefficient(int n, int r);
// n! / (n - r)!; 0 for n = 0, r > n or n above CountLimit; -1 after an
// arithmetic error inside the product.
long double Permutations(int n, int r);

// --- Binomial and Poisson -----------------------------------------------------

long double BinomialProbability(int n, int k, long double p);  // P(X = k)
long double BinomialBelow(int n, int k, long double p);        // P(X < k)
long double BinomialAbove(int n, int k, long double p);        // P(X > k)

long double PoissonProbability(int k, long double lambda);  // P(X = k)
long double PoissonBelow(int k, long double lambda);        // P(X < k)
long double PoissonAbove(int k, long double lambda);        // P(X > k)

// The discrete range evaluation: M(k) = P(X = k), L(k) = P(X < k) and
// U(k) = P(X > k) of one distribution turned into the answer of a range type.
// A guard, where the range type has one, decides without any call. In the
// two-call rows the left term, its bound included, is computed first.
template <class M, class L, class U>
long double DiscreteRangeProbability(int range, std::int32_t a, std::int32_t b, M&& m, L&& l, U&& u) {
  const auto plus1 = [](std::int32_t v) { return CheckedAdd(v, 1); };
  const auto minus1 = [](std::int32_t v) { return CheckedAdd(v, -1); };
  const auto difference = [](long double left, long double right) {
    return (Extended(left) - Extended(right)).value();
  };
  const auto sum = [](long double left, long double right) {
    return (Extended(left) + Extended(right)).value();
  };
  switch (range) {
    case XEqA: return m(a);
    case XLtA: return l(a);
    case XLeA: return l(plus1(a));
    case XGtA: return u(a);
    case XGeA: return u(minus1(a));
    case ALtXLtB: {
      if (b <= a) return 0;
      const long double left = l(b);
      return difference(left, l(plus1(a)));
    }
    case ALtXLeB: {
      if (b <= a) return 0;
      const long double left = l(plus1(b));
      return difference(left, l(plus1(a)));
    }
    case ALeXLtB: {
      if (b <= a) return 0;
      const long double left = l(b);
      return difference(left, l(a));
    }
    case ALeXLeB: {
      if (b < a) return 0;
      const long double left = l(plus1(b));
      return difference(left, l(a));
    }
    case XLtAOrXGtB: {
      if (b < a) return 1;
      const long double left = l(a);
      return sum(left, u(b));
    }
    case XLtAOrXGeB: {
      if (b < a) return 1;
      const long double left = l(a);
      return sum(left, u(minus1(b)));
    }
    case XLeAOrXGtB: {
      if (b < a) return 1;
      const long double left = l(plus1(a));
      return sum(left, u(b));
    }
    case XLeAOrXGeB: {
      if (b <= a) return 1;
      const long double left = l(plus1(a));
      return sum(left, u(minus1(b)));
    }
    default: return 0;
  }
}

long double BinomialRangeProbability(int range, int n, long double p, std::int32_t a, std::int32_t b);
long double PoissonRangeProbability(int range, long double lambda, std::int32_t a, std::int32_t b);

// --- Exponential and Student t ------------------------------------------------

// P(X <= x) for an exponential distribution with the given mean (not rate);
// 0 for mean <= 0 or x < 0; -1 when forming the exponential raises an error.
long double ExponentialCDF(long double mean, long double x);
// A(t | nu) = P(-t < T < t) for t >= 0 (its negative for t < 0); 0 for nu <= 0.
long double StudentTCentral(int nu, long double t);
// P(T <= t).
long double StudentTCDF(int nu, long double t);
