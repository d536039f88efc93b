#pragma once

// One distribution with its parameters, as every front end asks about it: the
// calculator's question (a range's probability, or the bound that gives a
// probability), and the graph's and the tables' (density, tails, quantiles,
// support, mean and variance). Each family of the precise algorithms has a
// class with those members (engine/precise/Normal.h and the rest);
// ContinuousModel and DiscreteModel put one of them behind this interface,
// and the table of kinds (engine/Kinds.h) makes them from a question's
// parameters.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/precise/RangeSums.h"

class Distribution {
 public:
  virtual ~Distribution() = default;

  // Whole numbers only (a mass function), or a density.
  virtual bool Discrete() const = 0;

  // The probability of a range type with the bounds A and B (whole numbers
  // for a discrete distribution; B only for range types 5 to 12).
  virtual long double RangeProbability(int range, long double a, long double b) const = 0;
  // The missing end of a bound question: the end at which the range's
  // probability is `probability`, with `given` the fixed end for range types
  // 5 to 12 (Fix A: given is A and B is found; Fix B the other way round).
  // A discrete distribution answers the tightest whole end whose probability
  // reaches at least `probability` (see DiscreteBound).
  virtual PreciseBoundResult Bound(int range, int fixType, long double probability, long double given,
                                   long double& bound) const = 0;

  // The density at x (continuous), or P(X = x) for a whole x (discrete); 0
  // outside the support, infinite at a pole.
  virtual long double Density(long double x) const = 0;
  // P(X <= x) and P(X > x), each computed as itself.
  virtual long double Below(long double x) const = 0;
  virtual long double Above(long double x) const = 0;
  // For 0 < p < 1, the x with P(X <= x) = p and the x with P(X > x) = p. A
  // discrete distribution rounds outwards: the least k with P(X <= k) >= p,
  // and the least k with P(X > k) <= p. Infinite beyond the extended range.
  virtual long double LowerQuantile(long double p) const = 0;
  virtual long double UpperQuantile(long double p) const = 0;
  // The smallest and the largest value X can take; infinite when unbounded.
  virtual long double SupportLow() const = 0;
  virtual long double SupportHigh() const = 0;
  // The mean and the variance, where they exist.
  virtual std::optional<long double> Mean() const = 0;
  virtual std::optional<long double> Variance() const = 0;
};

// A continuous family behind the interface. D has Below, Above (or At, giving
// both tails), Median, LowerQuantile, UpperQuantile, Density, SupportLow,
// SupportHigh, Mean and Variance.
template <class D>
class ContinuousModel final : public Distribution {
 public:
  explicit ContinuousModel(D d) : d_(std::move(d)) {}

  bool Discrete() const override { return false; }
  long double RangeProbability(int range, long double a, long double b) const override {
    return PreciseContinuousRangeProbability(range, a, b, d_);
  }
  PreciseBoundResult Bound(int range, int fixType, long double probability, long double given,
                           long double& bound) const override {
    return PreciseInverseBound(range, fixType, d_, probability, given, bound);
  }
  long double Density(long double x) const override { return d_.Density(x); }
  long double Below(long double x) const override { return d_.Below(x); }
  long double Above(long double x) const override { return d_.Above(x); }
  long double LowerQuantile(long double p) const override { return d_.LowerQuantile(p); }
  long double UpperQuantile(long double p) const override { return d_.UpperQuantile(p); }
  long double SupportLow() const override { return d_.SupportLow(); }
  long double SupportHigh() const override { return d_.SupportHigh(); }
  std::optional<long double> Mean() const override { return d_.Mean(); }
  std::optional<long double> Variance() const override { return d_.Variance(); }

  const D& Family() const { return d_; }

 private:
  D d_;
};

// A discrete family behind the interface. D has, for 64-bit whole k,
// Probability(k) = P(X = k), Below(k) = P(X < k), Above(k) = P(X > k), and
// Median, SupportLow, SupportHigh (whole), Mean and Variance.
template <class D>
class DiscreteModel final : public Distribution {
 public:
  explicit DiscreteModel(D d) : d_(std::move(d)) {}

  bool Discrete() const override { return true; }
  long double RangeProbability(int range, long double a, long double b) const override {
    return PreciseDiscreteRangeProbability(range, Whole(a), Whole(b), d_);
  }
  PreciseBoundResult Bound(int range, int fixType, long double probability, long double given,
                           long double& bound) const override {
    return DiscreteBound(range, fixType, d_, probability, Whole(given), bound);
  }
  long double Density(long double x) const override {
    return x == std::floor(x) && std::fabs(x) <= WholeLimit ? d_.Probability(Whole(x)) : 0;
  }
  // P(X <= x) = P(X < floor(x) + 1), and P(X > x) = P(X > floor(x)).
  long double Below(long double x) const override {
    if (std::isnan(x)) return 0;
    if (x < SupportLow()) return 0;
    if (x >= SupportHigh()) return 1;
    return d_.Below(Whole(std::floor(x)) + 1);
  }
  long double Above(long double x) const override {
    if (std::isnan(x)) return 0;
    if (x < SupportLow()) return 1;
    if (x >= SupportHigh()) return 0;
    return d_.Above(Whole(std::floor(x)));
  }
  long double LowerQuantile(long double p) const override { return DiscreteLowerQuantile(d_, p); }
  long double UpperQuantile(long double p) const override { return DiscreteUpperQuantile(d_, p); }
  long double SupportLow() const override { return d_.SupportLow(); }
  long double SupportHigh() const override { return d_.SupportHigh(); }
  std::optional<long double> Mean() const override { return d_.Mean(); }
  std::optional<long double> Variance() const override { return d_.Variance(); }

  const D& Family() const { return d_; }

 private:
  // A whole bound as the families take it; the question's checks keep bounds
  // within 2^53, and anything beyond is held at the limit.
  static std::int64_t Whole(long double x) {
    if (std::isnan(x)) return 0;
    return static_cast<std::int64_t>(std::clamp(x, -WholeLimit, WholeLimit));
  }
  static constexpr long double WholeLimit = 0x1p62L;

  D d_;
};
