#pragma once

// The probability of a range type and the missing end of a bound question,
// for any distribution of the precise algorithms. Shared by every family:
//
// - every upper tail is computed as a tail (never as 1 - CDF), so that a
//   probability of 1e-300 keeps its full relative precision;
// - a difference of two cumulative values is taken on the side of the median
//   where both are small, so that it does not cancel;
// - bounds of the discrete distributions are 64-bit whole numbers, so A + 1
//   and B - 1 never overflow.

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>

#include "engine/Types.h"
#include "engine/precise/IncompleteGammaBeta.h"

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
long double PreciseDiscreteRangeProbability(int range, std::int64_t a, std::int64_t b, const Distribution& d) {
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
  BelowSmallest,    // the end lies below the smallest positive extended value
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
  // An end of 0 where the distribution starts at 0 (and has nothing there)
  // is one below the smallest positive extended value.
  if (end == 0 && d.SupportLow() == 0) return PreciseBoundResult::BelowSmallest;
  bound = end;
  return PreciseBoundResult::Found;
}

// --- Whole bounds -------------------------------------------------------------

// Bounds of a discrete question stay within 2^53, where every whole number is
// exact in a double as well.
inline constexpr std::int64_t LargestWholeBound = std::int64_t{1} << 53;

long double StandardNormalUpperQuantile(long double q);  // engine/precise/Normal.cpp

// The least k in [lo, hi] at which holds(k) is true, for a holds that is
// false below some point and true from there on; hi + 1 when it holds
// nowhere. From a guess it gallops outward in doubling steps until the point
// is bracketed, then halves the bracket: a guess off by m costs about
// 2 log2(m) calls.
template <class Holds>
std::int64_t FirstHolding(std::int64_t lo, std::int64_t hi, std::int64_t guess, Holds&& holds) {
  if (hi < lo) return hi + 1;
  guess = std::clamp(guess, lo, hi);
  std::int64_t fails = 0, holdsAt = 0;  // the bracket: holds(fails) is false, holds(holdsAt) true
  std::int64_t step = 1;
  constexpr std::int64_t LongestStep = std::int64_t{1} << 60;
  if (holds(guess)) {
    holdsAt = guess;
    for (;;) {
      if (holdsAt == lo) return lo;
      const std::int64_t next = holdsAt - lo > step ? holdsAt - step : lo;
      if (!holds(next)) {
        fails = next;
        break;
      }
      holdsAt = next;
      step = std::min(2 * step, LongestStep);
    }
  } else {
    fails = guess;
    for (;;) {
      if (fails == hi) return hi + 1;
      const std::int64_t next = hi - fails > step ? fails + step : hi;
      if (holds(next)) {
        holdsAt = next;
        break;
      }
      fails = next;
      step = std::min(2 * step, LongestStep);
    }
  }
  while (holdsAt - fails > 1) {
    const std::int64_t middle = fails + (holdsAt - fails) / 2;
    (holds(middle) ? holdsAt : fails) = middle;
  }
  return holdsAt;
}

// Where a discrete distribution puts a lower tail of p, roughly: its normal
// approximation, held within [lo, hi]. A start for FirstHolding.
template <class Distribution>
std::int64_t DiscreteGuess(const Distribution& d, long double lowerTail, std::int64_t lo, std::int64_t hi) {
  const auto mean = d.Mean();
  const auto variance = d.Variance();
  if (!mean || !variance || !(lowerTail > 0 && lowerTail < 1)) return std::clamp<std::int64_t>(0, lo, hi);
  const long double z = -StandardNormalUpperQuantile(std::clamp(lowerTail, 1e-300L, 1 - 1e-19L));
  const long double guess = std::round(*mean + z * std::sqrt(*variance));
  if (!(guess > static_cast<long double>(lo))) return lo;
  if (!(guess < static_cast<long double>(hi))) return hi;
  return static_cast<std::int64_t>(guess);
}

// The support of a discrete distribution as the searches take it: whole
// numbers within the bounds a question may have.
template <class Distribution>
std::int64_t SearchLow(const Distribution& d) {
  return static_cast<std::int64_t>(std::max<long double>(d.SupportLow(), -static_cast<long double>(LargestWholeBound)));
}
template <class Distribution>
std::int64_t SearchHigh(const Distribution& d) {
  return static_cast<std::int64_t>(std::min<long double>(d.SupportHigh(), static_cast<long double>(LargestWholeBound)));
}

// P(X <= k) >= p, compared on the side of the median where the tail is small,
// so that it keeps its relative precision.
template <class Distribution>
bool AtMostReaches(const Distribution& d, std::int64_t k, long double p) {
  return p <= 0.5L ? d.Below(k + 1) >= p : d.Above(k) <= 1 - p;
}

// A discrete distribution far wider than the whole bounds (a mean or spread
// beyond 2^53): its quantiles from the normal approximation, which is all
// that can be drawn or told of it.
template <class Distribution>
bool BeyondWholeBounds(const Distribution& d) {
  const auto mean = d.Mean();
  const auto variance = d.Variance();
  return mean && variance && std::fabs(*mean) + 40 * std::sqrt(*variance) > static_cast<long double>(LargestWholeBound);
}

