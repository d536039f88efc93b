#!/usr/bin/env python3
"""Writes precise_reference.csv: questions for the precise mode with their
answers computed in 80-digit arithmetic (mpmath), for tst_PreciseStatistics.
It takes a few minutes: the references at a billion degrees of freedom sum
some 10^5 terms each.

Run once from this folder (Debian package python3-mpmath):
    python3 precise_reference.py > precise_reference.csv

Each input is first rounded to the nearest extended value (64-bit mantissa),
as the program reads it, and the answer is computed exactly from that value.

The incomplete beta function is evaluated by its continued fraction
(Abramowitz and Stegun 26.5.8) on the side where it converges, the incomplete
gamma functions by their series or continued fraction (6.5.29, 6.5.31). The script checks both against a second
method before it writes anything: binomial and Poisson tails against direct
summation of the probabilities, Student t, chi-square and F tails against
numerical integration of the density or mpmath's own gammainc and betainc.
The quantiles of the inverse kinds are found by the Illinois method on the
logarithm of the tail, to 70 digits, and checked by computing the tail at
the quantile found.
"""

import sys

from mpmath import betainc, gammainc, mp, mpf, erfc, exp, expm1, findroot, inf, log, loggamma, pi, quad, sqrt

WORK_DIGITS = 80
mp.dps = WORK_DIGITS

# --- inputs -------------------------------------------------------------------


def extended(text):
    """The extended value (64-bit mantissa) nearest to a decimal text."""
    mp.prec = 64
    value = mpf(text)
    mp.dps = WORK_DIGITS
    return value


# --- incomplete beta and gamma --------------------------------------------------


def beta_fraction(a, b, x):
    """The continued fraction of I_x(a, b) (modified Lentz)."""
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
    """(I_x(a, b), 1 - I_x(a, b)), the smaller one computed directly."""
    a, b, x = mpf(a), mpf(b), mpf(x)
    y = 1 - x if y is None else mpf(y)
    if x == 0:
        return mpf(0), mpf(1)
    if y == 0:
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


# --- the distributions -------------------------------------------------------------
# Each gives below(x) = P(X <= x) (continuous) or P(X < k) (discrete), above(x)
# = P(X > x), and for the discrete ones point(k) = P(X = k).


class Normal:
    def __init__(self, mean, sd):
        self.mean, self.sd = mean, sd

    def z(self, x):
        return (x - self.mean) / self.sd

    def below(self, x):
        return erfc(-self.z(x) / sqrt(2)) / 2

    def above(self, x):
        return erfc(self.z(x) / sqrt(2)) / 2

    def upper_quantile(self, q):
        """x with P(X > x) = q."""
        from statistics import NormalDist
        qf = float(q)
        start = -NormalDist().inv_cdf(qf) if 0 < qf < 1 else 0.0
        z = findroot(lambda t: log(erfc(t / sqrt(2)) / 2) - log(q), mpf(start), tol=mpf(10) ** -(WORK_DIGITS - 10))
        return self.mean + self.sd * z

    def lower_quantile(self, p):
        return 2 * self.mean - self.upper_quantile(p)


class Exponential:
    def __init__(self, mean):
        self.mean = mean

    def below(self, x):
        return -expm1(-x / self.mean) if x > 0 else mpf(0)

    def above(self, x):
        return exp(-x / self.mean) if x > 0 else mpf(1)


def solve_tail(tail, target, start, upper):
    """The v > 0 with tail(v) = target: tail is P(X > v) (upper) or P(X <= v),
    monotone in v. The Illinois method on ln tail(e^w) - ln target, from a
    bracket found by doubling steps in w = ln v away from start."""
    def g(w):
        value = tail(exp(w))
        return (log(value) if value > 0 else -mpf(10) ** 9) - log(target)
    w0 = log(mpf(start))
    g0 = g(w0)
    rising = not upper  # g rises with w for a lower tail
    step = mpf(1) / 64
    outward = 1 if (g0 < 0) == rising else -1
    w1, g1 = w0, g0
    while (g1 < 0) == (g0 < 0):
        w0, g0 = w1, g1
        w1 = w0 + outward * step
        g1 = g(w1)
        step *= 2
    side = 0
    for _ in range(400):
        w = w1 - g1 * (w1 - w0) / (g1 - g0)
        gw = g(w)
        if (gw < 0) == (g1 < 0):
            w1, g1 = w, gw
            if side == -1:
                g0 /= 2
            side = -1
        else:
            w0, g0 = w1, g1
            w1, g1 = w, gw
            if side == 1:
                g0 /= 2
            side = 1
        if abs(w1 - w0) < mpf(10) ** -(WORK_DIGITS - 10) or gw == 0:
            break
    v = exp(w1)
    check(f"quantile {target}", tail(v), target)
    return v


