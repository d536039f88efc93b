#pragma once

// Newton's method for the quantiles of the t, chi-square and F
// distributions (and the families built on them).

#include <algorithm>
#include <cfloat>
#include <cmath>

// value (0 < target <= 1/2), on ln tail against ln v: every tail of the t,
// chi-square and F distributions behaves there like a power or an
// exponential of v, which this keeps close to a straight line, so that a
// start off by orders of magnitude converges as well as a close one. The
// steps stay inside the bracket the tails seen so far give; a step that
// would leave it halves the bracket in ln v instead, or, while one end is
// open, doubles the distance in ln v from the closed end. Beyond the
// extended range the answer is infinity (or 0). logSlope(v) is
// |d tail / d ln v|.
template <class Tail, class LogSlope>
long double RefinedQuantile(long double v, long double target, bool upperTail, Tail tail, LogSlope logSlope) {
  constexpr int MostSteps = 200;
  constexpr long double Converged = 1e-10L;
  if (!(v > 0)) return 0;
  if (!std::isfinite(v)) v = LDBL_MAX;
  long double low = 0, high = INFINITY;  // the bracket
  const long double logTarget = std::log(target);
  for (int step = 0; step < MostSteps; ++step) {
    const long double value = tail(v);
    if (value == target) break;
    const bool rootAbove = upperTail ? value > target : value < target;
    if (rootAbove && v == LDBL_MAX) return INFINITY;  // beyond the largest extended value
    if (!rootAbove && v == LDBL_TRUE_MIN) return 0;   // below the smallest one
    (rootAbove ? low : high) = v;
    // The change of ln v: exp of it multiplies v without rounding it to the
    // last place of ln v (which holds fewer digits of v than v itself).
    long double change = (std::log(value) - logTarget) / (logSlope(v) / value);
    if (!upperTail) change = -change;
    long double next = std::fabs(change) < 0.5L ? v + v * std::expm1(change) : v * std::exp(change);
    if (value > 0 && next == v) break;  // converged to the last place
    if (!(value > 0) || std::isnan(next) || !(next > low && next < high)) {
      const long double logLow = std::log(low), logHigh = std::log(high);
      if (std::isinf(high)) next = std::exp(logLow + std::max(1.0L, std::fabs(logLow)));
      else if (low == 0) next = std::exp(logHigh - std::max(1.0L, std::fabs(logHigh)));
      else next = std::exp((logLow + logHigh) / 2);
      change = 1;
    }
    next = std::clamp(next, LDBL_TRUE_MIN, LDBL_MAX);
    if (next == v) break;
    v = next;
    // Newton's error squares with each step: after a step this small the
    // next one would be below a unit in the last place.
    if (std::fabs(change) < Converged) break;
  }
  return v;
}