// The least k with P(X <= k) >= p, for 0 < p < 1.
template <class Distribution>
long double DiscreteLowerQuantile(const Distribution& d, long double p) {
  if (BeyondWholeBounds(d))
    return std::round(*d.Mean() - StandardNormalUpperQuantile(p) * std::sqrt(*d.Variance()));
  const std::int64_t lo = SearchLow(d), hi = SearchHigh(d);
  const std::int64_t k = FirstHolding(lo, hi, DiscreteGuess(d, p, lo, hi),
                                      [&](std::int64_t k) { return AtMostReaches(d, k, p); });
  return static_cast<long double>(k);
}

// The least k with P(X > k) <= p, for 0 < p < 1.
template <class Distribution>
long double DiscreteUpperQuantile(const Distribution& d, long double p) {
  if (BeyondWholeBounds(d))
    return std::round(*d.Mean() + StandardNormalUpperQuantile(p) * std::sqrt(*d.Variance()));
  const std::int64_t lo = SearchLow(d), hi = SearchHigh(d);
  const std::int64_t k = FirstHolding(lo, hi, DiscreteGuess(d, 1 - p, lo, hi), [&](std::int64_t k) {
    return p <= 0.5L ? d.Above(k) <= p : d.Below(k + 1) >= 1 - p;
  });
  return static_cast<long double>(k);
}

// The bound of a discrete question. A step function has no exact inverse, so
// the answer is the tightest whole bound whose probability reaches at least
// P: for X <= A the least A with P(X <= A) >= P, for X >= A the greatest A
// with P(X >= A) >= P, and so on; with two bounds, the end found is the one
// that gives the least probability still at least P, the other end fixed.
// Where the fixed end alone already gives P (outside), or no end reaches it,
// there is no bound; an end beyond 2^53 is out of range.
template <class Distribution>
PreciseBoundResult DiscreteBound(int range, int fixType, const Distribution& d, long double probability,
                                 std::int64_t given, long double& bound) {
  if (!IsRangeType(range)) return PreciseBoundResult::NothingComputed;
  const long double p = probability;
  if (range == XEqA) return PreciseBoundResult::NoBound;
  if (UsesBoundB(range) && fixType != FixA && fixType != FixB) return PreciseBoundResult::NothingComputed;
  if (BeyondWholeBounds(d)) return PreciseBoundResult::OutOfRange;
  // One more than the support on either side: the bounds that leave nothing.
  const std::int64_t lo = SearchLow(d) - 1, hi = SearchHigh(d) + 1;
  const auto found = [&](std::int64_t k) {
    if (k < -LargestWholeBound || k > LargestWholeBound) return PreciseBoundResult::OutOfRange;
    bound = static_cast<long double>(k);
    return PreciseBoundResult::Found;
  };
  // P(X > m) < P, compared on its small side.
  const auto aboveFallsShort = [&](std::int64_t m) { return p <= 0.5L ? d.Above(m) < p : d.Below(m + 1) > 1 - p; };
  switch (range) {
    case XLeA:
    case XLtA: {
      const std::int64_t k = FirstHolding(lo, hi, DiscreteGuess(d, p, lo, hi),
                                          [&](std::int64_t k) { return AtMostReaches(d, k, p); });
      return found(range == XLeA ? k : k + 1);
    }
    case XGeA:
    case XGtA: {
      // m: the least m with P(X > m) < P; P(X >= A) = P(X > A - 1).
      const std::int64_t m = FirstHolding(lo, hi, DiscreteGuess(d, 1 - p, lo, hi), aboveFallsShort);
      return found(range == XGeA ? m : m - 1);
    }
    default: break;
  }
  const bool findB = fixType == FixA;
  const bool between = IsBetweenRange(range);
  const auto probabilityWith = [&](std::int64_t end) {
    return findB ? PreciseDiscreteRangeProbability(range, given, end, d)
                 : PreciseDiscreteRangeProbability(range, end, given, d);
  };
  const auto reaches = [&](std::int64_t end) { return probabilityWith(end) >= p; };
  // The range's probability grows with B between the bounds and with A
  // outside them, and falls with the other: the end found is the least one
  // that reaches P where it grows, the greatest one where it falls.
  const bool grows = between == findB;
  // The ends searched: from the fixed end outward (B >= A, A <= B) to one
  // past the support.
  const std::int64_t from = findB ? std::max(given, lo) : lo;
  const std::int64_t to = findB ? hi : std::min(given, hi);
  if (from > to) return PreciseBoundResult::NoBound;
  // Where the fixed end's own tail is the whole answer (outside, the other
  // end past the support), no end is needed: as for a continuous kind, no
  // bound gives the probability.
  if (!between && reaches(findB ? hi : lo)) return PreciseBoundResult::NoBound;
  const long double givenBelow = d.Below(given), givenAbove = d.Above(given);
  long double lowerTail = 0.5L;  // where the end found roughly lies
  if (between) lowerTail = findB ? 1 - givenAbove + p : givenBelow - p;
  else lowerTail = findB ? 1 - (p - givenBelow) : p - givenAbove;
  const std::int64_t guess = DiscreteGuess(d, lowerTail, from, to);
  if (grows) {
    const std::int64_t k = FirstHolding(from, to, guess, reaches);
    if (k > to) return PreciseBoundResult::NoBound;
    return found(k);
  }
  // The greatest end that reaches P: one below the least that does not.
  const std::int64_t k = FirstHolding(from, to, guess, [&](std::int64_t end) { return !reaches(end); });
  if (k == from) return PreciseBoundResult::NoBound;
  return found(k - 1);
}