class Quantiles:
    """lower_quantile(p): v with P(X <= v) = p; upper_quantile(q): v with
    P(X > v) = q; for positive v, each on the tail at most one half."""

    def upper_quantile(self, q):
        if q > mpf(1) / 2:
            return self.lower_quantile(1 - q)
        return solve_tail(self.above, q, self.start(q, True), True)

    def lower_quantile(self, p):
        if p > mpf(1) / 2:
            return self.upper_quantile(1 - p)
        return solve_tail(self.below, p, self.start(p, False), False)


def normal_z(q):
    """A float z with P(Z > z) about q, also far beyond the range of floats."""
    from statistics import NormalDist
    qf = float(q)
    if qf > 1e-300:
        return -NormalDist().inv_cdf(qf)
    t = float(sqrt(-2 * log(q)))
    return t - (2.515517 + 0.802853 * t + 0.010328 * t * t) / (1 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t ** 3)


class StudentT:
    def __init__(self, nu):
        self.nu = mpf(nu)

    def tail(self, t):
        """P(T > |t|) = I_x(nu/2, 1/2) / 2 with x = nu / (nu + t^2)."""
        if t == 0:
            return mpf(1) / 2
        t2 = t * t
        return ibeta_pair(self.nu / 2, mpf(1) / 2, self.nu / (self.nu + t2), t2 / (self.nu + t2))[0] / 2

    def below(self, t):
        return self.tail(t) if t <= 0 else 1 - self.tail(t)

    def above(self, t):
        return self.tail(t) if t >= 0 else 1 - self.tail(t)

    def density(self, t):
        nu = self.nu
        return exp(loggamma((nu + 1) / 2) - loggamma(nu / 2) - (nu + 1) / 2 * log(1 + t * t / nu)) / sqrt(nu * pi)

    def upper_quantile(self, q):
        if q > mpf(1) / 2:
            return -self.upper_quantile(1 - q)
        if q == mpf(1) / 2:
            return mpf(0)
        return solve_tail(self.above, q, max(normal_z(q), 1e-3), True)

    def lower_quantile(self, p):
        return -self.upper_quantile(p)


class ChiSquare(Quantiles):
    """P(X <= x) = P(nu/2, x/2)."""

    def __init__(self, nu):
        self.nu = mpf(nu)

    def below(self, x):
        return igamma_pair(self.nu / 2, x / 2)[0] if x > 0 else mpf(0)

    def above(self, x):
        return igamma_pair(self.nu / 2, x / 2)[1] if x > 0 else mpf(1)

    def density(self, x):
        a = self.nu / 2
        return exp((a - 1) * log(x / 2) - x / 2 - loggamma(a)) / 2

    def start(self, q, upper):
        nu = float(self.nu)
        z = normal_z(q) * (1 if upper else -1)
        base = 1 - 2 / (9 * nu) + z * (2 / (9 * nu)) ** 0.5  # Wilson and Hilferty
        return nu * base ** 3 if base > 0.05 else nu / 100


class FisherF(Quantiles):
    """P(F <= f) = I_x(nu1/2, nu2/2) with x = nu1 f / (nu1 f + nu2)."""

    def __init__(self, nu1, nu2):
        self.a, self.b = mpf(nu1) / 2, mpf(nu2) / 2

    def pair(self, f):
        a, b = self.a, self.b
        return ibeta_pair(a, b, a * f / (a * f + b), b / (a * f + b))

    def below(self, f):
        return self.pair(f)[0] if f > 0 else mpf(0)

    def above(self, f):
        return self.pair(f)[1] if f > 0 else mpf(1)

    def density(self, f):
        a, b = self.a, self.b
        return exp(loggamma(a + b) - loggamma(a) - loggamma(b) + a * log(a / b) + (a - 1) * log(f)
                   - (a + b) * log(1 + a * f / b))

    def start(self, q, upper):
        # ln F is close to normal with variance 1/a + 1/b for large a and b.
        z = normal_z(q) * (1 if upper else -1)
        s = float(1 / self.a + 1 / self.b) ** 0.5
        return float(exp(min(max(z * s, -700), 700)))


class Binomial:
    def __init__(self, n, p):
        self.n, self.p = n, p

    def point(self, k):
        n, p = self.n, self.p
        if k < 0 or k > n:
            return mpf(0)
        if p == 0 or p == 1:
            return mpf(1 if k == (0 if p == 0 else n) else 0)
        return exp(loggamma(n + 1) - loggamma(k + 1) - loggamma(n - k + 1) + k * log(p) + (n - k) * log(1 - p))

    def above(self, k):  # P(X > k) = I_p(k + 1, n - k)
        if k < 0:
            return mpf(1)
        if k >= self.n:
            return mpf(0)
        if self.p in (0, 1):
            return mpf(1 if self.p == 1 else 0)
        return ibeta_pair(k + 1, self.n - k, self.p)[0]

    def below(self, k):  # P(X < k) = 1 - I_p(k, n - k + 1)
        if k <= 0:
            return mpf(0)
        if k > self.n:
            return mpf(1)
        if self.p in (0, 1):
            return mpf(1 if self.p == 0 else 0)
        return ibeta_pair(k, self.n - k + 1, self.p)[1]

    def median(self):
        return self.n * self.p


