#!/usr/bin/env python3
"""Writes kinds_reference.csv: questions about the uniform, log-normal, gamma,
beta, Weibull, logistic, Cauchy, geometric, negative binomial and
hypergeometric kinds, and bound questions (the probability given, a bound
found) for them and for the binomial and Poisson kinds, with their answers
computed in 80-digit arithmetic (mpmath).

Run once from this folder (Debian package python3-mpmath); it takes some
six minutes, most of it in the sums and integrals of the second method for
the largest parameters:
    python3 kinds_reference.py > kinds_reference.csv

Each input is first rounded to the nearest extended value (64-bit mantissa),
as the program reads it, and the answer is computed exactly from that value.

Every answer is computed twice, by two different methods, and the script
stops without writing anything when the two disagree by more than 1e-45
relative:
  uniform            closed form / numerical integration of the density
  log-normal         erfc / mpmath's incomplete gamma Q(1/2, z^2/2)
  gamma              our incomplete gamma (series, continued fraction) /
                     mpmath's gammainc
  beta               our incomplete beta (continued fraction) / mpmath's
                     betainc for modest parameters, for large whole ones the
                     binomial sum I_x(a, b) = P(Bin(a + b - 1, x) >= a),
                     otherwise integration of the density
  Weibull, logistic  closed forms / integration of the density
  Cauchy             atan2 / integration of 1 / (1 + u^2)
  geometric          (1 - p)^k / summation of the probabilities, or I_p(1, k)
                     where a sum would be too long
  negative binomial  I_p(r, k + 1) / summation of the probabilities
  hypergeometric     sums of terms from the ratio of consecutive terms /
                     terms each from log-gamma with the roles of K and n
                     exchanged, or exact rational sums for small N
  binomial, Poisson  incomplete beta and gamma / summation
Bounds of the continuous kinds are solved to 70 digits (closed forms where
there are, the Illinois method on the logarithm of the tail otherwise) and
the range's probability at the bound is recomputed by the second method.
Bounds of the discrete kinds are found by bisection over whole numbers; the
range's probability at the bound and at its neighbour that falls short are
both recomputed by the second method, and both must lie at least 1e-12
relative away from P, so that no answer hangs on the last bits of a 64-bit
mantissa.
"""

import sys
import time
from fractions import Fraction
from math import comb

from mpmath import (atan2, betainc, cot, erfc, exp, expm1, gammainc, inf, log, log1p, loggamma, mp, mpf, pi,
                    quad, sqrt, tan)

WORK_DIGITS = 80
mp.dps = WORK_DIGITS
STARTED = time.time()

# --- inputs -------------------------------------------------------------------


def extended(text):
    """The extended value (64-bit mantissa) nearest to a decimal text."""
    mp.prec = 64
    value = mpf(text)
    mp.dps = WORK_DIGITS
    return value


def whole(text):
    """A whole-number input: exact as an integer."""
    value = extended(text)
    if value != int(value):
        raise SystemExit(f"{text} is not a whole number")
    return int(value)


# --- checks ---------------------------------------------------------------------

CHECKS = {"count": 0, "worst": mpf(0), "worst_what": ""}
PROBLEMS = []  # every failed check and every question without an answer; nothing is written unless empty


def problem(message):
    PROBLEMS.append(message)
    sys.stderr.write(message + "\n")


def check(what, first, second, tolerance=mpf(10) ** -45):
    """first and second must agree to tolerance relative (absolute below
    1e-4000, far beneath anything the program can hold)."""
    scale = max(abs(first), abs(second), mpf(10) ** -4000)
    difference = abs(first - second) / scale
    CHECKS["count"] += 1
    if difference > CHECKS["worst"]:
        CHECKS["worst"], CHECKS["worst_what"] = difference, what
    if difference > tolerance:
        problem(f"reference check failed for {what}: {mp.nstr(first, 40)} against {mp.nstr(second, 40)}")


def integrate(f, points):
    """The integral of f >= 0 over the consecutive intervals of points.
    mpmath's quad stops at an absolute error, so each piece is mapped onto
    [0, 1] and scaled by the largest of f at its ends and middle before it
    is integrated."""
    total = mpf(0)
    for a, b in zip(points, points[1:]):
        if b <= a:
            continue
        width = b - a
        scale = max(f(a), f(b), f((a + b) / 2))
        if scale == 0:
            continue
        total += scale * width * quad(lambda t: f(a + width * t) / scale, [0, 1])
    return total


# --- incomplete beta and gamma --------------------------------------------------


def beta_fraction(a, b, x):
    """The continued fraction of I_x(a, b) (A&S 26.5.8, modified Lentz)."""
    tiny = mpf(10) ** -(3 * WORK_DIGITS)
    eps = mpf(10) ** -(WORK_DIGITS - 5)
    c, d = mpf(1), 1 - (a + b) * x / (a + 1)
    d = 1 / (d if abs(d) > tiny else tiny)
    h = d
    for m in range(1, 10**7):
        for aa in (m * (b - m) * x / ((a - 1 + 2 * m) * (a + 2 * m)),
                   -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 1 + 2 * m))):
            d = 1 + aa * d
            d = 1 / (d if abs(d) > tiny else tiny)
            c = 1 + aa / c
            c = c if abs(c) > tiny else tiny
            h *= d * c
        if abs(d * c - 1) < eps:
            return h
    raise RuntimeError("continued fraction did not converge")


def ibeta_pair(a, b, x, y=None):
    """(I_x(a, b), 1 - I_x(a, b)) with y = 1 - x, the smaller one computed
    directly."""
    a, b, x = mpf(a), mpf(b), mpf(x)
    y = 1 - x if y is None else mpf(y)
    if x <= 0:
        return mpf(0), mpf(1)
    if y <= 0:
        return mpf(1), mpf(0)
    prefix = exp(loggamma(a + b) - loggamma(a) - loggamma(b) + a * log(x) + b * log(y))
    if x < (a + 1) / (a + b + 2):
        lower = prefix * beta_fraction(a, b, x) / a
        return lower, 1 - lower
    upper = prefix * beta_fraction(b, a, y) / b
    return 1 - upper, upper


def igamma_pair(a, x):
    """(P(a, x), Q(a, x)), the regularised incomplete gamma functions, the
    smaller one computed directly: the series (A&S 6.5.29) below a + 1, the
    continued fraction (A&S 6.5.31) above."""
    a, x = mpf(a), mpf(x)
    if x <= 0:
        return mpf(0), mpf(1)
    prefix = exp(-x + a * log(x) - loggamma(a))
    eps = mpf(10) ** -(WORK_DIGITS - 5)
    if x < a + 1:
        term = total = 1 / a
        n = 0
        while abs(term) > abs(total) * eps:
            n += 1
            term *= x / (a + n)
            total += term
        lower = prefix * total
        return lower, 1 - lower
    tiny = mpf(10) ** -(3 * WORK_DIGITS)
    b = x + 1 - a
    c, d = 1 / tiny, 1 / b
    h = d
    for i in range(1, 10**7):
        an = -i * (i - a)
        b += 2
        d = an * d + b
        d = 1 / (d if abs(d) > tiny else tiny)
        c = b + an / c
        c = c if abs(c) > tiny else tiny
        h *= d * c
        if abs(d * c - 1) < eps:
            upper = prefix * h
            return 1 - upper, upper
    raise RuntimeError("continued fraction did not converge")


# --- solving for a bound --------------------------------------------------------------


def solve(g, u, rising, step=mpf(1) / 64):
    """The root of g, monotone in u (rising or falling): a bracket found by
    doubling steps away from the start u, then the Illinois method."""
    tolerance = mpf(10) ** -(WORK_DIGITS - 10)
    u0, g0 = u, g(u)
    if g0 == 0:
        return u0
    outward = 1 if (g0 < 0) == rising else -1
    u1, g1 = u0, g0
    while (g1 < 0) == (g0 < 0):
        u0, g0 = u1, g1
        u1 = u0 + outward * step
        g1 = g(u1)
        step *= 2
        if step > 10**7:
            raise RuntimeError("no bracket for the root")
    side = 0
    for _ in range(500):
        u = u1 - g1 * (u1 - u0) / (g1 - g0)
        gu = g(u)
        if gu == 0:
            return u
        if (gu < 0) == (g1 < 0):
            u1, g1 = u, gu
            if side == -1:
                g0 /= 2
            side = -1
        else:
            u0, g0 = u1, g1
            u1, g1 = u, gu
            if side == 1:
                g0 /= 2
            side = 1
        if abs(u1 - u0) < tolerance * max(1, abs(u1)):
            return u1
    raise RuntimeError("the Illinois method did not converge")


