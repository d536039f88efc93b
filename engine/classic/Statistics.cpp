#include "engine/classic/Statistics.h"

#include <algorithm>

namespace {

Extended IntPowerX(Extended base, int exponent) {
  std::uint32_t n = exponent < 0 ? 0u - static_cast<std::uint32_t>(exponent) : static_cast<std::uint32_t>(exponent);
  Extended result = 1;
  Extended power = base;
  for (;;) {
    if (n & 1u) result = result * power;
    n >>= 1;
    if (n == 0) break;
    power = power * power;  // squared only while higher bits remain
  }
  if (exponent < 0) result = Extended(1) / result;
  return result;
}

Extended PowerX(Extended base, Extended exponent) {
  if (exponent == 0) return 1;
  if (base == 0 && exponent > 0) return 0;
  const Extended whole = Trunc(exponent);
  if (whole == exponent && std::fabs(exponent.value()) <= 2147483647.0L)
    return IntPowerX(base, static_cast<int>(whole.value()));
  return Exp(exponent * Ln(base));
}

}  // namespace

long double IntPower(long double base, int exponent) { return IntPowerX(base, exponent).value(); }

long double Power(long double base, long double exponent) { return PowerX(base, exponent).value(); }

// ---------------------------------------------------------------------------
// NormalCDF
// Abramowitz and Stegun, Handbook of Mathematical Functions, 26.2.17:
//   P(z) = 1 - phi(z) (b1 t + b2 t^2 + b3 t^3 + b4 t^4 + b5 t^5), t = 1/(1 + p z),
// absolute error below 7.5e-8 for z >= 0; the lower tail is taken as 1 - P.
// ---------------------------------------------------------------------------
long double NormalCDF(long double mean, long double stdDev, long double x) {
  static constexpr long double P = 0.2316419L;
  static constexpr long double B1 = 0.31938153L;
  static constexpr long double B2 = -0.356563782L;
  static constexpr long double B3 = 1.781477937L;
  static constexpr long double B4 = -1.821255978L;
  static constexpr long double B5 = 1.330274429L;
  static constexpr long double TwoPi = 6.283185307179586477L;

  if (IsNearZero(stdDev)) return 0;
  const Extended mu = mean, sigma = stdDev, point = x;
  Extended z = (point - mu) / sigma;
  const bool negative = z < 0;
  if (negative) z = (mu - point) / sigma;

  const Extended phi = Exp(-z * z * Extended(0.5L)) / Sqrt(TwoPi);
  const Extended t = Extended(1) / (Extended(P) * z + Extended(1));
  const Extended t2 = t * t;
  Extended s = Extended(B2) * t2 + Extended(B1) * t;
  s = s + Extended(B3) * PowerX(t, 3);
  s = s + Extended(B4) * PowerX(t, 4);
  s = s + Extended(B5) * PowerX(t, 5);
  const Extended r = Extended(1) - phi * s;
  return negative ? (Extended(1) - r).value() : r.value();
}

// ---------------------------------------------------------------------------
// NormalQuantile
// Abramowitz and Stegun 26.2.23: for 0 < q <= 0.5, t = sqrt(ln(1/q^2)),
//   x = t - (c0 + c1 t + c2 t^2) / (1 + d1 t + d2 t^2 + d3 t^3),
// absolute error below 4.5e-4; x is the standard normal value with upper tail q.
// ---------------------------------------------------------------------------
long double NormalQuantile(bool lower, long double mean, long double stdDev, long double p) {
  static constexpr long double C0 = 2.515517L;
  static constexpr long double C1 = 0.802853L;
  static constexpr long double C2 = 0.010328L;
  static constexpr long double D1 = 1.432788L;
  static constexpr long double D2 = 0.189269L;
  static constexpr long double D3 = 0.001308L;

  if (IsNearZero(stdDev) || p <= 0 || p >= 1) return 0;
  Extended q;
  bool flip = false;
  if (lower) {
    q = Extended(1) - Extended(p);
    flip = q > 0.5L;
    if (flip) q = p;
  } else {
    q = p;
    flip = q > 0.5L;
    if (flip) q = Extended(1) - Extended(p);
  }
  const Extended t = Sqrt(Ln(Extended(1) / (q * q)));
  const Extended t2 = t * t;
  const Extended numerator = Extended(C2) * t2 + (Extended(C1) * t + Extended(C0));
  const Extended denominator = Extended(D2) * t2 + (Extended(D1) * t + Extended(1)) + Extended(D3) * PowerX(t, 3);
  const Extended z = t - numerator / denominator;
  const Extended mu = mean, sigma = stdDev;
  return flip ? (mu - sigma * z).value() : (sigma * z + mu).value();
}

