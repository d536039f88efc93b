#!/usr/bin/env python3
"""Writes the references of the distribution tables and the statistical
tables, computed in 60-digit arithmetic (mpmath) and written to 30
significant digits:

    python3 tables_reference.py distribution > distribution_table_reference.csv
    python3 tables_reference.py statistical > statistical_tables_reference.csv

Run from this folder (Debian package python3-mpmath); each takes about a
minute.

Each input is first rounded to the nearest extended value (64-bit mantissa),
as the program reads it, and the answer is computed exactly from that value.

distribution: rows of a distribution's table, kind,p1,p2,p3,x,density,below,
above: the density f(x) or P(X = k), P(X <= x), and P(X > x) (continuous) or
P(X >= k) (discrete). Everyday rows, the far tails and a binomial with
n = 10^6. Every row is checked: a discrete row's P(X <= k) + P(X >= k) -
P(X = k) must be 1, and the tails come from two methods where the kind has
two (incomplete beta or gamma against summation, closed forms against
numerical integration); the script stops without writing when any check is
off by more than 1e-45.

statistical: every cell of the statistical tables, table,alpha,row,column,
value,text4,text10: the entry and its text in the display rule with 4 and
with 10 decimals (half up at the last decimal; the scientific form where the
fixed one shows no digit). Each quantile is solved by bisection and Newton's
method to 55 digits and checked by putting it back into the tail.
"""

import sys
from decimal import ROUND_HALF_EVEN, ROUND_HALF_UP, Decimal, getcontext
from fractions import Fraction
from math import comb

from mpmath import (atan2, betainc, erfc, exp, expm1, gammainc, inf, log, loggamma, mp, mpf, pi, quad, sqrt)

WORK_DIGITS = 60
mp.dps = WORK_DIGITS
getcontext().prec = 80
PROBLEMS = []


def extended(text):
    """The extended value (64-bit mantissa) nearest to a decimal text."""
    mp.prec = 64
    value = mpf(text)
    mp.dps = WORK_DIGITS
    return value


def check(what, first, second, tolerance=mpf(10) ** -45):
    scale = max(abs(first), abs(second), mpf(10) ** -4000)
    if abs(first - second) / scale > tolerance:
        PROBLEMS.append(f"{what}: {mp.nstr(first, 40)} against {mp.nstr(second, 40)}")


def text(value):
    return mp.nstr(value, 30, strip_zeros=False, min_fixed=-inf, max_fixed=inf) if value != 0 else "0"


def number(value):
    """30 significant digits in scientific form, which C++'s from_chars reads."""
    if value == 0:
        return "0"
    return mp.nstr(value, 30, strip_zeros=False, min_fixed=1, max_fixed=0)


# --- discrete kinds -------------------------------------------------------------


def summed_row(mass, k, mode, low, high):
    """(P(X = k), P(X <= k), P(X >= k)) by summing the masses away from the
    mode (where they fall) and the other tail as 1 minus it."""
    m = mass(k)
    total = mpf(0)
    step = -1 if k < mode else 1
    j = k
    while low <= j <= high:
        term = mass(j)
        total += term
        if term < total * mpf(10) ** -(WORK_DIGITS + 2) and abs(j - k) > 2:
            break
        j += step
    if k < mode:
        return m, total, 1 - total + m
    return m, 1 - total + m, total


def binomial(p_text, n_text, k):
    p, n = extended(p_text), int(n_text)
    q = 1 - p

    def mass(j):
        if j < 0 or j > n:
            return mpf(0)
        return exp(loggamma(n + 1) - loggamma(j + 1) - loggamma(n - j + 1) + j * log(p) + (n - j) * log(q))

    row = summed_row(mass, k, int((n + 1) * p), 0, n)
    if n <= 2000 and 0 < k <= n:
        check(f"binomial {n} {p_text} {k} below", row[1], betainc(n - k, k + 1, 0, q, regularized=True) if k < n else mpf(1))
        check(f"binomial {n} {p_text} {k} above", row[2], betainc(k, n - k + 1, 0, p, regularized=True))
    return row


def poisson(l_text, k):
    lam = extended(l_text)
    m = exp(-lam + k * log(lam) - loggamma(k + 1))
    below = gammainc(k + 1, lam, inf, regularized=True)
    above = gammainc(k, 0, lam, regularized=True) if k > 0 else mpf(1)

    def mass(j):
        return exp(-lam + j * log(lam) - loggamma(j + 1)) if j >= 0 else mpf(0)

    summed = summed_row(mass, k, int(lam), 0, 10**9)
    check(f"poisson {l_text} {k} below", below, summed[1])
    check(f"poisson {l_text} {k} above", above, summed[2])
    return m, below, above