def log_gap(tail, target):
    """ln tail - ln target, very negative where the tail vanishes."""
    value = tail()
    return (log(value) if value > 0 else -mpf(10) ** 12) - log(target)


def normal_z_estimate(q):
    """A float z with P(Z > z) about q, also far beyond the range of floats."""
    from statistics import NormalDist
    qf = float(q)
    if 1e-300 < qf < 1:
        return -NormalDist().inv_cdf(qf)
    t = float(sqrt(-2 * log(q)))
    return t - (2.515517 + 0.802853 * t + 0.010328 * t * t) / (1 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t ** 3)


def normal_above(z):
    return erfc(z / sqrt(2)) / 2


def normal_upper_z(q):
    """z with P(Z > z) = q for the standard normal Z."""
    if q > mpf(1) / 2:
        return -normal_upper_z(1 - q)
    if q == mpf(1) / 2:
        return mpf(0)
    return solve(lambda t: log_gap(lambda: normal_above(t), q), mpf(normal_z_estimate(q)), False)


# --- the continuous kinds ------------------------------------------------------------
# Each gives below(x) = P(X <= x), above(x) = P(X > x), lower_quantile(p) (x
# with P(X <= x) = p), upper_quantile(q) (x with P(X > x) = q), and second(),
# the same distribution computed by the second method (below and above only).


class Uniform:
    def __init__(self, lo, hi):
        self.lo, self.hi = lo, hi

    def below(self, x):
        return mpf(0) if x <= self.lo else mpf(1) if x >= self.hi else (x - self.lo) / (self.hi - self.lo)

    def above(self, x):
        return mpf(1) if x <= self.lo else mpf(0) if x >= self.hi else (self.hi - x) / (self.hi - self.lo)

    def lower_quantile(self, p):
        return self.lo + p * (self.hi - self.lo)

    def upper_quantile(self, q):
        return self.hi - q * (self.hi - self.lo)

    def second(self):
        return UniformByIntegration(self.lo, self.hi)


class UniformByIntegration:
    def __init__(self, lo, hi):
        self.lo, self.hi = lo, hi
        self.height = 1 / (hi - lo)

    def below(self, x):
        return integrate(lambda t: self.height, [self.lo, min(x, self.hi)])

    def above(self, x):
        return integrate(lambda t: self.height, [max(x, self.lo), self.hi])


class LogNormal:
    """ln X = mu + sigma Z with Z standard normal."""

    def __init__(self, mu, sigma):
        self.mu, self.sigma = mu, sigma

    def z(self, x):
        return (log(x) - self.mu) / self.sigma

    def below(self, x):
        return normal_above(-self.z(x)) if x > 0 else mpf(0)

    def above(self, x):
        return normal_above(self.z(x)) if x > 0 else mpf(1)

    def lower_quantile(self, p):
        return exp(self.mu - self.sigma * normal_upper_z(p))

    def upper_quantile(self, q):
        return exp(self.mu + self.sigma * normal_upper_z(q))

    def second(self):
        return LogNormalByGamma(self)


class LogNormalByGamma:
    """P(Z > z) = Q(1/2, z^2 / 2) / 2 for z >= 0."""

    def __init__(self, d):
        self.d = d

    def upper(self, z):
        if z == 0:
            return mpf(1) / 2
        half = gammainc(mpf(1) / 2, z * z / 2, inf, regularized=True) / 2
        return half if z > 0 else 1 - half

    def below(self, x):
        return self.upper(-self.d.z(x)) if x > 0 else mpf(0)

    def above(self, x):
        return self.upper(self.d.z(x)) if x > 0 else mpf(1)


class PositiveQuantiles:
    """Quantiles of a kind on x > 0 without a closed form: solved in w = ln x
    on the tail that is at most one half."""

    def lower_quantile(self, p):
        if p > mpf(1) / 2:
            return self.upper_quantile(1 - p)
        w = solve(lambda w: log_gap(lambda: self.below(exp(w)), p), log(self.start(p, False)), True)
        return exp(w)

    def upper_quantile(self, q):
        if q > mpf(1) / 2:
            return self.lower_quantile(1 - q)
        w = solve(lambda w: log_gap(lambda: self.above(exp(w)), q), log(self.start(q, True)), False)
        return exp(w)


class Gamma(PositiveQuantiles):
    """Shape k, scale theta: P(X <= x) = P(k, x / theta)."""

    def __init__(self, k, theta):
        self.k, self.theta = k, theta

    def below(self, x):
        return igamma_pair(self.k, x / self.theta)[0] if x > 0 else mpf(0)

    def above(self, x):
        return igamma_pair(self.k, x / self.theta)[1] if x > 0 else mpf(1)

    def start(self, q, upper):
        k = self.k
        z = normal_z_estimate(q) * (1 if upper else -1)
        base = 1 - 1 / (9 * k) + z / (3 * sqrt(k))  # Wilson and Hilferty
        if base > mpf(1) / 20:
            return self.theta * k * base ** 3
        if upper:
            return self.theta * max(-log(q), k)
        return self.theta * exp((log(q) + loggamma(k + 1)) / k)  # P(k, x) ~ x^k / k!

    def second(self):
        if self.k >= 1000 and self.k == int(self.k):
            return GammaByPoissonSum(int(self.k), self.theta)
        return GammaByMpmath(self.k, self.theta)


class GammaByPoissonSum:
    """For whole k, P(k, y) = P(N >= k) with N Poisson(y): the probabilities
    summed (mpmath's gammainc does not converge for k this large)."""

    def __init__(self, k, theta):
        self.k, self.theta = k, theta

    def below(self, x):
        return Summed(PoissonPoints(x / self.theta)).above(self.k - 1) if x > 0 else mpf(0)

    def above(self, x):
        return Summed(PoissonPoints(x / self.theta)).below(self.k) if x > 0 else mpf(1)


class GammaByMpmath:
    def __init__(self, k, theta):
        self.k, self.theta = k, theta

    def below(self, x):
        return gammainc(self.k, 0, x / self.theta, regularized=True) if x > 0 else mpf(0)

    def above(self, x):
        return gammainc(self.k, x / self.theta, inf, regularized=True) if x > 0 else mpf(1)


class Beta:
    """P(X <= x) = I_x(alpha, beta) on [0, 1]. The quantiles are solved in
    ln x on the lower side and in ln(1 - x) on the upper side, so that values
    next to 1 keep their digits."""

    def __init__(self, a, b):
        self.a, self.b = a, b

    def below(self, x):
        return ibeta_pair(self.a, self.b, x)[0]

    def above(self, x):
        return ibeta_pair(self.a, self.b, x)[1]

    def start(self, q, upper):
        a, b = (self.b, self.a) if upper else (self.a, self.b)
        mean = a / (a + b)
        small = exp((log(q) + log(a) + loggamma(a) + loggamma(b) - loggamma(a + b)) / a)  # I_x(a, b) ~ x^a / (a B(a, b))
        return min(small, mean)

    def lower_quantile(self, p):
        if p > mpf(1) / 2:
            return self.upper_quantile(1 - p)
        return exp(solve(lambda w: log_gap(lambda: self.below(exp(w)), p), log(self.start(p, False)), True))

    def upper_quantile(self, q):
        if q > mpf(1) / 2:
            return self.lower_quantile(1 - q)

        def tail(w):
            y = exp(w)
            return ibeta_pair(self.a, self.b, 1 - y, y)[1] if y < 1 else mpf(1)
        return 1 - exp(solve(lambda w: log_gap(lambda: tail(w), q), log(self.start(q, True)), True))

    def second(self):
        a, b = self.a, self.b
        if max(a, b) <= 1000:
            return BetaByMpmath(a, b)
        if a == int(a) and b == int(b):
            return BetaByBinomialSum(int(a), int(b))
        return BetaByIntegration(a, b)


class BetaByMpmath:
    def __init__(self, a, b):
        self.a, self.b = a, b

    def below(self, x):
        if x <= 0 or x >= 1:
            return mpf(0 if x <= 0 else 1)
        return betainc(self.a, self.b, 0, x, regularized=True)

    def above(self, x):
        if x <= 0 or x >= 1:
            return mpf(1 if x <= 0 else 0)
        if x < mpf(1) / 2:  # 1 - x would round here
            return 1 - betainc(self.a, self.b, 0, x, regularized=True)
        return betainc(self.b, self.a, 0, 1 - x, regularized=True)  # 1 - x exact


class BetaByBinomialSum:
    """For whole a and b, I_x(a, b) = P(Y >= a) with Y binomial(a + b - 1, x)."""

    def __init__(self, a, b):
        self.a, self.b = a, b

    def below(self, x):
        if x <= 0 or x >= 1:
            return mpf(0 if x <= 0 else 1)
        return Summed(BinomialPoints(self.a + self.b - 1, x)).above(self.a - 1)

    def above(self, x):
        if x <= 0 or x >= 1:
            return mpf(1 if x <= 0 else 0)
        return Summed(BinomialPoints(self.a + self.b - 1, x)).below(self.a)


