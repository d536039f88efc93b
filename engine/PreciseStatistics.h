#pragma once

// The precise algorithms: the same six distributions and thirteen range types
// as the classic engine, computed to the last digits of the extended type and
// without its overflow limits.
//
// - Every upper tail is computed as a tail (never as 1 - CDF), so that a
//   probability of 1e-300 keeps its full relative precision.
// - A difference of two cumulative values is taken on the side of the median
//   where both are small, so that it does not cancel.
// - Bounds of the discrete distributions are widened to 64 bits before A + 1
//   or B - 1 is formed, so there is no integer overflow.
//
// The classes expect parameters the question evaluation has accepted: all
// numbers finite, a standard deviation or exponential mean above 0, nu >= 1,
// lambda >= 0, n >= 0 and p in [0, 1]. For such parameters no function
// raises, throws or sets errno, and every probability lies in [0, 1].

#include <algorithm>
#include <cstdint>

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

class PreciseStudentT {
 public:
  explicit PreciseStudentT(std::int64_t nu) : nu_(nu) {}
  long double Below(long double t) const;
  long double Above(long double t) const;
  long double Median() const { return 0; }

 private:
  std::int64_t nu_;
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
  const long double m = d.Median();
  if (b <= m) return std::max(d.Below(b) - d.Below(a), 0.0L);
  if (a >= m) return std::max(d.Above(a) - d.Above(b), 0.0L);
  return ProbabilityBetweenTails(d.Below(a), d.Above(b));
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

// The missing end of an inverse normal question: P in (0, 1) is the
// probability wanted, given the fixed end for range types 5 to 12 (the same
// table of Fix A and Fix B as the classic evaluation).
enum class PreciseBoundResult {
  Found,            // bound holds the end
  NoBound,          // no end gives this probability (P(X = A) is always 0)
  OutOfRange,       // the end lies beyond the largest extended value
  NothingComputed,  // a two-bound range with a fix type other than Fix A or Fix B
};
PreciseBoundResult PreciseInverseNormalBound(int range, int fixType, const PreciseNormal& normal,
                                             long double probability, long double given, long double& bound);