def geometric(p_text, k):
    p = extended(p_text)
    q = 1 - p
    if k < 1:
        return mpf(0), mpf(0), mpf(1)
    return p * q ** (k - 1), -expm1(k * log(q)), q ** (k - 1)


def negative_binomial(r_text, p_text, k):
    r, p = extended(r_text), extended(p_text)
    q = 1 - p
    m = exp(loggamma(k + r) - loggamma(r) - loggamma(k + 1) + r * log(p) + k * log(q))
    below = betainc(r, k + 1, 0, p, regularized=True)
    above = betainc(k, r, 0, q, regularized=True) if k > 0 else mpf(1)
    check(f"negative binomial {r_text} {p_text} {k}", below + above - m, mpf(1))
    return m, below, above


def hypergeometric(n_pop, k_succ, n_draw, k):
    n_pop, k_succ, n_draw = int(n_pop), int(k_succ), int(n_draw)
    total = comb(n_pop, n_draw)

    def mass(j):
        if j < 0 or j > k_succ or n_draw - j < 0 or n_draw - j > n_pop - k_succ:
            return Fraction(0)
        return Fraction(comb(k_succ, j) * comb(n_pop - k_succ, n_draw - j), total)

    below = sum((mass(j) for j in range(0, k + 1)), Fraction(0))
    above = sum((mass(j) for j in range(max(k, 0), n_draw + 1)), Fraction(0))
    as_mpf = lambda f: mpf(f.numerator) / f.denominator
    return as_mpf(mass(k)), as_mpf(below), as_mpf(above)


# --- continuous kinds -------------------------------------------------------------


def normal(mu_t, sd_t, x_t):
    mu, sd, x = extended(mu_t), extended(sd_t), extended(x_t)
    z = (x - mu) / sd
    return exp(-z * z / 2) / (sd * sqrt(2 * pi)), erfc(-z / sqrt(2)) / 2, erfc(z / sqrt(2)) / 2


def exponential(m_t, x_t):
    m, x = extended(m_t), extended(x_t)
    if x < 0:
        return mpf(0), mpf(0), mpf(1)
    return exp(-x / m) / m, -expm1(-x / m), exp(-x / m)


def student_t(nu_t, x_t):
    nu, t = extended(nu_t), extended(x_t)
    f = exp(loggamma((nu + 1) / 2) - loggamma(nu / 2)) / sqrt(nu * pi) * (1 + t * t / nu) ** (-(nu + 1) / 2)
    tail = betainc(nu / 2, mpf(1) / 2, 0, nu / (nu + t * t), regularized=True) / 2
    other = betainc(mpf(1) / 2, nu / 2, 0, t * t / (nu + t * t), regularized=True) / 2
    check(f"t {nu_t} {x_t}", tail + other, mpf(1) / 2)
    return (f, tail, 1 - tail) if t < 0 else (f, 1 - tail, tail)


def gamma_kind(shape, scale, x):
    if x <= 0:
        return mpf(0), mpf(0), mpf(1)
    u = x / scale
    f = exp((shape - 1) * log(u) - u - loggamma(shape)) / scale
    below, above = gammainc(shape, 0, u, regularized=True), gammainc(shape, u, inf, regularized=True)
    check(f"gamma {shape} {scale} {x}", below + above, mpf(1))
    return f, below, above


def chi_square(nu_t, x_t):
    return gamma_kind(extended(nu_t) / 2, mpf(2), extended(x_t))


def gamma(k_t, theta_t, x_t):
    return gamma_kind(extended(k_t), extended(theta_t), extended(x_t))


def beta_kind(a, b, x):
    if x <= 0:
        return mpf(0), mpf(0), mpf(1)
    if x >= 1:
        return mpf(0), mpf(1), mpf(0)
    f = exp(loggamma(a + b) - loggamma(a) - loggamma(b) + (a - 1) * log(x) + (b - 1) * log(1 - x))
    below, above = betainc(a, b, 0, x, regularized=True), betainc(b, a, 0, 1 - x, regularized=True)
    check(f"beta {a} {b} {x}", below + above, mpf(1))
    return f, below, above