class BetaByIntegration:
    """The density integrated over the smaller tail, with breakpoints every
    quarter of a standard deviation near the bound."""

    def __init__(self, a, b):
        self.a, self.b = a, b
        self.log_norm = loggamma(a + b) - loggamma(a) - loggamma(b)
        self.mean = a / (a + b)
        self.sd = sqrt(a * b / ((a + b) ** 2 * (a + b + 1)))

    def density(self, t):
        if t <= 0 or t >= 1:
            return mpf(0)
        return exp(self.log_norm + (self.a - 1) * log(t) + (self.b - 1) * log(1 - t))

    def tail(self, x, upper):
        steps = [mpf(i) / 4 for i in range(0, 8)] + [mpf(2) ** i for i in range(1, 9)]
        if upper:
            points = [x + s * self.sd for s in steps if x + s * self.sd < 1] + [mpf(1)]
        else:
            points = [mpf(0)] + [x - s * self.sd for s in reversed(steps) if x - s * self.sd > 0]
        return integrate(self.density, points)

    def below(self, x):
        if x <= 0 or x >= 1:
            return mpf(0 if x <= 0 else 1)
        return self.tail(x, False) if x <= self.mean else 1 - self.tail(x, True)

    def above(self, x):
        if x <= 0 or x >= 1:
            return mpf(1 if x <= 0 else 0)
        return self.tail(x, True) if x >= self.mean else 1 - self.tail(x, False)


class Weibull:
    """Shape k, scale lambda: P(X > x) = exp(-(x / lambda)^k)."""

    def __init__(self, k, scale):
        self.k, self.scale = k, scale

    def t(self, x):
        return (x / self.scale) ** self.k

    def below(self, x):
        return -expm1(-self.t(x)) if x > 0 else mpf(0)

    def above(self, x):
        return exp(-self.t(x)) if x > 0 else mpf(1)

    def lower_quantile(self, p):
        return self.scale * (-log1p(-p)) ** (1 / self.k)

    def upper_quantile(self, q):
        return self.scale * (-log(q)) ** (1 / self.k)

    def second(self):
        return WeibullByIntegration(self.k, self.scale)


class WeibullByIntegration:
    """The density f(x) = k/lambda (x/lambda)^(k-1) exp(-(x/lambda)^k)
    integrated over the smaller tail in w = ln x (the integrand f(e^w) e^w
    has no singularity near the ends), with breakpoints where (x/lambda)^k
    has moved by 0.5, 1, 2, ... from its value at the bound, or shrunk by
    e^-0.5, e^-1, ... (beyond 400 the rest is below 1e-170 of the tail)."""

    def __init__(self, k, scale):
        self.k, self.scale = k, scale

    def density(self, x):
        if x <= 0:
            return mpf(0)
        t = (x / self.scale) ** self.k
        return self.k / self.scale * (x / self.scale) ** (self.k - 1) * exp(-t)

    def in_log(self, w):
        return self.density(exp(w)) * exp(w)

    def at(self, t):  # ln x where (x/lambda)^k = t
        return log(self.scale) + log(t) / self.k

    def tail(self, x, upper):
        t0 = (x / self.scale) ** self.k
        if upper:
            moves = [0, mpf(1) / 2, 1, 2, 4, 8, 16, 32, 64, 128, 256, 400]
            return integrate(self.in_log, [log(x)] + [self.at(t0 + m) for m in moves[1:]])
        shrink = [400, 300, 200, 100, 50, 20, 10, 5, 2, 1, mpf(1) / 2]
        return integrate(self.in_log, [self.at(t0 * exp(-mpf(m))) for m in shrink] + [log(x)])

    def below(self, x):
        if x <= 0:
            return mpf(0)
        return self.tail(x, False) if (x / self.scale) ** self.k < log(2) else 1 - self.tail(x, True)

    def above(self, x):
        if x <= 0:
            return mpf(1)
        return self.tail(x, True) if (x / self.scale) ** self.k >= log(2) else 1 - self.tail(x, False)


class Logistic:
    """P(X <= x) = 1 / (1 + exp(-(x - mu) / s))."""

    def __init__(self, mu, s):
        self.mu, self.s = mu, s

    def below(self, x):
        return 1 / (1 + exp(-(x - self.mu) / self.s))

    def above(self, x):
        return 1 / (1 + exp((x - self.mu) / self.s))

    def lower_quantile(self, p):
        return self.mu + self.s * log(p / (1 - p))

    def upper_quantile(self, q):
        return self.mu + self.s * log((1 - q) / q)

    def second(self):
        return LogisticByIntegration(self.mu, self.s)


class LogisticByIntegration:
    """The density of z = (x - mu) / s, e^-|z| / (1 + e^-|z|)^2, integrated
    over the smaller tail, out to 400 beyond the bound."""

    def __init__(self, mu, s):
        self.mu, self.s = mu, s

    @staticmethod
    def density(z):
        e = exp(-abs(z))
        return e / (1 + e) ** 2

    def tail(self, x, upper):
        z = (x - self.mu) / self.s
        steps = [0, mpf(1) / 2, 1, 2, 4, 8, 16, 32, 64, 128, 256, 400]
        sign = 1 if upper else -1
        points = [z + sign * m for m in steps]
        return integrate(self.density, points if upper else list(reversed(points)))

    def below(self, x):
        return self.tail(x, False) if x <= self.mu else 1 - self.tail(x, True)

    def above(self, x):
        return self.tail(x, True) if x >= self.mu else 1 - self.tail(x, False)


class Cauchy:
    """P(X <= x) = 1/2 + atan((x - x0) / gamma) / pi, taken as
    atan2(1, -z) / pi so that both tails keep their digits."""

    def __init__(self, x0, gamma):
        self.x0, self.gamma = x0, gamma

    def z(self, x):
        return (x - self.x0) / self.gamma

    def below(self, x):
        return atan2(1, -self.z(x)) / pi

    def above(self, x):
        return atan2(1, self.z(x)) / pi

    @staticmethod
    def cot_pi(p):
        """cot(pi p) for 0 < p < 1, keeping its digits next to 0, 1/2 and 1
        (1 - p and 1/2 - p are exact here)."""
        if p <= mpf(1) / 4:
            return cot(pi * p)
        if p >= mpf(3) / 4:
            return -cot(pi * (1 - p))
        return tan(pi * (mpf(1) / 2 - p))

    def lower_quantile(self, p):
        return self.x0 - self.gamma * self.cot_pi(p)

    def upper_quantile(self, q):
        return self.x0 + self.gamma * self.cot_pi(q)

    def second(self):
        return CauchyByIntegration(self)


class CauchyByIntegration:
    """P(X > x) = (1/pi) times the integral of 1 / (1 + t^2) from z to
    infinity; beyond 1 the integral is taken in u = 1 / t, over [0, 1 / z]."""

    def __init__(self, d):
        self.d = d

    def upper(self, z):
        f = lambda t: 1 / (1 + t * t)
        if z >= 1:
            return integrate(f, [mpf(0), 1 / z]) / pi
        if z >= 0:
            return (integrate(f, [z, mpf(1)]) + integrate(f, [mpf(0), mpf(1)])) / pi
        return 1 - self.upper(-z)

    def below(self, x):
        return self.upper(-self.d.z(x))

    def above(self, x):
        return self.upper(self.d.z(x))


# --- the discrete kinds ----------------------------------------------------------------
# Each gives point(k) = P(X = k), below(k) = P(X < k), above(k) = P(X > k),
# centre() (a point near the middle, where a range's probability is taken
# from the lower or the upper tails), and second().


class Summed:
    """Tails as sums of the point probabilities, summed outward from the bound
    (where the terms fall) until the terms no longer count; the sum through
    the mode is taken as 1 minus the other tail. points gives point(k),
    lowest, highest (None when unbounded) and mode."""

    LIMIT = 4 * 10**6

    def __init__(self, points):
        self.p = points

    def point(self, k):
        if k < self.p.lowest or (self.p.highest is not None and k > self.p.highest):
            return mpf(0)
        return self.p.point(k)

    def centre(self):
        return self.p.mode

    def run(self, start, step):
        eps = mpf(10) ** -(WORK_DIGITS - 10)
        total, i, count = mpf(0), start, 0
        while i >= self.p.lowest and (self.p.highest is None or i <= self.p.highest):
            term = self.p.point(i)
            total += term
            if term <= total * eps:
                break
            i += step
            count += 1
            if count > self.LIMIT:
                raise RuntimeError("sum too long")
        return total

    def below(self, k):  # P(X < k)
        if k <= self.p.lowest:
            return mpf(0)
        if self.p.highest is not None and k > self.p.highest:
            return mpf(1)
        if k - 1 <= self.p.mode:
            return self.run(k - 1, -1)
        return 1 - self.run(k, 1)

    def above(self, k):  # P(X > k)
        if k < self.p.lowest:
            return mpf(1)
        if self.p.highest is not None and k >= self.p.highest:
            return mpf(0)
        if k + 1 >= self.p.mode:
            return self.run(k + 1, 1)
        return 1 - self.run(k, -1)