class Poisson:
    def __init__(self, lam):
        self.lam = lam

    def point(self, k):
        if k < 0:
            return mpf(0)
        if self.lam == 0:
            return mpf(1 if k == 0 else 0)
        return exp(-self.lam + k * log(self.lam) - loggamma(k + 1))

    def below(self, k):  # P(X < k) = Q(k, lambda)
        if k <= 0:
            return mpf(0)
        return mpf(1) if self.lam == 0 else igamma_pair(k, self.lam)[1]

    def above(self, k):  # P(X > k) = P(k + 1, lambda)
        if k < 0:
            return mpf(1)
        return mpf(0) if self.lam == 0 else igamma_pair(k + 1, self.lam)[0]

    def median(self):
        return self.lam


# --- the range types, as the program defines them ---------------------------------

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
    return d.below(b) - d.below(a) if d.below(b) < mpf(1) / 2 else d.above(a) - d.above(b)


def discrete_interval(d, lo, hi):
    if hi < lo:
        return mpf(0)
    if hi <= d.median():
        return d.below(hi + 1) - d.below(lo)
    return d.above(lo - 1) - d.above(hi)


def discrete_range(d, rng, a, b):
    single = {0: lambda: d.point(a), 1: lambda: d.below(a), 2: lambda: d.below(a + 1),
              3: lambda: d.above(a), 4: lambda: d.above(a - 1)}
    if rng in single:
        return single[rng]()
    guard_equal = rng in (5, 6, 7, 12)  # these guards also fire at B = A
    if b < a or (guard_equal and b == a):
        return mpf(0) if rng in BETWEEN else mpf(1)
    lo, hi = {5: (a + 1, b - 1), 6: (a + 1, b), 7: (a, b - 1), 8: (a, b),
              9: (a, b), 10: (a, b - 1), 11: (a + 1, b), 12: (a + 1, b - 1)}[rng]
    if rng in BETWEEN:
        return discrete_interval(d, lo, hi)
    return d.below(lo) + d.above(hi)


def inverse_bound(d, rng, fix, p, given):
    """The found end of an inverse question, or None when no end gives the
    probability."""
    if rng == 0:
        return None
    if rng in (1, 2):
        return d.lower_quantile(p)
    if rng in (3, 4):
        return d.upper_quantile(p)
    below, above = d.below(given), d.above(given)
    if rng in BETWEEN:
        if fix == "A":  # P(X > B) = P(X > A) - P
            tail = above - p
            return d.upper_quantile(tail) if tail > 0 else None
        tail = below - p  # P(X <= A) = P(X <= B) - P
        return d.lower_quantile(tail) if tail > 0 else None
    if fix == "A":  # P(X > B) = P - P(X <= A)
        tail = p - below
        return d.upper_quantile(tail) if tail > 0 else None
    tail = p - above
    return d.lower_quantile(tail) if tail > 0 else None


def inverse_normal(mean, sd, rng, fix, p, given):
    return inverse_bound(Normal(mean, sd), rng, fix, p, given)


# --- checks of the references by a second method ------------------------------------


def check(what, first, second):
    if abs(first - second) > mpf(10) ** -45 * max(abs(first), mpf(10) ** -300):
        raise SystemExit(f"reference check failed for {what}: {first} against {second}")


def check_discrete_by_summation(d, k, last):
    """P(X < k) and P(X > k) against the sums of the point probabilities,
    summed outward from k until the terms no longer count."""
    def tail_sum(start, step):
        total, i = mpf(0), start
        while 0 <= i <= last:
            term = d.point(i)
            total += term
            if term < total * mpf(10) ** -60:
                break
            i += step
        return total
    check(f"{type(d).__name__} P(X < {k})", d.below(k), tail_sum(k - 1, -1))
    check(f"{type(d).__name__} P(X > {k})", d.above(k), tail_sum(k + 1, 1))


def check_student_t_by_integration(nu, t):
    d = StudentT(nu)
    check(f"t({nu}) tail at {t}", d.tail(t), quad(d.density, [abs(t), abs(t) + 50, inf]))


# --- the cases --------------------------------------------------------------------------

rows = []


def fmt(value):
    return mp.nstr(value, 30, min_fixed=1, max_fixed=0) if value != 0 else "0"


