#pragma once

// The precise algorithms: the distributions and thirteen range types of the
// classic engine, and the chi-square and F distributions with the inverses of
// the t, chi-square and F, computed to the last digits of the extended type
// and without the classic overflow limits.
//
// - Every upper tail is computed as a tail (never as 1 - CDF), so that a
//   probability of 1e-300 keeps its full relative precision.
// - A difference of two cumulative values is taken on the side of the median
//   where both are small, so that it does not cancel.
// - Bounds of the discrete distributions are widened to 64 bits before A + 1
//   or B - 1 is formed, so there is no integer overflow.
//
// - Every quantile of the t, chi-square and F starts from an approximation
//   and is refined by Newton steps on the tail itself, so it inverts the
//   tail to its last digits; the normal's from Boost's inverse of erfc and
//   one Halley step.
//
// The classes expect parameters the question evaluation has accepted: all
// numbers finite, a standard deviation, exponential mean or degrees of
// freedom above 0, lambda >= 0, n >= 0 and p in [0, 1]. For such parameters
// no function raises, throws or sets errno, and every probability lies in
// [0, 1].

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>

#include "engine/IncompleteGammaBeta.h"
#include "engine/Types.h"

// --- The distributions ----------------------------------------------------------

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

 private:
  long double Standardised(long double x) const;
  long double mean_, stdDev_;
};

// The z for which P(Z > z) = q, for 0 < q < 1 (Z standard normal).
long double StandardNormalUpperQuantile(long double q);

class PreciseExponential {
 public:
  explicit PreciseExponential(long double mean) : mean_(mean) {}
  long double Below(long double x) const;
  long double Above(long double x) const;
  long double Median() const;

 private:
  long double mean_;
};

// Student's t with nu > 0 degrees of freedom, whole or not.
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

 private:
  long double Tail(long double t) const;  // P(T > |t|)
  long double nu_;
  IncompleteBeta beta_;  // I(nu/2, 1/2)
};

// The chi-square distribution with nu > 0 degrees of freedom: P(X <= x) =
// P(nu / 2, x / 2), the regularised incomplete gamma function.
class PreciseChiSquare {
 public:
  explicit PreciseChiSquare(long double nu) : gamma_(nu / 2) {}
  Tails At(long double x) const { return gamma_.At(x / 2); }
  long double Below(long double x) const { return At(x).below; }
  long double Above(long double x) const { return At(x).above; }
  long double LowerQuantile(long double p) const;
  long double UpperQuantile(long double p) const;

 private:
  long double Quantile(bool upper, long double p) const;
  IncompleteGamma gamma_;
};

// Fisher's F distribution with nu1, nu2 > 0 degrees of freedom: P(F <= f) =
// I_x(nu1 / 2, nu2 / 2) with x = nu1 f / (nu1 f + nu2).
class PreciseFisherF {
 public:
  PreciseFisherF(long double nu1, long double nu2) : a_(nu1 / 2), b_(nu2 / 2), beta_(a_, b_) {}
  Tails At(long double f) const;
  long double Below(long double f) const { return At(f).below; }
  long double Above(long double f) const { return At(f).above; }
  long double LowerQuantile(long double p) const;
  long double UpperQuantile(long double p) const;

 private:
  BetaPoint PointAt(long double f) const;
  long double Quantile(bool upper, long double p) const;
  long double PaulsonStart(bool upper, long double p) const;
  long double a_, b_;
  IncompleteBeta beta_;
};

// X counts the successes of n trials with success probability p.
class PreciseBinomial {
 public:
  PreciseBinomial(std::int64_t n, long double p);
  long double Probability(std::int64_t k) const;  // P(X = k)
  long double Below(std::int64_t k) const;        // P(X < k)
  long double Above(std::int64_t k) const;        // P(X > k)
  long double Median() const { return mode_; }