class BinomialPoints:
    def __init__(self, n, p):
        self.n, self.pr = n, p
        self.lowest, self.highest = 0, n
        self.mode = min(n, int((n + 1) * p))
        self.log_n = loggamma(n + 1)

    def point(self, k):
        n, p = self.n, self.pr
        if p == 0 or p == 1:
            return mpf(1 if k == (0 if p == 0 else n) else 0)
        return exp(self.log_n - loggamma(k + 1) - loggamma(n - k + 1) + k * log(p) + (n - k) * log(1 - p))


class Binomial:
    """p1 = p, p2 = n. P(X > k) = I_p(k + 1, n - k)."""

    def __init__(self, p, n):
        self.n, self.p = n, p
        self.points = BinomialPoints(n, p)
        self.lowest, self.highest = 0, n

    def point(self, k):
        return self.points.point(k) if 0 <= k <= self.n else mpf(0)

    def above(self, k):
        if k < 0:
            return mpf(1)
        if k >= self.n:
            return mpf(0)
        return ibeta_pair(k + 1, self.n - k, self.p)[0]

    def below(self, k):
        if k <= 0:
            return mpf(0)
        if k > self.n:
            return mpf(1)
        return ibeta_pair(k, self.n - k + 1, self.p)[1]

    def centre(self):
        return self.n * self.p

    def second(self):
        return Summed(self.points)


class PoissonPoints:
    def __init__(self, lam):
        self.lam = lam
        self.lowest, self.highest, self.mode = 0, None, int(lam)

    def point(self, k):
        return exp(-self.lam + k * log(self.lam) - loggamma(k + 1))


class Poisson:
    """P(X < k) = Q(k, lambda), P(X > k) = P(k + 1, lambda)."""

    def __init__(self, lam):
        self.lam = lam
        self.points = PoissonPoints(lam)
        self.lowest, self.highest = 0, None

    def point(self, k):
        return self.points.point(k) if k >= 0 else mpf(0)

    def below(self, k):
        return igamma_pair(k, self.lam)[1] if k > 0 else mpf(0)

    def above(self, k):
        return igamma_pair(k + 1, self.lam)[0] if k >= 0 else mpf(1)

    def centre(self):
        return self.lam

    def second(self):
        return Summed(self.points)


class GeometricPoints:
    def __init__(self, p):
        self.pr = p
        self.lowest, self.highest, self.mode = 1, None, 1

    def point(self, k):
        return self.pr * (1 - self.pr) ** (k - 1)


class GeometricByBeta:
    """P(X <= k) = I_p(1, k): the incomplete beta as a second way to the
    tails where a sum would need too many terms."""

    def __init__(self, p):
        self.pr = p

    def point(self, k):
        return GeometricPoints(self.pr).point(k) if k >= 1 else mpf(0)

    def below(self, k):
        return ibeta_pair(1, k - 1, self.pr)[0] if k > 1 else mpf(0)

    def above(self, k):
        return ibeta_pair(1, k, self.pr)[1] if k >= 1 else mpf(1)

    def centre(self):
        return 1 / self.pr


class Geometric:
    """Trials up to and including the first success: P(X > k) = (1 - p)^k."""

    def __init__(self, p):
        self.p = p
        self.lowest, self.highest = 1, None

    def survival(self, k):  # (1 - p)^k, k >= 0
        if self.p == 1:
            return mpf(1 if k == 0 else 0)
        return exp(k * log1p(-self.p))

    def point(self, k):
        return self.p * self.survival(k - 1) if k >= 1 else mpf(0)

    def below(self, k):  # 1 - (1 - p)^(k - 1)
        if k <= 1:
            return mpf(0)
        return mpf(1) if self.p == 1 else -expm1((k - 1) * log1p(-self.p))

    def above(self, k):
        return self.survival(k) if k >= 1 else mpf(1)

    def centre(self):
        return 1 / self.p

    def second(self):
        if self.p > mpf("0.001"):
            return Summed(GeometricPoints(self.p))
        return GeometricByBeta(self.p)


class NegativeBinomialPoints:
    def __init__(self, r, p):
        self.r, self.pr = r, p
        self.lowest, self.highest = 0, None
        self.mode = int((r - 1) * (1 - p) / p) if r > 1 and p < 1 else 0
        self.log_r = loggamma(r)

    def point(self, k):
        if self.pr == 1:
            return mpf(1 if k == 0 else 0)
        return exp(loggamma(k + self.r) - self.log_r - loggamma(k + 1) + self.r * log(self.pr)
                   + k * log1p(-self.pr))


class NegativeBinomial:
    """Failures before the r-th success: P(X <= k) = I_p(r, k + 1)."""

    def __init__(self, r, p):
        self.r, self.p = r, p
        self.points = NegativeBinomialPoints(r, p)
        self.lowest, self.highest = 0, None

    def point(self, k):
        return self.points.point(k) if k >= 0 else mpf(0)

    def below(self, k):
        if k <= 0:
            return mpf(0)
        return mpf(1) if self.p == 1 else ibeta_pair(self.r, k, self.p)[0]

    def above(self, k):
        if k < 0:
            return mpf(1)
        return mpf(0) if self.p == 1 else ibeta_pair(self.r, k + 1, self.p)[1]

    def centre(self):
        return self.r * (1 - self.p) / self.p

    def second(self):
        return Summed(self.points)


class HypergeometricSwapped:
    """The terms C(n, k) C(N - n, K - k) / C(N, K), each from log-gamma: the
    same probabilities with the roles of K and n exchanged."""

    def __init__(self, big, good, draws):
        self.N, self.K, self.n = big, good, draws
        self.lowest, self.highest = max(0, draws - (big - good)), min(draws, good)
        self.mode = (draws + 1) * (good + 1) // (big + 2)
        lc = lambda a, b: loggamma(a + 1) - loggamma(b + 1) - loggamma(a - b + 1)
        self.lc = lc
        self.log_all = lc(big, good)

    def point(self, k):
        N, K, n = self.N, self.K, self.n
        return exp(self.lc(n, k) + self.lc(N - n, K - k) - self.log_all)


class HypergeometricExact:
    """Exact rational tails from the binomial coefficients (small N only)."""

    def __init__(self, big, good, draws):
        self.N, self.K, self.n = big, good, draws
        self.lowest, self.highest = max(0, draws - (big - good)), min(draws, good)
        self.all = comb(big, draws)

    def exact(self, k):
        if k < self.lowest or k > self.highest:
            return Fraction(0)
        return Fraction(comb(self.K, k) * comb(self.N - self.K, self.n - k), self.all)

    def point(self, k):
        return mpf(self.exact(k).numerator) / self.exact(k).denominator

    def sum(self, lo, hi):
        s = sum((self.exact(i) for i in range(max(lo, self.lowest), min(hi, self.highest) + 1)), Fraction(0))
        return mpf(s.numerator) / s.denominator

    def below(self, k):
        return self.sum(self.lowest, k - 1)

    def above(self, k):
        return self.sum(k + 1, self.highest)

    def centre(self):
        return Fraction(self.n * self.K, self.N) if self.N else 0