def add(dist, rng, fix, mean, sd, a, b, expected):
    rows.append(",".join([dist, str(rng), fix, mean, sd, a, b, expected]))


def add_continuous(dist, d, params, cases):
    """params: (mean, sd) texts as the question holds them; cases: (range, A, B)."""
    for rng, a, b in cases:
        add(dist, rng, "", params[0], params[1], a, b, fmt(continuous_range(d, rng, extended(a), extended(b))))


def add_discrete(dist, d, params, cases):
    for rng, a, b in cases:
        add(dist, rng, "", params[0], params[1], str(a), str(b), fmt(discrete_range(d, rng, a, b)))


def every_range(a, b):
    return [(rng, a, b) for rng in range(13)]


def reject(dist, rng, fix, mean, sd, a, b, message):
    add(dist, rng, fix, mean, sd, a, b, "reject:" + message)


# Normal: every range type, far tails to 38 standard deviations, large means.
add_continuous("normal", Normal(mpf(0), mpf(1)), ("0", "1"), every_range("-1.96", "1.96") + [
    (1, "1.96", "0"), (3, "1.96", "0"), (1, "-38", "0"), (3, "38", "0"), (2, "38", "0"), (4, "-38", "0"),
    (1, "-20", "0"), (3, "8.5", "0"), (3, "-0.001", "0"), (1, "0", "0"), (5, "30", "31"), (6, "-31", "-30"),
    (7, "-0.5", "0.25"), (8, "2", "2.0001"), (9, "-37", "37"), (10, "5", "1"), (5, "3", "2"),
    (11, "-9", "9"), (12, "-1e-10", "1e-10")])
add_continuous("normal", Normal(mpf(100), mpf(15)), ("100", "15"), every_range("70", "124.678") + [(3, "670", "0"), (1, "-470", "0")])
add_continuous("normal", Normal(extended("-2.5e7"), extended("0.003")), ("-2.5e7", "0.003"), [(2, "-25000000.05", "0"), (3, "-24999999.95", "0")])

# Exponential: every range type, tails to exp(-11000), tiny and huge means.
add_continuous("exponential", Exponential(mpf(2)), ("2", ""), every_range("1", "3") + [
    (1, "1e-15", "0"), (3, "1e-15", "0"), (3, "1500", "0"), (1, "22000", "0"), (3, "22000", "0"),
    (2, "-3", "0"), (4, "-3", "0"), (5, "-1", "1e-12"), (8, "40", "41"), (9, "1e-20", "90"), (5, "4", "3")])
add_continuous("exponential", Exponential(extended("1e-300")), ("1e-300", ""), [(1, "1e-301", "0"), (3, "5e-298", "0")])
add_continuous("exponential", Exponential(extended("1e300")), ("1e300", ""), [(1, "1", "0"), (3, "3e302", "0")])

# Student t: every range type; nu from 1 to ten million, deep tails.
add_continuous("student-t", StudentT(10), ("10", ""), every_range("-2.228", "1"))
for nu, ts in [(1, ["1", "-1e6", "1e300", "0.001"]), (2, ["1", "-1000"]), (3, ["1", "-1e6", "30"]),
               (5, ["-2.015", "60"]), (30, ["2.042", "-12"]), (3211, ["1.96", "-8"]),
               (3212, ["1", "1.96", "-10", "40"]), (100000, ["2", "-12", "0.01"]),
               (1000000, ["1.5", "-15"]), (10000000, ["2", "-12", "1e-6", "37"]),
               (2147483647, ["1.96", "-30"])]:
    add_continuous("student-t", StudentT(nu), (str(nu), ""),
                   [(1, t, "0") for t in ts] + [(3, t, "0") for t in ts])
add_continuous("student-t", StudentT(10000000), ("10000000", ""),
               [(5, "-1", "1"), (8, "3", "3.5"), (9, "-5", "6"), (6, "-7", "-6.5")])

# Binomial: every range type; n to a million, tails to 12 standard deviations.
add_discrete("binomial", Binomial(10, extended("0.5")), ("0.5", "10"), every_range(3, 6) + [
    (2, 10, 0), (1, 11, 0), (4, 0, 0), (10, 0, 0), (5, 4, 5), (0, -1, 0), (3, -3, 0), (12, 3, 3)])