bool InverseNormalBound(int range, int fixType, long double mean, long double stdDev,
                        long double probability, long double given, long double& bound) {
  if (!IsRangeType(range)) return false;
  if (range == XEqA) {
    bound = 0;
    return true;
  }
  if (range == XLtA || range == XLeA) {
    bound = NormalQuantile(true, mean, stdDev, probability);
    return true;
  }
  if (range == XGtA || range == XGeA) {
    bound = NormalQuantile(false, mean, stdDev, probability);
    return true;
  }
  if (fixType != FixA && fixType != FixB) return false;
  const Extended fg = NormalCDF(mean, stdDev, given);
  const Extended p = probability;
  if (IsBetweenRange(range)) {
    bound = fixType == FixA ? NormalQuantile(true, mean, stdDev, (fg + p).value())
                            : NormalQuantile(false, mean, stdDev, ((Extended(1) - fg) + p).value());
  } else {
    bound = fixType == FixA ? NormalQuantile(false, mean, stdDev, (p - fg).value())
                            : NormalQuantile(true, mean, stdDev, (p - (Extended(1) - fg)).value());
  }
  return true;
}

// ---------------------------------------------------------------------------
// Counting functions: direct products in extended precision, limited to
// n <= CountLimit (1547! is about 1.91e4264, inside the extended range).
// ---------------------------------------------------------------------------
long double Factorial(int n) {
  if (n > CountLimit) return 0;
  if (n < 2) return 1;
  long double x = 1;
  for (int i = 2; i <= n; ++i) x = x * static_cast<long double>(i);
  return CheckedLoopResult(x).value();
}

long double Permutations(int n, int r) {
  if (n == 0 || n < r || n > CountLimit) return 0;
  if (r == 0) return 1;
  try {
    long double x = 1;
    for (int i = n; i > n - r; --i) x = x * static_cast<long double>(i);
    return Trunc(CheckedLoopResult(x) + Extended(0.5L)).value();
  } catch (const ArithmeticError&) {
    return -1;
  }
}

// The divisions 2, 3, ..., r are interleaved with the multiplications by
// n - r + 1, ..., n so that x stays near the size of the result; the final
// rounding absorbs the rounding of the intermediate quotients.
long double BinomialCoefficient(int n, int r) {
  if (n == 0 || n < r || n > CountLimit) return 0;
  if (r == 0 || r == n) return 1;
  if (r > n / 2) r = n - r;
  try {
    long double x = 1;
    int j = 2;
    for (int i = n - r + 1; i <= n; ++i) {
      x = x * static_cast<long double>(i);
      if (j <= r) {
        x = x / static_cast<long double>(j);
        ++j;
      }
    }
    return Trunc(CheckedLoopResult(x) + Extended(0.5L)).value();
  } catch (const ArithmeticError&) {
    return -1;
  }
}

// ---------------------------------------------------------------------------
// Binomial distribution: P(X = i) = p^i C(n, i) q^(n - i), tails summed term
// by term in ascending i. A trial count of 0 (or below) or p = 0 makes every
// probability 0; so does n above CountLimit, where every coefficient is 0.
// ---------------------------------------------------------------------------
namespace {

Extended BinomialTerm(int n, int i, Extended p, Extended q) {
  return IntPowerX(p, i) * Extended(BinomialCoefficient(n, i)) * IntPowerX(q, n - i);
}

Extended BinomialSum(int n, int first, int last, Extended p) {
  const Extended q = Extended(1) - p;
  Extended sum = 0;
  for (int i = first; i <= last; ++i) sum = sum + BinomialTerm(n, i, p, q);
  return sum;
}

bool BinomialIsZero(int n, long double p) { return n <= 0 || n > CountLimit || p == 0; }

}  // namespace

long double BinomialProbability(int n, int k, long double p) {
  if (BinomialIsZero(n, p) || k < 0 || k > n) return 0;
  return BinomialTerm(n, k, p, Extended(1) - Extended(p)).value();
}

long double BinomialBelow(int n, int k, long double p) {
  if (BinomialIsZero(n, p) || k <= 0) return 0;
  return BinomialSum(n, 0, std::min(k - 1, n), p).value();
}

long double BinomialAbove(int n, int k, long double p) {
  if (BinomialIsZero(n, p) || k >= n) return 0;
  return BinomialSum(n, std::max(k + 1, 0), n, p).value();
}

long double BinomialRangeProbability(int range, int n, long double p, std::int32_t a, std::int32_t b) {
  return DiscreteRangeProbability(
      range, a, b, [&](std::int32_t k) { return BinomialProbability(n, k, p); },
      [&](std::int32_t k) { return BinomialBelow(n, k, p); },
      [&](std::int32_t k) { return BinomialAbove(n, k, p); });
}