class Hypergeometric:
    """N items, K of them successes, n drawn without replacement. The tails
    are sums outward from the bound, each term from the one before by the
    ratio t(k + 1) / t(k) = (K - k)(n - k) / ((k + 1)(N - K - n + k + 1)),
    the first from log-gamma; the sum through the mode is 1 minus the
    other tail."""

    def __init__(self, big, good, draws):
        self.N, self.K, self.n = big, good, draws
        self.lowest, self.highest = max(0, draws - (big - good)), min(draws, good)
        self.mode = (draws + 1) * (good + 1) // (big + 2)
        lc = lambda a, b: loggamma(a + 1) - loggamma(b + 1) - loggamma(a - b + 1)
        self.lc = lc
        self.log_all = lc(big, draws)

    def point(self, k):
        if k < self.lowest or k > self.highest:
            return mpf(0)
        N, K, n = self.N, self.K, self.n
        return exp(self.lc(K, k) + self.lc(N - K, n - k) - self.log_all)

    def sum_down(self, k):  # t(k) + t(k - 1) + ... , k at or below the mode
        eps = mpf(10) ** -(WORK_DIGITS - 10)
        N, K, n = self.N, self.K, self.n
        term = total = self.point(k)
        while k > self.lowest:
            term = term * k * (N - K - n + k) / ((K - k + 1) * (n - k + 1))
            k -= 1
            total += term
            if term <= total * eps:
                break
        return total

    def sum_up(self, k):  # t(k) + t(k + 1) + ... , k at or above the mode
        eps = mpf(10) ** -(WORK_DIGITS - 10)
        N, K, n = self.N, self.K, self.n
        term = total = self.point(k)
        while k < self.highest:
            term = term * (K - k) * (n - k) / ((k + 1) * (N - K - n + k + 1))
            k += 1
            total += term
            if term <= total * eps:
                break
        return total

    def below(self, k):
        if k <= self.lowest:
            return mpf(0)
        if k > self.highest:
            return mpf(1)
        return self.sum_down(k - 1) if k - 1 <= self.mode else 1 - self.sum_up(k)

    def above(self, k):
        if k < self.lowest:
            return mpf(1)
        if k >= self.highest:
            return mpf(0)
        return self.sum_up(k + 1) if k + 1 >= self.mode else 1 - self.sum_down(k)

    def centre(self):
        return Fraction(self.n * self.K, self.N) if self.N else 0

    def second(self):
        if self.N <= 2000:
            return HypergeometricExact(self.N, self.K, self.n)
        return Summed(HypergeometricSwapped(self.N, self.K, self.n))


# --- the range types ------------------------------------------------------------------

BETWEEN, OUTSIDE = range(5, 9), range(9, 13)


def continuous_range(d, rng, a, b):
    if rng == 0:
        return mpf(0)
    if rng in (1, 2):
        return d.below(a)
    if rng in (3, 4):
        return d.above(a)
    b = max(a, b)
    if rng in OUTSIDE:
        return d.below(a) + d.above(b)
    below_b = d.below(b)
    return below_b - d.below(a) if below_b < mpf(1) / 2 else d.above(a) - d.above(b)


def discrete_interval(d, lo, hi):
    """P(lo <= X <= hi), from the tails on the side away from the centre."""
    if hi < lo:
        return mpf(0)
    if hi <= d.centre():
        return d.below(hi + 1) - d.below(lo)
    return d.above(lo - 1) - d.above(hi)


def discrete_range(d, rng, a, b):
    single = {0: lambda: d.point(a), 1: lambda: d.below(a), 2: lambda: d.below(a + 1),
              3: lambda: d.above(a), 4: lambda: d.above(a - 1)}
    if rng in single:
        return single[rng]()
    if b < a or (rng in (5, 6, 7, 12) and b == a):
        return mpf(0) if rng in BETWEEN else mpf(1)
    lo, hi = {5: (a + 1, b - 1), 6: (a + 1, b), 7: (a, b - 1), 8: (a, b),
              9: (a, b), 10: (a, b - 1), 11: (a + 1, b), 12: (a + 1, b - 1)}[rng]
    if rng in BETWEEN:
        return discrete_interval(d, lo, hi)
    return d.below(lo) + d.above(hi)


# --- bounds -----------------------------------------------------------------------------


def continuous_bound(d, rng, fix, p, given):
    """The bound at which the range's probability is p, or None when no bound
    gives it. Between ranges: P(A < X < B) = p; outside ranges: P(X < A) +
    P(X > B) = p; the other end is given."""
    if rng in (1, 2):
        return d.lower_quantile(p)
    if rng in (3, 4):
        return d.upper_quantile(p)
    if rng in BETWEEN:
        if fix == "A":  # P(X > B) = P(X > A) - p
            tail = d.above(given) - p
            return d.upper_quantile(tail) if tail > 0 else None
        tail = d.below(given) - p  # P(X <= A) = P(X <= B) - p
        return d.lower_quantile(tail) if tail > 0 else None
    if fix == "A":  # P(X > B) = p - P(X < A)
        tail = p - d.below(given)
        return d.upper_quantile(tail) if tail > 0 else None
    tail = p - d.above(given)  # P(X < A) = p - P(X > B)
    return d.lower_quantile(tail) if tail > 0 else None


def least_reaching(r, p, lo, hi):
    """The least whole e in [lo, hi] with r(e) >= p, r rising in e; hi None
    for no upper end. None when no e reaches p."""
    if r(lo) >= p:
        return lo
    if hi is None:
        step = 1
        hi = lo + step
        while r(hi) < p:
            lo, step = hi, step * 2
            hi = lo + step
            if step > 10**13:
                return None
    elif r(hi) < p:
        return None
    while hi - lo > 1:  # r(lo) < p <= r(hi)
        mid = (lo + hi) // 2
        if r(mid) >= p:
            hi = mid
        else:
            lo = mid
    return hi


def greatest_reaching(r, p, lo, hi):
    """The greatest whole e in [lo, hi] with r(e) >= p, r falling in e; hi
    None for no upper end. None when no e reaches p."""
    if r(lo) < p:
        return None
    if hi is None:
        step = 1
        hi = lo + step
        while r(hi) >= p:
            lo, step = hi, step * 2
            hi = lo + step
            if step > 10**13:
                return None
    elif r(hi) >= p:
        return hi
    while hi - lo > 1:  # r(lo) >= p > r(hi)
        mid = (lo + hi) // 2
        if r(mid) >= p:
            lo = mid
        else:
            hi = mid
    return lo


def discrete_bound_rule(d, rng, fix, p, given):
    """(r, rising, lo, hi): the range's probability as a function r of the end
    found, whether it rises with that end, and the ends allowed; None when no
    end gives p (for outside ranges, when the fixed end's own tail already
    reaches p)."""
    lo_all = d.lowest - 1
    hi_all = None if d.highest is None else d.highest + 1
    if rng in (1, 2, 3, 4):
        return (lambda e: discrete_range(d, rng, e, 0)), rng in (1, 2), lo_all, hi_all
    if fix == "A":
        r = lambda e: discrete_range(d, rng, given, e)
        lo, hi = given, (None if hi_all is None else max(hi_all, given))
        if rng in OUTSIDE:
            own = discrete_range(d, rng, given, given + 10**15)  # the lower tail of A alone
            if own >= p:
                return None
        return r, rng in BETWEEN, lo, hi
    r = lambda e: discrete_range(d, rng, e, given)
    lo = min(lo_all, given)
    if rng in OUTSIDE:
        own = discrete_range(d, rng, lo - 1, given)  # the upper tail of B alone
        if own >= p:
            return None
    return r, rng in OUTSIDE, lo, given


def discrete_bound(d, rng, fix, p, given):
    """(end, probability at the end, the neighbouring end that falls short)."""
    rule = discrete_bound_rule(d, rng, fix, p, given)
    if rule is None:
        return None
    r, rising, lo, hi = rule
    end = (least_reaching if rising else greatest_reaching)(r, p, lo, hi)
    if end is None:
        return None
    neighbour = end - 1 if rising else end + 1
    if neighbour < lo or (hi is not None and neighbour > hi):
        neighbour = None
    return end, r(end), neighbour


# --- the table ----------------------------------------------------------------------------

rows = []
SECONDS = {}
GAP = mpf(10) ** -12  # the least relative distance between p and a discrete bound's probabilities


def fmt(value):
    return mp.nstr(value, 30, min_fixed=1, max_fixed=0) if value != 0 else "0"


def add(kind, rng, fix, find, params, a, b, expected, achieved=""):
    params = list(params) + [""] * (3 - len(params))
    rows.append(",".join([kind, str(rng), fix, find] + params + [a, b, expected, achieved]))


def second_of(d):
    if id(d) not in SECONDS:
        SECONDS[id(d)] = (d, d.second())
    return SECONDS[id(d)][1]


def representable(value, what):
    if value != 0 and not mpf(10) ** -4900 < abs(value) < mpf(10) ** 4900:
        problem(f"{what}: {value} lies beyond the extended range")


def progress(kind, params):
    sys.stderr.write(f"  {time.time() - STARTED:6.0f} s  {kind} {' '.join(params)}\n")


def ask_continuous(kind, d, params, cases):
    """cases: (range, A, B) texts; B '' for single-bound ranges."""
    progress(kind, params)
    d2 = second_of(d)
    for rng, a, b in cases:
        ax, bx = extended(a), extended(b or "0")
        value = continuous_range(d, rng, ax, bx)
        check(f"{kind}{params} range {rng} {a} {b}", value, continuous_range(d2, rng, ax, bx))
        representable(value, kind)
        add(kind, rng, "", "", params, a, b, fmt(value))