add_discrete("binomial", Binomial(10, mpf(0)), ("0", "10"), [(0, 0, 0), (2, 0, 0), (3, 0, 0), (8, 0, 4)])
add_discrete("binomial", Binomial(10, mpf(1)), ("1", "10"), [(0, 10, 0), (1, 10, 0), (4, 10, 0)])
add_discrete("binomial", Binomial(0, extended("0.3")), ("0.3", "0"), [(0, 0, 0), (3, 0, 0), (2, 0, 0)])
for n, p in [(1000000, "0.3"), (1000000, "0.5"), (1000000, "1e-5"), (1548, "0.25"), (100000, "0.999"),
             (2147483647, "0.5"), (2147483647, "2e-9")]:
    d = Binomial(n, extended(p))
    mean, sd = float(n * extended(p)), float(sqrt(n * extended(p) * (1 - extended(p))))
    lo, hi, mid = max(0, int(mean - 12 * sd)), min(n, int(mean + 12 * sd)), int(mean)
    ks = sorted({lo, max(0, int(mean - 5 * sd)), mid, int(mean + 3 * sd), hi})
    for k in ks:
        if n == 1000000 and p == "0.3":
            check_discrete_by_summation(d, k, n)
    add_discrete("binomial", d, (p, str(n)), every_range(ks[1], ks[3]) + [(0, k, 0) for k in ks] +
                 [(1, k, 0) for k in ks] + [(3, k, 0) for k in ks] + [(6, mid - 1, mid + 1), (8, mid, mid + 40)])

# Poisson: every range type; lambda to a million, tails to 12 standard deviations.
add_discrete("poisson", Poisson(extended("2")), ("2", ""), every_range(1, 4) + [
    (0, 0, 0), (2, 2, 0), (4, 0, 0), (0, 1548, 0), (1, 1549, 0), (3, 1548, 0), (5, 3, 3), (9, 3, 2)])
add_discrete("poisson", Poisson(mpf(0)), ("0", ""), [(0, 0, 0), (4, 1, 0), (2, 0, 0)])
for lam in ["0.001", "2000", "100000", "1000000", "2e9"]:
    d = Poisson(extended(lam))
    mean, sd = float(extended(lam)), float(sqrt(extended(lam)))
    ks = sorted({max(0, int(mean - 12 * sd)), int(mean), int(mean + 2 * sd), int(mean + 12 * sd) + 1})
    while len(ks) < 3:
        ks.append(ks[-1] + 2)
    for k in ks:
        if extended(lam) <= 10**6:
            check_discrete_by_summation(d, k, 10**12)
    add_discrete("poisson", d, (lam, ""), every_range(ks[0], ks[2]) + [(0, k, 0) for k in ks] +
                 [(1, k, 0) for k in ks] + [(3, k, 0) for k in ks])

# Inverse normal: quantiles from 1e-300 to 1 - 1e-16 on both sides, and the
# Fix A / Fix B table for ranges between and outside.
for p in ["1e-300", "1e-100", "1e-20", "1e-10", "0.001", "0.025", "0.3", "0.5", "0.7", "0.975",
          "0.999999", "0.9999999999999999"]:
    for rng in (2, 3):
        add("inverse-normal", rng, "", "0", "1", p, "",
            fmt(inverse_normal(mpf(0), mpf(1), rng, "", extended(p), None)))
for mean, sd, rng, fix, p, given in [
        ("0", "1", 5, "A", "0.3", "0"), ("0", "1", 8, "A", "0.3", "-1"), ("0", "1", 6, "B", "0.2", "1"),
        ("0", "1", 7, "B", "0.45", "-3"), ("0", "1", 9, "A", "0.2", "-1"), ("0", "1", 10, "B", "0.2", "1"),
        ("0", "1", 11, "A", "0.5", "-0.5"), ("0", "1", 12, "B", "0.001", "5"), ("0", "1", 5, "A", "0.1", "-30"),
        ("0", "1", 8, "A", "1e-12", "3"), ("100", "15", 2, "", "0.95", ""), ("100", "15", 4, "", "1e-250", ""),
        ("-7.5", "0.001", 5, "B", "0.6", "-7.5")]:
    end = inverse_normal(extended(mean), extended(sd), rng, fix, extended(p), extended(given) if given else None)
    add("inverse-normal", rng, fix, mean, sd, p, given,
        "reject:No bound gives this probability" if end is None else fmt(end))

for nu, t in [(3, "2"), (3212, "-3"), (10000000, "2"), (10000000, "-9")]:
    check_student_t_by_integration(nu, extended(t))

# --- chi-square, F, fractional t and their inverses ------------------------------

def text(v):
    return "%.12g" % v


def tail_points(d, candidates, smallest=mpf(10) ** -305):
    """The candidate bounds (texts) whose smaller tail is at least smallest,
    so that every reference is a normal extended value."""
    kept = []
    for t in candidates:
        x = extended(t)
        if min(d.below(x), d.above(x)) >= smallest:
            kept.append(t)
    return kept


def chi_square_bounds(nu):
    """Bounds from the far lower tail to the far upper tail (Wilson and
    Hilferty), and for small nu a few near 0."""
    nuf = float(nu)
    out = []
    for z in (-37, -20, -8, -1.5, 0, 1, 3, 8, 20, 37):
        base = 1 - 2 / (9 * nuf) + z * (2 / (9 * nuf)) ** 0.5
        if base > 0.02:
            out.append(text(nuf * base ** 3))
    if nuf < 5:
        out += ["1e-300", "1e-40", "1e-3", "1500"]
    return out