// ---------------------------------------------------------------------------
// Poisson distribution: P(X = k) = lambda^k e^(-lambda) / k!, with lambda^k
// formed first. Above k = CountLimit the factorial is 0 and the division
// raises (division by zero, or invalid operation for 0/0), so every tail ends
// within 1548 terms. A negative count has probability 0.
// ---------------------------------------------------------------------------
long double PoissonProbability(int k, long double lambda) {
  if (k < 0) return 0;
  Extended x = IntPowerX(lambda, k);
  x = x * Exp(Extended(lambda) * Extended(-1));
  return (x / Extended(Factorial(k))).value();
}

long double PoissonBelow(int k, long double lambda) {
  if (k <= 0) return 0;
  Extended sum = 0;
  for (int i = 0; i <= k - 1; ++i) sum = sum + Extended(PoissonProbability(i, lambda));
  return sum.value();
}

long double PoissonAbove(int k, long double lambda) {
  return (Extended(1) - Extended(PoissonBelow(CheckedAdd(k, 1), lambda))).value();
}

long double PoissonRangeProbability(int range, long double lambda, std::int32_t a, std::int32_t b) {
  return DiscreteRangeProbability(
      range, a, b, [&](std::int32_t k) { return PoissonProbability(k, lambda); },
      [&](std::int32_t k) { return PoissonBelow(k, lambda); },
      [&](std::int32_t k) { return PoissonAbove(k, lambda); });
}

// ---------------------------------------------------------------------------
// Exponential distribution, parametrised by its mean m: F(x) = 1 - e^(-x/m).
// ---------------------------------------------------------------------------
long double ExponentialCDF(long double mean, long double x) {
  if (mean <= 0) return 0;
  if (x < 0) return 0;
  const Extended rate = Extended(1) / Extended(mean);  // an error here is not caught
  try {
    return (Extended(1) - Exp(-rate * Extended(x))).value();
  } catch (const ArithmeticError&) {
    return -1;
  }
}

// ---------------------------------------------------------------------------
// Student t, integer degrees of freedom nu
// Abramowitz and Stegun 26.7.3: with theta = arctan(t / sqrt(nu)),
//   nu = 1:    A = 2 theta / pi
//   nu odd:    A = (2/pi) (theta + sin(theta) (cos(theta)
//                    + sum_{i=3,5..nu-2} cos^i(theta) (2.4...(i-1)) / (1.3...i)))
//   nu even:   A = sin(theta) (1 + sum_{i=2,4..nu-2} cos^i(theta) (1.3...(i-1)) / (2.4...i))
// Every term rebuilds its two products from 1; from nu = 3212 on the even
// product leaves the extended range and the overflow error is raised.
// ---------------------------------------------------------------------------
namespace {

Extended StudentTTerm(int i, Extended cosTheta) {
  long double oddProduct = 1, evenProduct = 1;
  for (int j = 1; j <= i; ++j) {
    if (j & 1)
      oddProduct = oddProduct * static_cast<long double>(j);
    else
      evenProduct = evenProduct * static_cast<long double>(j);
  }
  const Extended odd = CheckedLoopResult(oddProduct), even = CheckedLoopResult(evenProduct);
  const bool oddIndex = (i & 1) != 0;
  const Extended numerator = oddIndex ? even : odd;
  const Extended denominator = oddIndex ? odd : even;
  return IntPowerX(cosTheta, i) * numerator / denominator;
}

}  // namespace

long double StudentTCentral(int nu, long double t) {
  static constexpr long double InvPi = 0.3183098861837906715377675267450287L;

  if (nu <= 0) return 0;
  const Extended theta = ArcTan2(Extended(t) / Sqrt(Extended(nu)), Extended(1));
  Extended sinTheta, cosTheta;
  SinCos(theta, sinTheta, cosTheta);
  if (nu == 1) return (theta * Extended(2) * Extended(InvPi)).value();
  if (nu & 1) {
    Extended s = cosTheta;
    for (int i = 3; i <= nu - 2; i += 2) s = s + StudentTTerm(i, cosTheta);
    return ((sinTheta * s + theta) * Extended(2) * Extended(InvPi)).value();
  }
  Extended s = 1;
  for (int i = 2; i <= nu - 2; i += 2) s = s + StudentTTerm(i, cosTheta);
  return (sinTheta * s).value();
}

long double StudentTCDF(int nu, long double t) {
  if (t > 0) return (Extended(StudentTCentral(nu, t)) * Extended(0.5L) + Extended(0.5L)).value();
  return ((Extended(1) - Extended(StudentTCentral(nu, -t))) * Extended(0.5L)).value();
}