def ask_discrete(kind, d, params, cases):
    progress(kind, params)
    d2 = second_of(d)
    for rng, a, b in cases:
        value = discrete_range(d, rng, a, b)
        check(f"{kind}{params} range {rng} {a} {b}", value, discrete_range(d2, rng, a, b))
        representable(value, kind)
        add(kind, rng, "", "", params, str(a), "" if b is None else str(b), fmt(value))


def every_range(a, b):
    return [(rng, a, "" if rng < 5 else b) for rng in range(13)]


def every_discrete_range(a, b):
    return [(rng, a, None if rng < 5 else b) for rng in range(13)]


def bound_continuous(kind, d, params, cases):
    """cases: (range, fix, P, given end) texts."""
    progress(kind + " bounds", params)
    d2 = second_of(d)
    for rng, fix, p, given in cases:
        px, gx = extended(p), extended(given) if given else None
        end = continuous_bound(d, rng, fix, px, gx)
        what = f"{kind}{params} bound {rng}{fix} P={p} given {given}"
        if end is None:
            problem(f"{what}: no bound gives this probability")
            continue
        representable(end, what)
        if rng < 5:
            a, b = end, mpf(0)
        else:
            a, b = (gx, end) if fix == "A" else (end, gx)
        check(what, continuous_range(d2, rng, a, b), px, mpf(10) ** -40)
        add(kind, rng, fix, "bound", params, p, given, fmt(end))


def bound_discrete(kind, d, params, cases):
    """cases: (range, fix, P text, given end (whole) or None)."""
    progress(kind + " bounds", params)
    d2 = second_of(d)
    for rng, fix, p, given in cases:
        px = extended(p)
        what = f"{kind}{params} bound {rng}{fix} P={p} given {given}"
        found = discrete_bound(d, rng, fix, px, given)
        if found is None:
            problem(f"{what}: no bound gives this probability")
            continue
        end, achieved, neighbour = found
        pair = (lambda e: (given, e)) if fix == "A" else (lambda e: (e, given))
        if rng < 5:
            pair = lambda e: (e, 0)
        again = discrete_range(d2, rng, *pair(end))
        check(what, achieved, again)
        if not again >= px or again - px <= GAP * px:
            problem(f"{what}: the probability {mp.nstr(again, 30)} at {end} is too close to P")
        if neighbour is not None:
            short = discrete_range(d2, rng, *pair(neighbour))
            check(what + " neighbour", discrete_range(d, rng, *pair(neighbour)), short)
            if not short < px or px - short <= GAP * px:
                problem(f"{what}: the probability {mp.nstr(short, 30)} at {neighbour} is too close to P")
        add(kind, rng, fix, "bound", params, p, "" if given is None else str(given), str(end), fmt(achieved))


def sig(value, digits=6):
    """A short decimal text for a computed bound."""
    return mp.nstr(value, digits, min_fixed=-4, max_fixed=7).replace("e+", "e")


def tails(d, probabilities=("1e-300", "1e-30", "1e-5")):
    """Short texts for bounds near each given lower and upper tail."""
    out = []
    for q in probabilities:
        out += [sig(d.lower_quantile(mpf(q))), sig(d.upper_quantile(mpf(q)))]
    return out


def smaller_tails(d, xs):
    """For each bound, the question about its smaller tail, taking turns
    between the two operators of each side (< and <=, > and >=)."""
    cases = []
    for i, x in enumerate(xs):
        lower = d.below(extended(x)) < mpf(1) / 2
        cases.append(((1, 2) if lower else (3, 4))[i % 2])
    return [(rng, x, "") for rng, x in zip(cases, xs)]


def smaller_discrete_tails(d, ks):
    cases = []
    for i, k in enumerate(ks):
        lower = d.below(k) < d.above(k)
        cases.append((((1, 2) if lower else (3, 4))[i % 2], k, None))
    return cases


def points_and_tails(d, ks):
    return [(0, k, None) for k in ks] + smaller_discrete_tails(d, ks)


# Uniform: every range type, bounds outside the support and on its ends, a
# width of 1e-15 next to 1, a huge interval, a narrow one far from 0.
d = Uniform(extended("-3"), extended("7.5"))
ask_continuous("uniform", d, ("-3", "7.5"), every_range("-1", "2.2") + [
    (1, "-3", ""), (2, "-10", ""), (3, "7.5", ""), (4, "20", ""), (2, "7.4999999", ""), (3, "-2.9999999999", ""),
    (5, "-20", "20"), (8, "2", "2"), (12, "2", "2"), (9, "-1e300", "1e300")])
ask_continuous("uniform", Uniform(extended("0"), extended("1")), ("0", "1"),
               [(1, "1e-300", ""), (3, "0.9999999999999999999", "")])
ask_continuous("uniform", Uniform(extended("1"), extended("1.000000000000001")), ("1", "1.000000000000001"),
               [(1, "1.0000000000000003", ""), (6, "1.0000000000000002", "1.0000000000000004")])
ask_continuous("uniform", Uniform(extended("-1e300"), extended("1e300")), ("-1e300", "1e300"),
               [(3, "9.9e299", ""), (8, "-1", "1")])
ask_continuous("uniform", Uniform(extended("1e6"), extended("1000001")), ("1e6", "1000001"),
               [(2, "1000000.3", ""), (7, "1000000.1", "1000000.2")])
bound_continuous("uniform", Uniform(extended("-3"), extended("7.5")), ("-3", "7.5"), [
    (1, "", "0.3", ""), (2, "", "1e-10", ""), (3, "", "0.999", ""), (4, "", "0.025", ""),
    (5, "A", "0.3", "0"), (6, "B", "0.2", "5"), (8, "B", "0.05", "-2"),
    (9, "A", "0.2", "-1"), (10, "B", "0.4", "6"), (12, "B", "0.8", "0")])
bound_continuous("uniform", Uniform(extended("1e6"), extended("1000001")), ("1e6", "1000001"), [(2, "", "1e-10", "")])

# Log-normal: every range type; tails to 1e-300 both ways; small, large and
# negative mu; sigma from 1e-3 to 50.
d = LogNormal(extended("0"), extended("1"))
ask_continuous("log-normal", d, ("0", "1"), every_range("0.5", "2") + smaller_tails(d, tails(d)) + [
    (1, "0", ""), (4, "-5", ""), (5, "-1", "1e-8"), (8, "3", "3"), (11, "3", "3"), (6, "1e16", "1e17")])
for mu, sigma, xs in [("2.5", "0.25", ["12.182", "30"]), ("-30", "3", ["1e-20", "1e-5"]),
                      ("300", "10", ["1e130", "1e300"]), ("5", "0.001", ["148.4", "149"]),
                      ("0", "50", ["1e-300", "3"])]:
    d = LogNormal(extended(mu), extended(sigma))
    ask_continuous("log-normal", d, (mu, sigma), smaller_tails(d, xs))
bound_continuous("log-normal", LogNormal(extended("0"), extended("1")), ("0", "1"), [
    (1, "", "1e-10", ""), (2, "", "0.3", ""), (3, "", "0.999", ""), (4, "", "1e-300", ""),
    (5, "A", "0.3", "0.5"), (6, "B", "1e-10", "0.1"), (8, "A", "0.9", "0.01"),
    (9, "A", "0.05", "0.1"), (10, "B", "0.4", "3"), (12, "A", "0.5", "0.3")])
bound_continuous("log-normal", LogNormal(extended("-30"), extended("3")), ("-30", "3"), [(2, "", "0.025", "")])

# Gamma: every range type; k from 1e-3 to 1e6, theta from 1e-5 to 1e10;
# both tails to 1e-300.
d = Gamma(extended("2.5"), extended("2"))
ask_continuous("gamma", d, ("2.5", "2"), every_range("1.5", "7") + smaller_tails(d, tails(d)) + [
    (1, "0", ""), (4, "-1", ""), (5, "-2", "1e-100"), (6, "40", "41"), (8, "4", "4"), (12, "4", "4")])
for k, theta, xs in [("1e-3", "1", ["1e-300", "1e-30", "1", "700"]), ("0.5", "1e-5", None), ("1", "3", ["1e-10", "2000"]),
                     ("7", "1e10", None), ("150.25", "0.5", None), ("1e6", "1", None), ("1e6", "1e-3", ["995", "1003"])]:
    d = Gamma(extended(k), extended(theta))
    ask_continuous("gamma", d, (k, theta), smaller_tails(d, xs or tails(d, ("1e-300", "1e-5"))))
ask_continuous("gamma", Gamma(extended("1e6"), extended("1")), ("1e6", "1"),
               [(5, "999000", "1001000"), (8, "1e6", "1000000.5"), (9, "995000", "1003000")])