def f_bounds(nu1, nu2):
    s = (2 / float(nu1) + 2 / float(nu2)) ** 0.5
    return [text(float(exp(min(max(z * s, -700), 700)))) for z in (-37, -20, -8, -1.5, -0.2, 0.4, 2, 8, 20, 37)]


# Chi-square: every range type; nu from 0.01 to 10^9, fractional and whole,
# both tails to 1e-300; bounds at and below 0.
add_continuous("chi-square", ChiSquare(extended("3.7")), ("3.7", ""), every_range("1.2", "6.5") + [
    (1, "0", "0"), (3, "0", "0"), (2, "-3", "0"), (4, "-3", "0"), (5, "-2", "1e-30"), (9, "-1", "40"),
    (8, "5", "5"), (5, "7", "6")])
for nu in ["0.01", "0.1", "1", "2", "2.5", "10", "41", "100", "1000.5", "1e4", "1e6", "1e8", "1e9"]:
    d = ChiSquare(extended(nu))
    xs = tail_points(d, chi_square_bounds(extended(nu)))
    add_continuous("chi-square", d, (nu, ""), [(1, x, "0") for x in xs] + [(3, x, "0") for x in xs])
for nu, pairs in [("1e8", [("99999999", "100000001"), ("99000000", "99500000"), ("100600000", "101000000")]),
                  ("0.01", [("1e-200", "1e-100"), ("1", "2")]), ("41", [("10", "20"), ("100", "200")])]:
    d = ChiSquare(extended(nu))
    add_continuous("chi-square", d, (nu, ""), [(rng, a, b) for a, b in pairs for rng in (6, 11)])

# F: every range type; nu1 and nu2 from 0.01 to 10^8 in every mix, both
# tails to 1e-300, the centre of the widest.
add_continuous("f", FisherF(extended("5"), extended("10")), ("5", "10"), every_range("0.5", "3.33") + [
    (1, "0", "0"), (3, "0", "0"), (2, "-1", "0"), (5, "-1", "0.2"), (10, "0.1", "9"), (7, "4", "2")])
for n1, n2 in [("1", "1"), ("0.01", "3"), ("3", "0.01"), ("0.01", "0.01"), ("2.5", "7.3"), ("9.63", "120"),
               ("400", "3"), ("3", "400"), ("1e4", "50"), ("2", "1e5"), ("1e4", "1e4"), ("1e6", "1e6"),
               ("10", "1e8"), ("1e8", "10"), ("1e7", "1e8"), ("1e8", "1e8")]:
    d = FisherF(extended(n1), extended(n2))
    fs = tail_points(d, f_bounds(n1, n2))
    add_continuous("f", d, (n1, n2), [(1, f, "0") for f in fs] + [(3, f, "0") for f in fs])
add_continuous("f", FisherF(extended("1e8"), extended("1e8")), ("1e8", "1e8"),
               [(6, "0.9999", "1.0001"), (8, "1.00001", "1.002"), (11, "0.99", "1.0003"), (5, "0.999", "0.9995")])

# Student t with degrees of freedom that are not whole numbers.
for nu, ts in [("0.01", ["1", "-1e30", "1e300"]), ("0.5", ["2.5", "-1e6"]), ("2.5", ["1", "-40"]),
               ("9.63", ["2.2", "-2.2", "30"]), ("100000.5", ["3", "-37"]), ("123456789.25", ["0.5", "-37"])]:
    d = StudentT(extended(nu))
    add_continuous("student-t", d, (nu, ""), [(1, t, "0") for t in ts] + [(3, t, "0") for t in ts])
add_continuous("student-t", StudentT(extended("9.63")), ("9.63", ""), [(5, "-2.262", "2.262"), (9, "-1", "4")])

check_student_t_by_integration(extended("9.63"), extended("2.5"))
for nu, t in [("0.5", "-7"), ("0.01", "1e30")]:  # tails too heavy for the integration: mpmath's betainc
    d, tx = StudentT(extended(nu)), extended(t)
    check(f"t({nu}) tail at {t}", d.tail(tx),
          betainc(d.nu / 2, mpf(1) / 2, 0, d.nu / (d.nu + tx * tx), regularized=True) / 2)
for nu, x in [("3.7", "9"), ("41", "80"), ("1e4", "10500")]:
    d = ChiSquare(extended(nu))
    check(f"chi-square({nu}) above {x}", d.above(extended(x)),
          gammainc(extended(nu) / 2, extended(x) / 2, inf, regularized=True))
    check(f"chi-square({nu}) below {x}", d.below(extended(x)),
          quad(d.density, [0, extended(x) / 2, extended(x)]))
