/* The heavy questions of the engine benchmark in plain C: the same loops with
 * the same operations in the same order, on long double, with no checking of
 * any result. bench/compare.sh times it beside a kyvopdf batch of the same
 * questions and checks that both print the same bits.
 *
 *   plain_engine ROUNDS     each round answers the four questions, one line
 *                           each, as `kyvopdf batch` does with --raw
 */
#define _GNU_SOURCE /* sincosl */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

static long double IntPower(long double base, int exponent) {
  unsigned n = exponent < 0 ? 0u - (unsigned)exponent : (unsigned)exponent;
  long double result = 1;
  long double power = base;
  for (;;) {
    if (n & 1u) result = result * power;
    n >>= 1;
    if (n == 0) break;
    power = power * power;
  }
  if (exponent < 0) result = 1 / result;
  return result;
}

/* Abramowitz and Stegun 26.2.17, as the engine's NormalCDF. */
static long double NormalCDF(long double mean, long double stdDev, long double x) {
  const long double P = 0.2316419L, B1 = 0.31938153L, B2 = -0.356563782L, B3 = 1.781477937L,
                    B4 = -1.821255978L, B5 = 1.330274429L, TwoPi = 6.283185307179586477L;
  if (fabsl(stdDev) < (long double)0.00001) return 0;
  long double z = (x - mean) / stdDev;
  const int negative = z < 0;
  if (negative) z = (mean - x) / stdDev;
  const long double phi = expl(-z * z * 0.5L) / sqrtl(TwoPi);
  const long double t = 1 / (P * z + 1);
  const long double t2 = t * t;
  long double s = B2 * t2 + B1 * t;
  s = s + B3 * IntPower(t, 3);
  s = s + B4 * IntPower(t, 4);
  s = s + B5 * IntPower(t, 5);
  const long double r = 1 - phi * s;
  return negative ? 1 - r : r;
}

static long double Factorial(int n) {
  if (n > 1547) return 0;
  if (n < 2) return 1;
  long double x = 1;
  for (int i = 2; i <= n; ++i) x = x * (long double)i;
  return x;
}

static long double BinomialCoefficient(int n, int r) {
  if (n == 0 || n < r || n > 1547) return 0;
  if (r == 0 || r == n) return 1;
  if (r > n / 2) r = n - r;
  long double x = 1;
  int j = 2;
  for (int i = n - r + 1; i <= n; ++i) {
    x = x * (long double)i;
    if (j <= r) {
      x = x / (long double)j;
      ++j;
    }
  }
  return truncl(x + 0.5L);
}

static long double BinomialSum(int n, int first, int last, long double p) {
  const long double q = 1 - p;
  long double sum = 0;
  for (int i = first; i <= last; ++i) sum = sum + IntPower(p, i) * BinomialCoefficient(n, i) * IntPower(q, n - i);
  return sum;
}

/* P(X <= a or X >= b), a < b. */
static long double BinomialOutside(int n, long double p, int a, int b) {
  const long double left = BinomialSum(n, 0, a, p);
  return left + BinomialSum(n, b, n, p);
}

static long double PoissonProbability(int k, long double lambda) {
  long double x = IntPower(lambda, k);
  x = x * expl(lambda * -1);
  return x / Factorial(k);
}

/* P(X <= a). */
static long double PoissonAtMost(int a, long double lambda) {
  long double sum = 0;
  for (int i = 0; i <= a; ++i) sum = sum + PoissonProbability(i, lambda);
  return sum;
}

static long double StudentTTerm(int i, long double cosTheta) {
  long double odd = 1, even = 1;
  for (int j = 1; j <= i; ++j) {
    if (j & 1)
      odd = odd * (long double)j;
    else
      even = even * (long double)j;
  }
  const long double numerator = (i & 1) ? even : odd;
  const long double denominator = (i & 1) ? odd : even;
  return IntPower(cosTheta, i) * numerator / denominator;
}

/* Abramowitz and Stegun 26.7.3, as the engine's StudentTCentral. */
static long double StudentTCentral(int nu, long double t) {
  const long double InvPi = 0.3183098861837906715377675267450287L;
  if (nu <= 0) return 0;
  const long double theta = atan2l(t / sqrtl((long double)nu), 1);
  long double sinTheta, cosTheta;
  sincosl(theta, &sinTheta, &cosTheta);
  if (nu == 1) return theta * 2 * InvPi;
  if (nu & 1) {
    long double s = cosTheta;
    for (int i = 3; i <= nu - 2; i += 2) s = s + StudentTTerm(i, cosTheta);
    return (sinTheta * s + theta) * 2 * InvPi;
  }
  long double s = 1;
  for (int i = 2; i <= nu - 2; i += 2) s = s + StudentTTerm(i, cosTheta);
  return sinTheta * s;
}

static long double StudentTCDF(int nu, long double t) {
  if (t > 0) return StudentTCentral(nu, t) * 0.5L + 0.5L;
  return (1 - StudentTCentral(nu, -t)) * 0.5L;
}

int main(int argc, char** argv) {
  const long rounds = argc > 1 ? strtol(argv[1], NULL, 10) : 1;
  for (long round = 0; round < rounds; ++round) {
    /* Volatile inputs: every round computes from scratch. */
    volatile int n = 1547, nu = 3211, k = 1546;
    volatile long double half = 0.5L, lambda = 1000;
    printf("%.20Le\n", BinomialOutside(n, half, 773, 774));
    const long double ta = StudentTCDF(nu, -1);
    printf("%.20Le\n", StudentTCDF(nu, 2) - ta);
    printf("%.20Le\n", PoissonAtMost(k, lambda));
    const long double na = NormalCDF(10, 2, 7);
    printf("%.20Le\n", NormalCDF(10, 2, 13) - na);
  }
  return 0;
}