bound_continuous("gamma", Gamma(extended("2.5"), extended("2")), ("2.5", "2"), [
    (1, "", "1e-10", ""), (2, "", "0.5", ""), (3, "", "0.999", ""), (4, "", "1e-300", ""), (2, "", "1e-300", ""),
    (5, "A", "0.3", "1"), (7, "A", "1e-10", "30"), (8, "B", "0.9", "30"),
    (9, "B", "0.05", "20"), (10, "A", "0.4", "2"), (11, "A", "0.999", "15")])
for k, theta, cases in [("1e-3", "1", [(2, "", "0.3", ""), (3, "", "0.001", "")]),
                        ("1e6", "1", [(2, "", "1e-10", ""), (3, "", "1e-300", ""), (5, "A", "0.5", "999000"),
                                      (9, "B", "0.2", "1001000")]),
                        ("150.25", "0.5", [(1, "", "0.999", "")])]:
    bound_continuous("gamma", Gamma(extended(k), extended(theta)), (k, theta), cases)

# Beta: every range type; alpha and beta from 0.01 to 5e6, tails to 1e-300
# and next to 1.
d = Beta(extended("2"), extended("5"))
ask_continuous("beta", d, ("2", "5"), every_range("0.1", "0.45") + [
    (1, "1e-150", ""), (3, "0.999999999999999999", ""), (1, "0", ""), (2, "-1", ""), (3, "1", ""), (4, "1.5", ""),
    (2, "1", ""), (5, "-1", "1e-20"), (6, "0.99", "2"), (8, "0.3", "0.3"), (9, "0.3", "0.3")])
for a, b, xs in [("0.5", "0.5", ["1e-300", "0.9999999"]), ("0.01", "3", ["1e-300", "1e-30", "0.9"]),
                 ("0.01", "0.01", ["1e-300", "0.999999999999999999"]), ("3", "0.01", ["0.5", "0.999"]),
                 ("1e5", "1e5", None), ("5e6", "5e6", None), ("1e5", "5e6", None), ("1000.5", "20000.25", None)]:
    d = Beta(extended(a), extended(b))
    ask_continuous("beta", d, (a, b), smaller_tails(d, xs or tails(d, ("1e-300", "1e-5"))))
ask_continuous("beta", Beta(extended("5e6"), extended("5e6")), ("5e6", "5e6"),
               [(5, "0.4999", "0.5002"), (11, "0.4995", "0.5004")])
bound_continuous("beta", Beta(extended("2"), extended("5")), ("2", "5"), [
    (1, "", "1e-10", ""), (2, "", "0.3", ""), (3, "", "0.999", ""), (4, "", "1e-10", ""), (1, "", "1e-300", ""),
    (5, "A", "0.3", "0.1"), (6, "B", "0.2", "0.5"), (8, "B", "0.6", "0.9"),
    (9, "A", "0.05", "0.02"), (11, "B", "0.999", "0.999"), (12, "A", "0.5", "0.2")])
for a, b, cases in [("0.01", "3", [(2, "", "0.3", ""), (3, "", "0.001", "")]),
                    ("0.5", "0.5", [(4, "", "1e-10", "")]),
                    ("1e5", "1e5", [(2, "", "1e-10", "")]),
                    ("5e6", "5e6", [(1, "", "0.3", ""), (4, "", "1e-300", ""), (6, "A", "0.2", "0.5"),
                                    (10, "B", "0.05", "0.5005")]),
                    ("1e5", "5e6", [(2, "", "0.999", "")])]:
    bound_continuous("beta", Beta(extended(a), extended(b)), (a, b), cases)

# Weibull: every range type; k from 0.1 to 50, tails to 1e-300.
d = Weibull(extended("1.5"), extended("2"))
ask_continuous("weibull", d, ("1.5", "2"), every_range("0.5", "3") + smaller_tails(d, tails(d)) + [
    (1, "0", ""), (3, "-1", ""), (5, "-1", "1e-30"), (8, "2", "2"), (10, "2", "2"), (7, "20", "25")])
for k, lam, xs in [("50", "1", ["0.5", "0.9", "1.1", "1.139"]), ("0.1", "1", ["1e-300", "1e-30", "1", "1e28"]),
                   ("1", "1e-200", ["1e-201", "5e-198"]), ("3.7", "1e5", None)]:
    d = Weibull(extended(k), extended(lam))
    ask_continuous("weibull", d, (k, lam), smaller_tails(d, xs or tails(d, ("1e-300", "1e-5"))))
bound_continuous("weibull", Weibull(extended("1.5"), extended("2")), ("1.5", "2"), [
    (1, "", "1e-10", ""), (2, "", "0.3", ""), (3, "", "0.999", ""), (4, "", "1e-300", ""), (5, "A", "0.3", "1"),
    (7, "A", "1e-10", "5"), (8, "B", "0.6", "4"), (9, "B", "0.05", "6"), (11, "A", "0.999", "0.1")])
for k, lam, cases in [("50", "1", [(2, "", "1e-10", ""), (3, "", "1e-300", "")]),
                      ("0.1", "1", [(2, "", "0.3", ""), (4, "", "1e-100", "")])]:
    bound_continuous("weibull", Weibull(extended(k), extended(lam)), (k, lam), cases)

# Logistic: every range type; tails to 1e-300, a far location and tiny and
# huge scales.
d = Logistic(extended("0"), extended("1"))
ask_continuous("logistic", d, ("0", "1"), every_range("-1", "2.5") + smaller_tails(d, ["-690", "-40", "40", "690"]) + [
    (2, "0", ""), (5, "-700", "-690"), (8, "1", "1"), (9, "1", "1"), (12, "-1e-10", "1e-10")])
for mu, s, xs in [("100", "0.5", ["99.999", "445"]), ("-1e6", "1e-3", ["-1000000.001", "-999999.5"]),
                  ("0", "1e300", ["-1e302", "6e302"]), ("1e-280", "1e-290", ["1.000000001e-280", "0.99999999995e-280"])]:
    d = Logistic(extended(mu), extended(s))
    ask_continuous("logistic", d, (mu, s), smaller_tails(d, xs))
bound_continuous("logistic", Logistic(extended("0"), extended("1")), ("0", "1"), [
    (1, "", "1e-10", ""), (2, "", "0.3", ""), (3, "", "0.999", ""), (4, "", "1e-300", ""),
    (5, "A", "0.3", "-1"), (6, "B", "0.2", "1"), (7, "A", "1e-10", "10"), (10, "B", "0.4", "1"),
    (11, "A", "0.999", "5"), (12, "B", "0.02", "5")])
bound_continuous("logistic", Logistic(extended("100"), extended("0.5")), ("100", "0.5"), [(3, "", "0.025", "")])

# Cauchy: every range type; tails to 1e-300 (bounds to 1e300).
d = Cauchy(extended("0"), extended("1"))
ask_continuous("cauchy", d, ("0", "1"), every_range("-1", "2.5") + smaller_tails(d, ["-1e300", "-1e15", "3e5", "1e300"]) + [
    (1, "0", ""), (4, "1e-20", ""), (5, "1e299", "1e300"), (8, "-1e20", "-1e10"), (8, "2", "2"), (11, "2", "2")])
for x0, g, xs in [("5", "0.01", ["4.99", "5.0000001", "1e10"]), ("-1e10", "1e5", ["-9.9999e9", "1e290"]),
                  ("0", "1e-300", ["1e-290", "-1e-298"])]:
    d = Cauchy(extended(x0), extended(g))
    ask_continuous("cauchy", d, (x0, g), smaller_tails(d, xs))
bound_continuous("cauchy", Cauchy(extended("0"), extended("1")), ("0", "1"), [
    (1, "", "1e-10", ""), (2, "", "0.3", ""), (3, "", "0.999", ""), (4, "", "1e-290", ""), (2, "", "0.5", ""),
    (5, "A", "0.3", "-1"), (6, "B", "0.2", "1"), (8, "B", "0.6", "30"),
    (9, "A", "0.05", "-40"), (11, "A", "0.999", "5"), (12, "B", "0.02", "50")])
bound_continuous("cauchy", Cauchy(extended("5"), extended("0.01")), ("5", "0.01"), [(3, "", "1e-100", "")])

# Geometric: every range type; p from 1e-6 to 1, tails to 1e-300.
d = Geometric(extended("0.3"))
ask_discrete("geometric", d, ("0.3",), every_discrete_range(2, 5) + [
    (0, 0, None), (0, 1, None), (1, 1, None), (2, 0, None), (4, 1, None), (3, 0, None), (3, 1936, None),
    (0, 1937, None), (5, 3, 4), (8, 4, 4), (12, 4, 4), (9, 1, 2000)])