for n1, n2, f in [("5", "10", "3.33"), ("2.5", "7.3", "40"), ("9.63", "120", "0.2")]:
    d = FisherF(extended(n1), extended(n2))
    a, b, fx = d.a, d.b, extended(f)
    check(f"F({n1}, {n2}) below {f}", d.below(fx), betainc(a, b, 0, a * fx / (a * fx + b), regularized=True))
    check(f"F({n1}, {n2}) above {f}", d.above(fx), quad(d.density, [fx, fx * 10, inf]))

# The inverse kinds: quantiles on both sides from 1e-300 to 1 - 1e-10, and
# the Fix A / Fix B table for ranges between and outside.
PROBABILITIES = ["1e-300", "1e-100", "1e-20", "1e-5", "0.025", "0.3", "0.5", "0.7", "0.975", "0.9999999999"]


def add_inverse(dist, d, params, probabilities, table):
    def answer(end):
        if end is None:
            return "reject:No bound gives this probability"
        if abs(end) > mpf(10) ** 4932:
            return "reject:The bound lies beyond the largest number"
        return fmt(end)
    for p in probabilities:
        for rng in (2, 3):
            add(dist, rng, "", params[0], params[1], p, "", answer(inverse_bound(d, rng, "", extended(p), None)))
    for rng, fix, p, given in table:
        add(dist, rng, fix, params[0], params[1], p, given, answer(inverse_bound(d, rng, fix, extended(p), extended(given))))


FIX_TABLE_T = [(5, "A", "0.3", "0"), (8, "A", "0.3", "-1"), (6, "B", "0.2", "1"), (7, "B", "0.45", "-3"),
               (9, "A", "0.2", "-1"), (10, "B", "0.2", "1"), (11, "A", "0.5", "-0.5"), (12, "B", "0.001", "5"),
               (5, "A", "1e-12", "3"), (5, "A", "0.6", "0"), (9, "A", "0.4", "0")]
add_inverse("inverse-student-t", StudentT(extended("9.63")), ("9.63", ""), PROBABILITIES, FIX_TABLE_T)
add_inverse("inverse-student-t", StudentT(extended("2.5")), ("2.5", ""), ["1e-300", "0.025", "0.3"], [])
add_inverse("inverse-student-t", StudentT(extended("0.5")), ("0.5", ""), ["1e-100", "0.01"], [])
add_inverse("inverse-student-t", StudentT(extended("1e8")), ("1e8", ""), ["1e-300", "0.025"], [(5, "B", "0.3", "0")])
add_inverse("inverse-chi-square", ChiSquare(extended("3")), ("3", ""), PROBABILITIES,
            [(5, "A", "0.3", "1"), (8, "A", "0.3", "0"), (6, "B", "0.2", "4"), (7, "B", "0.45", "30"),
             (9, "A", "0.2", "0.1"), (10, "B", "0.2", "6"), (11, "A", "0.5", "0.5"), (12, "B", "0.001", "20"),
             (5, "A", "1e-12", "20"), (5, "A", "0.8", "1"), (9, "A", "0.1", "1")])
add_inverse("inverse-chi-square", ChiSquare(extended("0.1")), ("0.1", ""), ["1e-5", "0.3", "0.9"], [])
add_inverse("inverse-chi-square", ChiSquare(extended("2.5")), ("2.5", ""), ["1e-300", "1e-20", "0.05"], [])
add_inverse("inverse-chi-square", ChiSquare(extended("1e4")), ("1e4", ""), ["1e-300", "0.05"], [])
add_inverse("inverse-chi-square", ChiSquare(extended("1e8")), ("1e8", ""), ["1e-300", "0.05", "0.5"], [])
add_inverse("inverse-f", FisherF(extended("3"), extended("12")), ("3", "12"), PROBABILITIES,
            [(5, "A", "0.3", "0.5"), (8, "A", "0.3", "0"), (6, "B", "0.2", "3"), (7, "B", "0.45", "30"),
             (9, "A", "0.2", "0.1"), (10, "B", "0.2", "4"), (11, "A", "0.5", "0.5"), (12, "B", "0.001", "20"),
             (5, "A", "1e-12", "20"), (5, "A", "0.8", "1"), (9, "A", "0.1", "1")])
for n1, n2, ps in [("0.01", "3", ["0.3", "0.9"]), ("3", "0.01", ["1e-30", "0.5"]), ("2.5", "7.3", ["1e-100", "0.05"]),
                   ("10", "1e8", ["1e-300", "0.05"]), ("1e8", "10", ["1e-100", "0.05"]),
                   ("1e6", "1e6", ["1e-300", "0.3"]), ("1e8", "1e8", ["1e-300", "0.05", "0.5"])]:
    add_inverse("inverse-f", FisherF(extended(n1), extended(n2)), (n1, n2), ps, [])