def beta(a_t, b_t, x_t):
    return beta_kind(extended(a_t), extended(b_t), extended(x_t))


def fisher_f(n1_t, n2_t, x_t):
    n1, n2, x = extended(n1_t), extended(n2_t), extended(x_t)
    if x <= 0:
        return mpf(0), mpf(0), mpf(1)
    f = exp(loggamma((n1 + n2) / 2) - loggamma(n1 / 2) - loggamma(n2 / 2) + (n1 / 2) * log(n1 / n2) +
            (n1 / 2 - 1) * log(x) - ((n1 + n2) / 2) * log(1 + n1 * x / n2))
    below = betainc(n1 / 2, n2 / 2, 0, n1 * x / (n1 * x + n2), regularized=True)
    above = betainc(n2 / 2, n1 / 2, 0, n2 / (n1 * x + n2), regularized=True)
    check(f"f {n1_t} {n2_t} {x_t}", below + above, mpf(1))
    return f, below, above


def uniform(l_t, u_t, x_t):
    lo, hi, x = extended(l_t), extended(u_t), extended(x_t)
    if x < lo:
        return mpf(0), mpf(0), mpf(1)
    if x > hi:
        return mpf(0), mpf(1), mpf(0)
    return 1 / (hi - lo), (x - lo) / (hi - lo), (hi - x) / (hi - lo)


def log_normal(mu_t, s_t, x_t):
    mu, s, x = extended(mu_t), extended(s_t), extended(x_t)
    if x <= 0:
        return mpf(0), mpf(0), mpf(1)
    z = (log(x) - mu) / s
    return exp(-z * z / 2) / (x * s * sqrt(2 * pi)), erfc(-z / sqrt(2)) / 2, erfc(z / sqrt(2)) / 2


def weibull(k_t, l_t, x_t):
    k, lam, x = extended(k_t), extended(l_t), extended(x_t)
    if x < 0:
        return mpf(0), mpf(0), mpf(1)
    u = (x / lam) ** k
    f = k / lam * (x / lam) ** (k - 1) * exp(-u)
    check(f"weibull {k_t} {l_t} {x_t}", quad(lambda t: k / lam * (t / lam) ** (k - 1) * exp(-(t / lam) ** k), [0, x]),
          -expm1(-u), mpf(10) ** -40)
    return f, -expm1(-u), exp(-u)


def logistic(mu_t, s_t, x_t):
    mu, s, x = extended(mu_t), extended(s_t), extended(x_t)
    u = (x - mu) / s
    return exp(-u) / (s * (1 + exp(-u)) ** 2), 1 / (1 + exp(-u)), 1 / (1 + exp(u))


def cauchy(x0_t, g_t, x_t):
    x0, g, x = extended(x0_t), extended(g_t), extended(x_t)
    return g / (pi * (g * g + (x - x0) ** 2)), atan2(g, x0 - x) / pi, atan2(g, x - x0) / pi


# --- the rows -------------------------------------------------------------------------

DISCRETE = [
    ("binomial", binomial, ("0.3", "20"), list(range(0, 21))),
    ("binomial", binomial, ("0.5", "1"), [0, 1]),
    ("binomial", binomial, ("0.001", "1000"), [0, 1, 5, 20, 1000]),
    ("binomial", binomial, ("0.3", "1000000"), [290000, 298500, 299999, 300000, 300001, 302000, 310000]),
    ("poisson", poisson, ("5",), [0, 1, 5, 12, 40, 100]),
    ("poisson", poisson, ("0.001",), [0, 1, 3, 30]),
    ("poisson", poisson, ("1000",), [800, 990, 1000, 1010, 1200]),
    ("geometric", geometric, ("0.2",), [1, 2, 10, 200]),
    ("geometric", geometric, ("0.000001",), [1, 1000000, 30000000]),
    ("negative-binomial", negative_binomial, ("3", "0.4"), [0, 1, 4, 30, 300]),
    ("negative-binomial", negative_binomial, ("0.5", "0.9"), [0, 1, 2, 50]),
    ("hypergeometric", hypergeometric, ("50", "20", "10"), [0, 3, 4, 10]),
    ("hypergeometric", hypergeometric, ("100000", "500", "2000"), [0, 5, 10, 11, 40]),
]