for p, ks in [("1", [1, 2]), ("0.999", [2, 100]), ("0.5", [10, 997]), ("1e-6", [1000, 1000000, 690000000])]:
    d = Geometric(extended(p))
    ask_discrete("geometric", d, (p,), points_and_tails(d, ks))
ask_discrete("geometric", Geometric(extended("1e-6")), ("1e-6",), [(6, 500000, 2000000), (11, 10, 10000000)])
bound_discrete("geometric", Geometric(extended("0.3")), ("0.3",), [
    (1, "", "1e-10", None), (2, "", "0.5", None), (2, "", "0.999", None), (3, "", "1e-10", None), (4, "", "1e-300", None),
    (4, "", "0.5", None), (3, "", "0.999", None),
    (5, "A", "0.3", 1), (6, "A", "1e-5", 30), (7, "B", "0.2", 6), (8, "B", "0.5", 3),
    (9, "A", "0.05", 1), (10, "A", "0.4", 2), (11, "B", "0.999", 3), (12, "B", "0.6", 4)])
bound_discrete("geometric", Geometric(extended("1e-6")), ("1e-6",), [(2, "", "0.3", None), (4, "", "1e-100", None)])

# Negative binomial: every range type; r from 0.01 to 1e6, fractional r,
# tails to 1e-300.
d = NegativeBinomial(extended("3"), extended("0.4"))
ask_discrete("negative-binomial", d, ("3", "0.4"), every_discrete_range(2, 7) + [
    (0, 0, None), (1, 0, None), (2, 0, None), (3, -1, None), (4, 0, None), (3, 1300, None), (0, 1300, None),
    (5, 3, 4), (8, 5, 5), (12, 5, 5)])
for r, p, ks in [("2.5", "0.3", [5, 1800]), ("0.01", "0.5", [0, 10, 900]), ("0.01", "1e-3", [0, 1000, 100000]),
                 ("1", "1", [0, 1]), ("1e6", "0.5", [994000, 1000000, 1052000]), ("1e6", "0.999", [1000, 1100, 1500]),
                 ("1234.5", "0.9", [30, 300])]:
    d = NegativeBinomial(extended(r), extended(p))
    ask_discrete("negative-binomial", d, (r, p), points_and_tails(d, ks))
ask_discrete("negative-binomial", NegativeBinomial(extended("1e6"), extended("0.5")), ("1e6", "0.5"),
             [(6, 999000, 1001000), (9, 996000, 1003000)])
bound_discrete("negative-binomial", NegativeBinomial(extended("3"), extended("0.4")), ("3", "0.4"), [
    (1, "", "1e-10", None), (2, "", "0.5", None), (2, "", "0.999", None), (3, "", "1e-10", None),
    (4, "", "1e-300", None), (4, "", "0.9", None),
    (5, "A", "0.3", 1), (6, "B", "0.2", 6), (7, "A", "1e-5", 30), (8, "B", "0.5", 8),
    (9, "B", "0.05", 20), (10, "A", "0.4", 2), (11, "A", "0.999", 0), (12, "B", "0.6", 5)])
for r, p, cases in [("2.5", "0.3", [(4, "", "1e-20", None)]),
                    ("0.01", "0.5", [(3, "", "1e-3", None)]),
                    ("1e6", "0.5", [(2, "", "1e-10", None), (6, "A", "0.5", 999000), (11, "B", "0.1", 1002000)])]:
    bound_discrete("negative-binomial", NegativeBinomial(extended(r), extended(p)), (r, p), cases)

# Hypergeometric: every range type; N from 20 to 10^9, draws to 10^5,
# degenerate populations, tails to 1e-300.
d = Hypergeometric(50, 20, 10)
ask_discrete("hypergeometric", d, ("50", "20", "10"), every_discrete_range(2, 6) + [
    (0, 0, None), (0, 10, None), (0, 11, None), (1, 0, None), (2, 10, None), (3, 10, None), (4, 0, None),
    (3, -1, None), (5, 3, 4), (8, 4, 4), (12, 4, 4), (9, 0, 10)])
for big, good, draws, ks in [(20, 20, 5, [5]), (100, 0, 10, [0]), (100, 40, 0, [0]), (100, 40, 100, [40]),
                             (30, 25, 10, [5, 6]),
                             (1000000, 500000, 1000, [0, 480, 700]),
                             (1000000, 1000, 100000, [0, 100, 400]),
                             (1000000, 500000, 100000, [48000, 50000, 53000]),
                             (1000000000, 100000000, 100000, [8000, 9800, 10000, 13000]),
                             (1000000000, 500000000, 10000, [3180, 5100]),
                             (1000000000, 999999000, 2000, [1940, 1995, 2000])]:
    d = Hypergeometric(big, good, draws)
    ask_discrete("hypergeometric", d, (str(big), str(good), str(draws)), points_and_tails(d, ks))
ask_discrete("hypergeometric", Hypergeometric(20, 20, 5), ("20", "20", "5"), [(2, 4, None), (4, 5, None), (3, 5, None)])
ask_discrete("hypergeometric", Hypergeometric(100, 40, 100), ("100", "40", "100"), [(1, 40, None), (4, 40, None)])
ask_discrete("hypergeometric", Hypergeometric(1000000000, 100000000, 100000), ("1000000000", "100000000", "100000"),
             [(5, 9900, 10100), (11, 9500, 10300)])
bound_discrete("hypergeometric", Hypergeometric(50, 20, 10), ("50", "20", "10"), [
    (1, "", "1e-5", None), (2, "", "0.5", None), (3, "", "0.01", None), (4, "", "0.9", None), (2, "", "0.999", None),
    (5, "A", "0.3", 1), (6, "B", "0.2", 6), (7, "A", "0.5", 3), (8, "B", "0.05", 3),
    (9, "A", "0.1", 2), (10, "B", "0.4", 5), (11, "B", "0.999", 8), (12, "A", "0.6", 3)])
for big, good, draws, cases in [
        (1000000, 500000, 1000, [(2, "", "1e-100", None), (8, "A", "0.9", 470)]),
        (1000000000, 100000000, 100000, [(1, "", "0.025", None), (3, "", "1e-10", None), (7, "B", "0.3", 10100),
                                         (12, "A", "0.05", 9700)])]:
    bound_discrete("hypergeometric", Hypergeometric(big, good, draws), (str(big), str(good), str(draws)), cases)

# Binomial and Poisson bounds.
for p, n, cases in [("0.5", 20, [(2, "", "0.3", None), (1, "", "0.5", None), (4, "", "0.999", None),
                                 (3, "", "1e-5", None), (8, "A", "0.5", 8), (9, "B", "0.1", 14)]),
                    ("0.3", 1000, [(2, "", "1e-10", None), (4, "", "0.025", None), (6, "B", "0.9", 330),
                                   (10, "A", "0.3", 290)]),
                    ("0.3", 1000000, [(1, "", "0.999", None), (3, "", "1e-100", None), (5, "A", "0.3", 299500),
                                      (12, "B", "0.01", 301500)])]:
    bound_discrete("binomial", Binomial(extended(p), n), (p, str(n)), cases)
for lam, cases in [("3", [(2, "", "0.5", None), (1, "", "1e-10", None), (4, "", "0.999", None),
                          (3, "", "1e-300", None), (7, "B", "0.5", 6), (11, "A", "0.2", 1)]),
                   ("1e4", [(2, "", "0.025", None), (4, "", "1e-100", None), (6, "A", "0.5", 9900),
                            (9, "B", "0.05", 10200)])]:
    bound_discrete("poisson", Poisson(extended(lam)), (lam,), cases)

if PROBLEMS:
    raise SystemExit(f"{len(PROBLEMS)} problems; nothing written")
sys.stderr.write(f"{len(rows)} questions, {CHECKS['count']} checks, largest disagreement "
                 f"{mp.nstr(CHECKS['worst'], 3)} ({CHECKS['worst_what']}), {time.time() - STARTED:.0f} s\n")
sys.stdout.write("# Generated by kinds_reference.py; answers computed with 80 significant digits and checked\n")
sys.stdout.write("# by a second method. kind,range,fix,find,p1,p2,p3,a,b,expected,achieved: p1..p3 the kind's\n")
sys.stdout.write("# parameters (binomial p1 = p, p2 = n); a probability question (find empty) gives the bounds a\n")
sys.stdout.write("# and b and expects the probability; a bound question (find = bound) gives the probability in a\n")
sys.stdout.write("# and the fixed end (fix A or B) in b, and expects the bound; for the discrete kinds, achieved\n")
sys.stdout.write("# is the range's probability at that bound.\n")
sys.stdout.write("\n".join(rows) + "\n")