# The rejections of the precise mode.
reject("normal", 1, "", "0", "0", "1", "", "The standard deviation must be above 0")
reject("normal", 5, "", "0", "-2", "1", "2", "The standard deviation must be above 0")
reject("inverse-normal", 2, "", "0", "0", "0.5", "", "The standard deviation must be above 0")
reject("inverse-normal", 2, "", "0", "1", "0", "", "The probability must be in (0, 1)")
reject("inverse-normal", 3, "", "0", "1", "1", "", "The probability must be in (0, 1)")
reject("inverse-normal", 5, "A", "0", "1", "-0.1", "0", "The probability must be in (0, 1)")
reject("inverse-normal", 0, "", "0", "1", "0.5", "", "No bound gives this probability")
reject("inverse-normal", 5, "A", "0", "1", "0.6", "0", "No bound gives this probability")
reject("inverse-normal", 8, "B", "0", "1", "0.6", "0", "No bound gives this probability")
reject("inverse-normal", 9, "A", "0", "1", "0.4", "0", "No bound gives this probability")
reject("inverse-normal", 12, "B", "0", "1", "0.5", "0", "No bound gives this probability")
reject("binomial", 1, "", "1.5", "10", "3", "", "p must be in [0, 1]")
reject("binomial", 1, "", "-0.1", "10", "3", "", "p must be in [0, 1]")
reject("binomial", 1, "", "0.5", "-1", "3", "", "n must be 0 or more")
reject("poisson", 0, "", "-2", "", "1", "", "\u03bb must be 0 or more")
reject("exponential", 1, "", "0", "", "1", "", "The mean must be above 0")
reject("exponential", 3, "", "-2", "", "1", "", "The mean must be above 0")
reject("student-t", 1, "", "0", "", "1", "", "\u03bd must be above 0")
reject("student-t", 1, "", "-4", "", "1", "", "\u03bd must be above 0")
reject("student-t", 3, "", "2.5", "", "inf", "", "Every number must be finite")
reject("chi-square", 3, "", "0", "", "1", "", "\u03bd must be above 0")
reject("chi-square", 5, "", "-1.5", "", "1", "2", "\u03bd must be above 0")
reject("chi-square", 1, "", "inf", "", "1", "", "Every number must be finite")
reject("chi-square", 9, "", "3", "", "1", "nan", "Every number must be finite")
reject("f", 3, "", "0", "5", "1", "", "\u03bd\u2081 and \u03bd\u2082 must be above 0")
reject("f", 3, "", "5", "-2", "1", "", "\u03bd\u2081 and \u03bd\u2082 must be above 0")
reject("f", 3, "", "5", "inf", "1", "", "Every number must be finite")
reject("inverse-student-t", 2, "", "0", "", "0.5", "", "\u03bd must be above 0")
reject("inverse-student-t", 2, "", "3", "", "1", "", "The probability must be in (0, 1)")
reject("inverse-student-t", 3, "", "0.01", "", "1e-300", "", "The bound lies beyond the largest number")
reject("inverse-student-t", 0, "", "3", "", "0.5", "", "No bound gives this probability")
reject("inverse-chi-square", 2, "", "-3", "", "0.5", "", "\u03bd must be above 0")
reject("inverse-chi-square", 3, "", "3", "", "0", "", "The probability must be in (0, 1)")
reject("inverse-chi-square", 5, "B", "3", "", "-0.2", "1", "The probability must be in (0, 1)")
reject("inverse-chi-square", 8, "B", "3", "", "0.6", "1", "No bound gives this probability")
reject("inverse-chi-square", 12, "A", "3", "", "0.5", "inf", "Every number must be finite")
reject("inverse-f", 3, "", "3", "0", "0.5", "", "\u03bd\u2081 and \u03bd\u2082 must be above 0")
reject("inverse-f", 3, "", "3", "12", "1.5", "", "The probability must be in (0, 1)")
reject("inverse-f", 3, "", "3", "0.01", "1e-300", "", "The bound lies beyond the largest number")
reject("inverse-f", 10, "A", "3", "12", "0.2", "0.5", "No bound gives this probability")

sys.stdout.write("# Generated by precise_reference.py; answers computed with 80 significant digits.\n")
sys.stdout.write("# distribution,range,fix,mean,sd,a,b,expected  (fields as the calculator holds them:\n")
sys.stdout.write("# binomial mean = p and sd = n, poisson mean = lambda, student-t and chi-square mean = nu,\n")
sys.stdout.write("# f mean = nu1 and sd = nu2; the inverse kinds a = the probability, b = the given end;\n")
sys.stdout.write("# expected 'reject:MESSAGE' for a rejected question)\n")
sys.stdout.write("\n".join(rows) + "\n")