CONTINUOUS = [
    ("normal", normal, ("0", "1"), ["-37", "-5", "-1.96", "-0.5", "0", "0.25", "1.645", "3", "8.5", "38"]),
    ("normal", normal, ("100", "15"), ["55", "99.5", "130"]),
    ("exponential", exponential, ("2",), ["-1", "0", "0.1", "2", "50", "10000"]),
    ("student-t", student_t, ("3",), ["-1000000", "-2.5", "0", "0.765", "3.182", "1000"]),
    ("student-t", student_t, ("0.5",), ["-4", "1e6"]),
    ("student-t", student_t, ("250",), ["-6", "1.97", "40"]),
    ("chi-square", chi_square, ("1",), ["0.00001", "0.5", "3.841", "60"]),
    ("chi-square", chi_square, ("10",), ["0", "0.5", "9.342", "18.307", "1000"]),
    ("f", fisher_f, ("5", "10"), ["0", "0.01", "1", "3.326", "10000"]),
    ("f", fisher_f, ("1", "1"), ["0.5", "647.79"]),
    ("uniform", uniform, ("-1", "3"), ["-2", "-1", "0.3", "3", "3.5"]),
    ("log-normal", log_normal, ("0", "1"), ["0", "0.001", "1", "7.5", "100000"]),
    ("gamma", gamma, ("2.5", "1.5"), ["0", "0.01", "3", "20", "200"]),
    ("beta", beta, ("2", "5"), ["0", "0.001", "0.25", "0.9", "0.999999"]),
    ("beta", beta, ("0.5", "0.5"), ["0.001", "0.5", "0.99"]),
    ("weibull", weibull, ("1.5", "2"), ["0.001", "1", "2", "15"]),
    ("logistic", logistic, ("1", "0.5"), ["-30", "0", "1", "2.5", "25"]),
    ("cauchy", cauchy, ("0", "1"), ["-1e10", "-3", "0", "0.5", "1e10"]),
]


def distribution():
    lines = []
    for kind, f, params, ks in DISCRETE:
        for k in ks:
            values = f(*params, k)
            check(f"{kind} {params} {k} sum", values[1] + values[2] - values[0], mpf(1))
            padded = list(params) + [""] * (3 - len(params))
            lines.append(",".join([kind] + padded + [str(k)] + [number(v) for v in values]))
    for kind, f, params, xs in CONTINUOUS:
        for x in xs:
            values = f(*params, x)
            padded = list(params) + [""] * (3 - len(params))
            lines.append(",".join([kind] + padded + [x] + [number(v) for v in values]))
    return lines


# --- statistical tables -------------------------------------------------------------


def display(value, decimals):
    """The display rule: half up at the last decimal where that shows a
    significant digit below 1e15, else the scientific form d.dddE-x."""
    v = Decimal(mp.nstr(value, 70, min_fixed=-inf, max_fixed=inf))
    fixed = abs(v).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    if fixed != 0 and abs(v) < Decimal(10) ** 15:
        return ("-" if v < 0 else "") + f"{fixed:f}"
    mantissa, exponent = f"{v:.{decimals}E}".split("E")
    return mantissa + "E" + str(int(exponent))


def solve_upper(tail, density, alpha, lo, hi):
    """The x in (lo, hi) with tail(x) = alpha, tail falling: bisection on the
    logarithm of x, then Newton's method."""
    a, b = log(lo), log(hi)
    for _ in range(60):
        m = (a + b) / 2
        if tail(exp(m)) > alpha:
            a = m
        else:
            b = m
    x = exp((a + b) / 2)
    for _ in range(30):
        step = (tail(x) - alpha) / density(x)
        x += step
        if abs(step) < x * mpf(10) ** -56:
            break
    check(f"quantile {alpha}", tail(x), alpha)
    return x


def t_quantile(nu, alpha):
    if nu == 0:
        return solve_upper(lambda z: erfc(z / sqrt(2)) / 2, lambda z: exp(-z * z / 2) / sqrt(2 * pi), alpha, 1e-9, 100)
    nu = mpf(nu)
    tail = lambda t: betainc(nu / 2, mpf(1) / 2, 0, nu / (nu + t * t), regularized=True) / 2
    dens = lambda t: exp(loggamma((nu + 1) / 2) - loggamma(nu / 2)) / sqrt(nu * pi) * (1 + t * t / nu) ** (-(nu + 1) / 2)
    return solve_upper(tail, dens, alpha, 1e-9, 1e6)