 private:
  long double AtMostSummedDown(std::int64_t k) const;  // P(X <= k) for k below the mode
  long double AtLeastSummedUp(std::int64_t k) const;   // P(X >= k) for k above the mode
  std::int64_t n_;
  long double p_, q_;
  long double mode_;  // floor((n + 1) p), where the probabilities peak
};

class PrecisePoisson {
 public:
  explicit PrecisePoisson(long double lambda);
  long double Probability(std::int64_t k) const;  // P(X = k)
  long double Below(std::int64_t k) const;        // P(X < k)
  long double Above(std::int64_t k) const;        // P(X > k)
  long double Median() const { return mode_; }

 private:
  long double AtMostSummedDown(std::int64_t k) const;
  long double AtLeastSummedUp(std::int64_t k) const;
  long double lambda_;
  long double mode_;  // floor(lambda)
};

// --- Range evaluation --------------------------------------------------------------

// P(lo <= X <= hi) from two tail values: below = P(X < lo) (or P(X <= lo) for
// a continuous distribution) and above = P(X > hi); the interval straddles
// the median, so both tails are at most about one half.
inline long double ProbabilityBetweenTails(long double below, long double above) {
  return std::clamp((1 - below) - above, 0.0L, 1.0L);
}

// A distribution that gives both tails at a point in one go (At), rather
// than a median to tell which tail is the smaller one.
template <class Distribution>
concept GivesBothTails = requires(const Distribution& d, long double x) {
  { d.At(x) } -> std::same_as<Tails>;
};

// The probability of a range type for a continuous distribution: 0 for XEqA,
// and a B below A is taken as A.
template <class Distribution>
long double PreciseContinuousRangeProbability(int range, long double a, long double b, const Distribution& d) {
  if (range == XEqA) return 0;
  if (range == XLtA || range == XLeA) return d.Below(a);
  if (range == XGtA || range == XGeA) return d.Above(a);
  if (a > b) b = a;
  if (IsOutsideRange(range)) return std::min(d.Below(a) + d.Above(b), 1.0L);
  if (a == b) return 0;
  if constexpr (GivesBothTails<Distribution>) {
    // The difference of the two tails on the side where both are small.
    const Tails atA = d.At(a), atB = d.At(b);
    if (atB.below <= 0.5L) return std::max(atB.below - atA.below, 0.0L);
    if (atA.above <= 0.5L) return std::max(atA.above - atB.above, 0.0L);
    return ProbabilityBetweenTails(atA.below, atB.above);
  } else {
    const long double m = d.Median();
    if (b <= m) return std::max(d.Below(b) - d.Below(a), 0.0L);
    if (a >= m) return std::max(d.Above(a) - d.Above(b), 0.0L);
    return ProbabilityBetweenTails(d.Below(a), d.Above(b));
  }
}

// P(lo <= X <= hi) for a discrete distribution. A few terms are summed one by
// one; otherwise the two tails are taken on the median's side of the interval.
template <class Distribution>
long double PreciseDiscreteInterval(std::int64_t lo, std::int64_t hi, const Distribution& d) {
  constexpr std::int64_t SummedTerms = 16;
  if (hi < lo) return 0;
  if (hi - lo < SummedTerms) {
    long double sum = 0;
    for (std::int64_t k = lo; k <= hi; ++k) sum += d.Probability(k);
    return std::min(sum, 1.0L);
  }
  const long double m = d.Median();
  if (static_cast<long double>(hi) <= m) return std::max(d.Below(hi + 1) - d.Below(lo), 0.0L);
  if (static_cast<long double>(lo) >= m) return std::max(d.Above(lo - 1) - d.Above(hi), 0.0L);
  return ProbabilityBetweenTails(d.Below(lo), d.Above(hi));
}

