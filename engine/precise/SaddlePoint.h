#pragma once

// The building blocks of the discrete distributions of the precise
// algorithms.
//
// Boost's incomplete beta and gamma functions lose digits with parameters in
// the hundreds of thousands (relative errors of 1e-14 to 4e-13 measured at
// n = 10^6 and lambda = 10^6, as their power terms carry the rounding of their
// base raised to that power), so the binomial and Poisson
// distributions (and those built from their terms) are computed here:
//
// - each probability P(X = k) by the saddle point expansion of C. Loader,
//   "Fast and Accurate Computation of Binomial Probabilities" (2000): the
//   Stirling series error and the deviance term bd0(x, M) = x ln(x/M) + M - x
//   keep every digit where the plain formula cancels;
// - each tail by exact summation outward from its bound, away from the mode,
//   so that the terms only shrink; it stops once the rest of the tail, at most
//   term / (1 - ratio), no longer counts. The tail on the far side of the mode
//   is one minus the tail on the near side, and is then at least about 1/2.
//
// A tail costs about ten standard deviations of terms at most (some 4,600
// terms for n = 10^6 and p = 1/2).

#include <cmath>
#include <cstdint>

inline constexpr long double LnTwoPi = 1.837877066409345483560659472811235279723L;
inline constexpr long double NegligibleShare = 0x1p-66L;  // half a unit in the last place of 1

// ln(n!) - ((n + 1/2) ln n - n + ln sqrt(2 pi)) for n > 0: a table for the
// whole numbers up to 30, the Stirling series (Abramowitz and Stegun 6.1.41)
// above them and from 15 on, where its next term is below 1e-19; below 15
// from ln Gamma itself (an absolute error of a few 1e-18).
long double StirlingError(long double n);

// bd0(x, m) = x ln(x / m) + m - x for x, m > 0, without cancellation: near
// x = m by the series 2x sum v^(2j+1) / (2j + 1) - (x - m) with
// v = (x - m) / (x + m), which for |v| < 1/2 needs at most some 30 terms.
long double DevianceTerm(long double x, long double m);

// A sum of positive terms with the rounding of every addition carried along
// (Neumaier's variant of Kahan summation).
class CompensatedSum {
 public:
  void Add(long double v) {
    const long double t = sum_ + v;
    compensation_ += std::fabs(sum_) >= std::fabs(v) ? (sum_ - t) + v : (v - t) + sum_;
    sum_ = t;
  }
  long double Value() const { return sum_ + compensation_; }
  long double Rough() const { return sum_; }

 private:
  long double sum_ = 0, compensation_ = 0;
};

// The sum of first, first * ratio(i0), ... while the ratios stay below 1 and
// shrink: ratio(i) takes the term of index i to the next. last bounds the index.
template <class Ratio>
long double TailSum(long double first, std::int64_t i0, std::int64_t step, std::int64_t last, Ratio&& ratio) {
  CompensatedSum sum;
  long double term = first;
  for (std::int64_t i = i0; term > 0; i += step) {
    sum.Add(term);
    if (i == last) break;
    const long double r = ratio(i);
    if (term * r <= sum.Rough() * NegligibleShare * (1 - r)) break;  // the rest is below term r / (1 - r)
    term *= r;
  }
  return sum.Value();
}