def chi_upper(nu, alpha):
    k = mpf(nu) / 2
    tail = lambda x: gammainc(k, x / 2, inf, regularized=True)
    dens = lambda x: exp((k - 1) * log(x / 2) - x / 2 - loggamma(k)) / 2
    return solve_upper(tail, dens, alpha, 1e-15, 1e4)


def chi_lower(nu, alpha):
    """The x with P(X <= x) = alpha."""
    return chi_upper(nu, 1 - alpha)


def f_quantile(n1, n2, alpha):
    if n1 == 0 and n2 == 0:
        return mpf(1)
    if n2 == 0:
        return chi_upper(n1, alpha) / n1
    if n1 == 0:
        return n2 / chi_lower(n2, alpha)
    a, b = mpf(n1), mpf(n2)
    tail = lambda x: betainc(b / 2, a / 2, 0, b / (a * x + b), regularized=True)
    dens = lambda x: exp(loggamma((a + b) / 2) - loggamma(a / 2) - loggamma(b / 2) + (a / 2) * log(a / b) +
                         (a / 2 - 1) * log(x) - ((a + b) / 2) * log(1 + a * x / b))
    return solve_upper(tail, dens, alpha, 1e-9, 1e7)


T_ALPHAS = ["0.10", "0.05", "0.025", "0.01", "0.005", "0.001", "0.0005"]
CHI_ALPHAS = ["0.995", "0.99", "0.975", "0.95", "0.90", "0.10", "0.05", "0.025", "0.01", "0.005"]
T_DEGREES = list(range(1, 31)) + [40, 60, 120, 0]
CHI_DEGREES = list(range(1, 31)) + [40, 50, 60, 70, 80, 90, 100]
F_NUMERATORS = list(range(1, 11)) + [12, 15, 20, 24, 30, 40, 60, 120, 0]
F_DENOMINATORS = list(range(1, 31)) + [40, 60, 120, 0]


def label(nu):
    return "inf" if nu == 0 else str(nu)


def statistical():
    lines = []

    def cell(table, alpha, row, column, value):
        lines.append(",".join([table, alpha, row, str(column), number(value), display(value, 4), display(value, 10)]))

    for r in range(40):
        for c in range(10):
            z = extended(f"{r / 10 + c / 100:.2f}")
            cell("z", "", f"{r // 10}.{r % 10}", c + 1, erfc(-z / sqrt(2)) / 2)
            cell("z-negative", "", f"-{r // 10}.{r % 10}", c + 1, erfc(z / sqrt(2)) / 2)
    for nu in T_DEGREES:
        for c, a in enumerate(T_ALPHAS):
            cell("t-critical", "", label(nu), c + 1, t_quantile(nu, extended(a)))
    for nu in CHI_DEGREES:
        for c, a in enumerate(CHI_ALPHAS):
            cell("chi-square-critical", "", label(nu), c + 1, chi_upper(nu, extended(a)))
    for a in ["0.10", "0.05", "0.025", "0.01"]:
        for n2 in F_DENOMINATORS:
            for c, n1 in enumerate(F_NUMERATORS):
                cell("f-critical", a, label(n2), c + 1, f_quantile(n1, n2, extended(a)))
    return lines


def main():
    which = sys.argv[1] if len(sys.argv) > 1 else ""
    if which == "distribution":
        header = ("# Generated by tables_reference.py (60-digit mpmath, 30 digits written): rows of a\n"
                  "# distribution's table. kind,p1,p2,p3,x,density,below,above: p1..p3 the kind's parameters\n"
                  "# in the order of its row (binomial p, n); density f(x) or P(X = k), below P(X <= x), above\n"
                  "# P(X > x) for a continuous kind and P(X >= k) for a discrete one.")
        lines = distribution()
    elif which == "statistical":
        header = ("# Generated by tables_reference.py (60-digit mpmath, 30 digits written): every cell of the\n"
                  "# statistical tables. table,alpha,row,column,value,text4,text10: the row's label (inf for\n"
                  "# infinite degrees of freedom), the column from 1, the entry and its text in the display\n"
                  "# rule with 4 and with 10 decimals.")
        lines = statistical()
    else:
        raise SystemExit("usage: tables_reference.py distribution|statistical")
    if PROBLEMS:
        sys.stderr.write("\n".join(PROBLEMS) + "\n")
        raise SystemExit(f"{len(PROBLEMS)} checks failed; nothing written")
    print(header)
    print("\n".join(lines))


if __name__ == "__main__":
    main()