// The probability of a range type for a discrete distribution, with the
// guards of the classic evaluation: where B does not lie beyond A the answer
// is 0 between and 1 outside, without any call.
template <class Distribution>
long double PreciseDiscreteRangeProbability(int range, std::int32_t a32, std::int32_t b32, const Distribution& d) {
  const std::int64_t a = a32, b = b32;
  const auto outside = [&](std::int64_t belowBound, std::int64_t aboveBound) {
    return std::min(d.Below(belowBound) + d.Above(aboveBound), 1.0L);
  };
  switch (range) {
    case XEqA: return d.Probability(a);
    case XLtA: return d.Below(a);
    case XLeA: return d.Below(a + 1);
    case XGtA: return d.Above(a);
    case XGeA: return d.Above(a - 1);
    case ALtXLtB: return b <= a ? 0 : PreciseDiscreteInterval(a + 1, b - 1, d);
    case ALtXLeB: return b <= a ? 0 : PreciseDiscreteInterval(a + 1, b, d);
    case ALeXLtB: return b <= a ? 0 : PreciseDiscreteInterval(a, b - 1, d);
    case ALeXLeB: return b < a ? 0 : PreciseDiscreteInterval(a, b, d);
    case XLtAOrXGtB: return b < a ? 1 : outside(a, b);
    case XLtAOrXGeB: return b < a ? 1 : outside(a, b - 1);
    case XLeAOrXGtB: return b < a ? 1 : outside(a + 1, b);
    case XLeAOrXGeB: return b <= a ? 1 : outside(a + 1, b - 1);
    default: return 0;
  }
}

// The missing end of an inverse question (the inverse normal, t, chi-square
// or F): P in (0, 1) is the probability wanted, given the fixed end for range
// types 5 to 12. Fix A looks for B, Fix B for A:
//   between, Fix A: P(X <= B) = P(X <= A) + P;  Fix B: P(X > A) = P(X > B) + P;
//   outside, Fix A: P(X > B) = P - P(X <= A);   Fix B: P(X <= A) = P - P(X > B).
// Between the bounds, the target tail is formed on the side where it is at
// most one half, so that it keeps its relative precision; an end exists only
// while the target tail lies in (0, 1).
enum class PreciseBoundResult {
  Found,            // bound holds the end
  NoBound,          // no end gives this probability (P(X = A) is always 0)
  OutOfRange,       // the end lies beyond the largest extended value
  NothingComputed,  // a two-bound range with a fix type other than Fix A or Fix B
};
template <class Distribution>
PreciseBoundResult PreciseInverseBound(int range, int fixType, const Distribution& d, long double probability,
                                       long double given, long double& bound) {
  if (!IsRangeType(range)) return PreciseBoundResult::NothingComputed;
  const long double p = probability;
  long double end = 0;
  if (range == XEqA) {
    return PreciseBoundResult::NoBound;
  } else if (range == XLtA || range == XLeA) {
    end = d.LowerQuantile(p);
  } else if (range == XGtA || range == XGeA) {
    end = d.UpperQuantile(p);
  } else {
    if (fixType != FixA && fixType != FixB) return PreciseBoundResult::NothingComputed;
    long double below = 0, above = 0;
    if constexpr (GivesBothTails<Distribution>) {
      const Tails tails = d.At(given);
      below = tails.below, above = tails.above;
    } else {
      below = d.Below(given), above = d.Above(given);
    }
    const bool findB = fixType == FixA;
    if (IsBetweenRange(range)) {
      const long double sameSide = (findB ? below : above) + p;
      if (sameSide < 0.5L) {
        end = findB ? d.LowerQuantile(sameSide) : d.UpperQuantile(sameSide);
      } else {
        const long double otherSide = (findB ? above : below) - p;
        if (!(otherSide > 0)) return PreciseBoundResult::NoBound;
        end = findB ? d.UpperQuantile(otherSide) : d.LowerQuantile(otherSide);
      }
    } else {
      const long double tail = p - (findB ? below : above);
      if (!(tail > 0)) return PreciseBoundResult::NoBound;
      end = findB ? d.UpperQuantile(tail) : d.LowerQuantile(tail);
    }
  }
  if (!std::isfinite(end)) return PreciseBoundResult::OutOfRange;
  bound = end;
  return PreciseBoundResult::Found;
}
