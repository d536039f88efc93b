// The engine against reference values (10 significant digits or better), its
// conventions for degenerate input, and the first-error rule.

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "engine/Question.h"
#include "tests/support/QuestionFixture.h"
#include "engine/classic/Statistics.h"

namespace {

// Relative agreement to about 11 significant digits (absolute near zero).
std::string Show(long double v) {
  // Twenty digits after the point need at most 29 characters, counting signs and a four-digit
  // exponent, so 64 is ample. to_chars writes no terminating null, which is why the string is
  // built from the start and the returned end pointer.
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 20).ptr);
}

void ExpectNear(long double expected, long double actual, const std::string& what) {
  // Only the expected value sets the scale. Up to magnitude 1 the tolerance is a flat 5e-11; for
  // 1547!, about 1.9e4264, it grows to about 9.6e4253. A NaN result fails, since it compares false
  // with the tolerance.
  const long double tolerance = 5e-11L * std::max<long double>(1, std::fabs(expected));
  EXPECT_LE(std::fabs(expected - actual), tolerance)
      << what << ": expected " << Show(expected) << ", got " << Show(actual);
}

// Runs the computation and hands back the kind of the ArithmeticError it throws, so a test can
// compare kinds with EXPECT_EQ. Exceptions of other types pass through to the test framework.
ArithmeticErrorKind ErrorOf(const std::function<void()>& computation) {
  try {
    computation();
  } catch (const ArithmeticError& e) {
    return e.kind();
  }
  ADD_FAILURE() << "no arithmetic error raised";
  // The function must return something after recording the failure. No test here expects
  // RangeCheck, so the caller's comparison fails as well.
  return ArithmeticErrorKind::RangeCheck;
}

}  // namespace

TEST(NearZero, BoundIsTheDoubleNearestOneHundredThousandth) {
  EXPECT_TRUE(IsNearZero(0.000005L));
  EXPECT_TRUE(IsNearZero(0.00001L));   // the extended value nearest 0.00001 lies below the double bound
  EXPECT_TRUE(IsNearZero(-0.00001L));
  // The cast keeps the double's rounding, about 1.00000000000000008e-5. With an L suffix instead,
  // the literal would be the smaller extended value tested above and the case would no longer sit
  // on the bound, which is itself excluded.
  EXPECT_FALSE(IsNearZero(static_cast<long double>(0.00001)));  // the bound itself
  EXPECT_FALSE(IsNearZero(0.000011L));
  EXPECT_EQ(MaxFloat(1, 2), 2);
  EXPECT_EQ(MaxFloat(3, 2), 3);
}

TEST(Powers, BinaryExponentiationAndItsErrors) {
  EXPECT_EQ(IntPower(0, 0), 1);
  EXPECT_EQ(IntPower(2, 10), 1024);
  EXPECT_EQ(IntPower(2, -2), 0.25L);
  EXPECT_EQ(IntPower(-3, 3), -27);
  // 2^-20000 is far below the smallest 80-bit subnormal, near 2^-16445, so the result is plain 0.
  // The next line shows the opposite end: 10^5000 exceeds the maximum of about 1.19e4932 and must
  // raise.
  EXPECT_EQ(IntPower(0.5L, 20000), 0);  // underflow is quiet
  EXPECT_EQ(ErrorOf([] { IntPower(10, 5000); }), ArithmeticErrorKind::Overflow);
  EXPECT_EQ(ErrorOf([] { IntPower(0, -1); }), ArithmeticErrorKind::DivisionByZero);

  EXPECT_EQ(Power(7, 0), 1);
  EXPECT_EQ(Power(0, 3), 0);
  // Exact equality on purpose: a whole-number exponent must give the very same value as IntPower,
  // not merely a close one.
  EXPECT_EQ(Power(1.5L, 3), IntPower(1.5L, 3));
  ExpectNear(std::sqrt(2.0L), Power(2, 0.5L), "2^0.5");
  EXPECT_EQ(ErrorOf([] { Power(-2, 0.5L); }), ArithmeticErrorKind::InvalidOperation);
}

TEST(Normal, CumulativeValues) {
  struct Case { long double mean, sd, x, expected; };
  // These figures pin the engine's own approximation, not the exact distribution. At the mean it
  // gives 0.50000000052, which is 5.2e-10 above one half and ten times the tolerance, so a more
  // accurate CDF would fail here. Values mirrored about the mean still add to 1, as 0.93319277128
  // and 0.06680722872 do for 13 and 7.
  const Case cases[] = {
      {0, 1, 0, 0.50000000052L},         {0, 1, 1.96L, 0.97500217484L}, {0, 1, -1.96L, 0.02499782516L},
      {10, 2, 13, 0.93319277128L},       {10, 2, 7, 0.06680722872L},    {0, 1, 10, 1},
      {0, 1, -10, 0},                    {0, 0.000011L, 0, 0.50000000052L},
  };
  for (const Case& c : cases)
    ExpectNear(c.expected, NormalCDF(c.mean, c.sd, c.x),
               "NormalCDF(" + std::to_string(static_cast<double>(c.mean)) + ", " +
                   std::to_string(static_cast<double>(c.sd)) + ", " + std::to_string(static_cast<double>(c.x)) + ")");
  EXPECT_EQ(NormalCDF(0, 1, 10), 1.0L);   // exactly
  EXPECT_EQ(NormalCDF(0, 1, -10), 0.0L);  // exactly: the lower tail is 1 - r
  // A standard deviation that counts as near zero gives 0 even for x far above the mean. The
  // 0.000011 case in the table lies just over that bound and is computed normally.
  EXPECT_EQ(NormalCDF(0, 0.000005L, 5), 0);
  EXPECT_EQ(NormalCDF(0, 0.00001L, 5), 0);
  EXPECT_EQ(NormalCDF(0, 1, 1e300L), 1);  // the density underflows quietly
  // Squaring 1e3000 would give 1e6000, beyond the long double range, whereas the 1e300 above
  // squares to a representable 1e600 and only its exponential vanishes.
  EXPECT_EQ(ErrorOf([] { NormalCDF(0, 1, 1e3000L); }), ArithmeticErrorKind::Overflow);
}

TEST(Normal, RangeRule) {
  const auto F = [](long double x) { return NormalCDF(0, 1, x); };
  EXPECT_EQ(ContinuousRangeProbability(XEqA, 1, 2, F), 0);
  // A single point has no probability in a continuous distribution, so strict and inclusive ranges
  // must agree exactly; for the same reason X = A gives 0 above.
  EXPECT_EQ(ContinuousRangeProbability(XLtA, 1, 0, F), ContinuousRangeProbability(XLeA, 1, 0, F));
  ExpectNear(1 - F(1), ContinuousRangeProbability(XGeA, 1, 0, F), "P(X >= 1)");
  ExpectNear(F(2) - F(1), ContinuousRangeProbability(ALeXLeB, 1, 2, F), "P(1 <= X <= 2)");
  ExpectNear((1 - F(2)) + F(1), ContinuousRangeProbability(XLtAOrXGtB, 1, 2, F), "outside");
  // B below A is taken as A.
  EXPECT_EQ(ContinuousRangeProbability(ALtXLtB, 2, 1, F), 0);
  // With B raised to 2 the two outer parts are 1 - F(2) and F(2), which together cover everything.
  ExpectNear(1, ContinuousRangeProbability(XLtAOrXGtB, 2, 1, F), "outside with B < A");
  // A standard deviation near zero: every CDF value is 0.
  const auto G = [](long double x) { return NormalCDF(0, 0.000005L, x); };
  // With G at 0 everywhere, a lower tail is 0, an upper tail is 1 - 0, and the outside range is (1
  // - 0) + 0.
  EXPECT_EQ(ContinuousRangeProbability(XLtA, 3, 0, G), 0);
  EXPECT_EQ(ContinuousRangeProbability(XGtA, 3, 0, G), 1);
  EXPECT_EQ(ContinuousRangeProbability(XLeAOrXGeB, 3, 4, G), 1);
}

TEST(InverseNormal, QuantileAndBounds) {
  // The quantile is an approximation too: the exact value is about 1.95996. Lower and upper tails
  // mirror each other here, but at 0.5 both return the same small negative number, so the sign is
  // not flipped there.
  ExpectNear(1.96039491693L, NormalQuantile(true, 0, 1, 0.975L), "lower 0.975");
  ExpectNear(-1.96039491693L, NormalQuantile(false, 0, 1, 0.975L), "upper 0.975");
  ExpectNear(-1.01006676e-7L, NormalQuantile(true, 0, 1, 0.5L), "lower 0.5");
  ExpectNear(-1.01006676e-7L, NormalQuantile(false, 0, 1, 0.5L), "upper 0.5");
  ExpectNear(124.678171602L, NormalQuantile(true, 100, 15, 0.95L), "mu 100 sigma 15");
  // Probabilities 0 and 1 have no finite quantile; the convention is to return 0 without an error,
  // as it also is for sigma 0.
  EXPECT_EQ(NormalQuantile(true, 0, 1, 0), 0);
  EXPECT_EQ(NormalQuantile(true, 0, 1, 1), 0);
  EXPECT_EQ(NormalQuantile(true, 0, 0, 0.3L), 0);
  // q squared underflows to zero: 1 / 0.
  EXPECT_EQ(ErrorOf([] { NormalQuantile(false, 0, 1, 1e-3000L); }), ArithmeticErrorKind::DivisionByZero);

  struct Case { int range, fix; long double p, given, expected; };
  // The unknown end follows from the probability still to be covered. With A fixed at 0, F(A) is
  // 0.5, so p = 0.3 needs F(B) = 0.8 and B is about 0.8415. With p = 0.6 the target would be 1.1,
  // hence the 0. With B fixed at 1 in the outside range, the upper tail takes about 0.1587 of 0.2
  // and leaves 0.0413 for the lower one. Probability 0 returns nearly the given bound, 0.99996846
  // for 1, because CDF and quantile are separate approximations.
  const Case cases[] = {
      {XEqA, FixA, 0.3L, 0, 0},
      {XLeA, FixA, 0.975L, 0, 1.96039491693L},
      {XGeA, FixA, 0.975L, 0, -1.96039491693L},
      {ALtXLtB, FixA, 0.3L, 0, 0.841456719L},
      {ALeXLeB, FixA, 0.6L, 0, 0},  // no B exists
      {XLtAOrXGtB, FixB, 0.2L, 1, -1.73567608L},
      {ALtXLtB, FixA, 0, 1, 0.99996846L},
      {ALtXLtB, FixA, -0.1L, 0, -0.25293327L},
  };
  for (const Case& c : cases) {
    // A starting value no case expects, so an expected 0 passes only if the function really wrote
    // it.
    long double bound = 12345;
    ASSERT_TRUE(InverseNormalBound(c.range, c.fix, 0, 1, c.p, c.given, bound));
    EXPECT_NEAR(static_cast<double>(c.expected), static_cast<double>(bound), 5e-9) << "range " << c.range;
  }
  long double untouched = 7;
  // A fix code that names neither end returns false and must leave the output argument alone.
  // Sigma 0, below, counts as solved and writes 0.
  EXPECT_FALSE(InverseNormalBound(ALtXLtB, 2, 0, 1, 0.3L, 0, untouched));
  EXPECT_EQ(untouched, 7);
  ASSERT_TRUE(InverseNormalBound(XLtAOrXGeB, FixA, 0, 0, 0.3L, 0, untouched));
  EXPECT_EQ(untouched, 0);  // sigma 0
}

TEST(Counting, FactorialCoefficientPermutations) {
  EXPECT_EQ(Factorial(0), 1);
  EXPECT_EQ(Factorial(1), 1);
  EXPECT_EQ(Factorial(-5), 1);
  EXPECT_EQ(Factorial(20), 2432902008176640000.0L);
  ExpectNear(1.9134198456044298e4264L, Factorial(CountLimit), "1547!");
  // 1548! would still fit a long double, at about 3e4267, so this 0 is a convention of the count
  // limit and not an overflow. The Poisson error cases further down rely on it, since they divide
  // by the factorial.
  EXPECT_EQ(Factorial(1548), 0);

  struct Case { int n, r; long double coefficient, permutations; };
  // Out-of-range input gives 0 for both functions: r above n, n above CountLimit, and also n = 0
  // with r = 0, where the usual mathematical value is 1.
  const Case cases[] = {
      {5, 0, 1, 1}, {5, 5, 1, 120}, {5, 2, 10, 20}, {10, 7, 120, 604800},
      {5, 6, 0, 0}, {0, 0, 0, 0},   {1548, 1, 0, 0}, {52, 5, 2598960, 311875200},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BinomialCoefficient(c.n, c.r), c.coefficient) << "C(" << c.n << ", " << c.r << ")";
    EXPECT_EQ(Permutations(c.n, c.r), c.permutations) << "P(" << c.n << ", " << c.r << ")";
  }
  const long double big = BinomialCoefficient(CountLimit, 773);
  // The coefficient is too large for a double, so the ratio is formed in long double and only then
  // narrowed.
  EXPECT_NEAR(static_cast<double>(big / 1.0008932e464L), 1.0, 1e-7);
  EXPECT_NEAR(static_cast<double>(Permutations(CountLimit, CountLimit) / Factorial(CountLimit)), 1.0, 1e-15);
  // Whole numbers even where the divisions left fractions on the way.
  for (int r = 0; r <= 60; ++r) EXPECT_EQ(BinomialCoefficient(60, r), std::trunc(BinomialCoefficient(60, r)));
}

TEST(Binomial, RangeValues) {
  struct Case { int range; int a, b; long double expected; };
  // With n = 10 and p = 0.5 each value is a count over 1024. X = 5 is 252/1024; 3 < X < 6 takes X
  // = 4 and 5, (210 + 252)/1024 = 0.451171875; X < 3 or X > 7 is (56 + 56)/1024 = 0.109375.
  const Case cases[] = {
      {XEqA, 5, 0, 0.24609375L},        {XLtA, 5, 0, 0.376953125L},      {XLeA, 5, 0, 0.623046875L},
      {XGtA, 5, 0, 0.376953125L},       {XGeA, 5, 0, 0.623046875L},      {ALtXLtB, 3, 6, 0.451171875L},
      {ALeXLeB, 3, 6, 0.7734375L},      {XLtAOrXGtB, 3, 7, 0.109375L},   {XLeA, 10, 0, 1},
      {XLtA, 11, 0, 1},                 {XGeA, 0, 0, 1},                 {XLtAOrXGeB, 0, 0, 1},
      {ALtXLtB, 4, 5, 0},  // B = A + 1 through the formula
      {ALtXLeB, 6, 3, 0},               {XLeAOrXGeB, 3, 3, 1},           {XEqA, -1, 0, 0},
      {XGtA, -3, 0, 1},                 {XLtA, -3, 0, 0},
  };
  for (const Case& c : cases)
    ExpectNear(c.expected, BinomialRangeProbability(c.range, 10, 0.5L, c.a, c.b), "range " + std::to_string(c.range));
}

TEST(Binomial, Conventions) {
  EXPECT_EQ(BinomialProbability(10, 10, 1), 1);
  EXPECT_EQ(BinomialBelow(10, 10, 1), 0);
  // The loop relies on the range constants from XEqA to ALeXLeB being consecutive. Unusable
  // parameters give 0 for each of these ranges, even for X < 2 with p = 0, where the mathematical
  // answer is 1.
  for (int range = XEqA; range <= ALeXLeB; ++range) {
    EXPECT_EQ(BinomialRangeProbability(range, 10, 0, 2, 5), 0) << "p = 0, range " << range;
    EXPECT_EQ(BinomialRangeProbability(range, 0, 0.5L, 2, 5), 0) << "n = 0, range " << range;
    EXPECT_EQ(BinomialRangeProbability(range, 1548, 0.5L, 2, 5), 0) << "n = 1548, range " << range;
    EXPECT_EQ(BinomialRangeProbability(range, -4, 0.5L, 2, 5), 0) << "n = -4, range " << range;
  }
  EXPECT_EQ(BinomialRangeProbability(XLtAOrXGtB, 0, 0.5L, 2, 5), 0);
  // For an outside range with B below A the answer 1 is settled before n is looked at, so it wins
  // over the zero for n = 0 on the line above.
  EXPECT_EQ(BinomialRangeProbability(XLtAOrXGtB, 0, 0.5L, 5, 2), 1);  // the guard
  EXPECT_EQ(BinomialRangeProbability(XLtAOrXGtB, 2000000000, 0.5L, 0, 1999999999), 0);
  // The largest case sums to one.
  ExpectNear(1, BinomialRangeProbability(XLeAOrXGeB, CountLimit, 0.3L, 400, 401), "n = 1547");
}

TEST(Poisson, RangeValues) {
  ExpectNear(0.1353352832L, PoissonRangeProbability(XEqA, 2, 0, 0), "P(X = 0)");
  ExpectNear(0.1353352832L, PoissonRangeProbability(XLtA, 2, 1, 0), "P(X < 1)");
  ExpectNear(0.1353352832L, PoissonRangeProbability(XLeA, 2, 0, 0), "P(X <= 0)");
  ExpectNear(0.8646647168L, PoissonRangeProbability(XGtA, 2, 0, 0), "P(X > 0)");
  ExpectNear(1, PoissonRangeProbability(XGeA, 2, 0, 0), "P(X >= 0)");
  // The terms for 0, 1 and 2 are e^-2 times 1, 2 and 2, so the sum is 5 * 0.1353352832.
  ExpectNear(0.6766764162L, PoissonRangeProbability(XLeA, 2, 2, 0), "P(X <= 2)");
  EXPECT_EQ(PoissonRangeProbability(XEqA, 0, 0, 0), 1);
  EXPECT_EQ(PoissonRangeProbability(XGeA, 0, 1, 0), 0);
  EXPECT_EQ(PoissonRangeProbability(XEqA, 2, -1, 0), 0);  // a negative count never occurs
  EXPECT_EQ(PoissonRangeProbability(XEqA, 0, -1, 0), 0);
  EXPECT_EQ(PoissonRangeProbability(XGtA, 2, -5, 0), 1);
  // e^-12000 is about 1e-5212, below the smallest long double, so the whole product becomes 0
  // instead of raising.
  EXPECT_EQ(PoissonRangeProbability(XEqA, 12000, 5, 0), 0);  // e^-lambda underflows quietly
}

TEST(Errors, FirstErrorMetIsReported) {
  struct Case { const char* what; std::function<void()> computation; ArithmeticErrorKind expected; };
  // Each Poisson term divides lambda^k by k!, and the factorial is 0 from k = 1548 on. A nonzero
  // power then gives a division by zero, while 0.0001^1548 has underflowed to 0 and gives the
  // invalid 0 / 0. 2000^1495, about 1e4935, overflows before that limit matters. The integer cases
  // come from shifting inclusive bounds to strict ones, as X <= A becomes X < A + 1. 1 / 1e-4940
  // is too large for the exponential rate.
  const Case cases[] = {
      {"Poisson X = 1548", [] { PoissonRangeProbability(XEqA, 2, 1548, 0); }, ArithmeticErrorKind::DivisionByZero},
      {"Poisson X < 1549", [] { PoissonRangeProbability(XLtA, 2, 1549, 0); }, ArithmeticErrorKind::DivisionByZero},
      {"Poisson X > 1548", [] { PoissonRangeProbability(XGtA, 2, 1548, 0); }, ArithmeticErrorKind::DivisionByZero},
      // The tail divides by zero at k = 1548 before lambda^k overflows at k = 1645.
      {"Poisson lambda 1000, X < 2000", [] { PoissonRangeProbability(XLtA, 1000, 2000, 0); },
       ArithmeticErrorKind::DivisionByZero},
      {"Poisson lambda 2000, X = 1495", [] { PoissonRangeProbability(XEqA, 2000, 1495, 0); },
       ArithmeticErrorKind::Overflow},
      {"Poisson 0 / 0 at X = 1548", [] { PoissonRangeProbability(XEqA, 0.0001L, 1548, 0); },
       ArithmeticErrorKind::InvalidOperation},
      {"Poisson lambda 0, X < 2000", [] { PoissonRangeProbability(XLtA, 0, 2000, 0); },
       ArithmeticErrorKind::InvalidOperation},
      {"Student t nu 3212", [] { StudentTCDF(3212, 1); }, ArithmeticErrorKind::Overflow},
      {"A + 1", [] { BinomialRangeProbability(XLeA, 10, 0.5L, INT_MAX, 0); }, ArithmeticErrorKind::IntegerOverflow},
      {"A - 1", [] { BinomialRangeProbability(XGeA, 10, 0.5L, INT_MIN, 0); }, ArithmeticErrorKind::IntegerOverflow},
      {"B + 1", [] { PoissonRangeProbability(ALeXLeB, 2, 0, INT_MAX); }, ArithmeticErrorKind::IntegerOverflow},
      {"B - 1", [] { BinomialRangeProbability(XLtAOrXGeB, 10, 0.5L, INT_MIN, INT_MIN); },
       ArithmeticErrorKind::IntegerOverflow},
      // The left term comes first: its division by zero before the right bound's overflow.
      {"left term first", [] { PoissonRangeProbability(XLeAOrXGtB, 2, 1600, INT_MAX); },
       ArithmeticErrorKind::DivisionByZero},
      {"exponential rate", [] { ExponentialCDF(1e-4940L, 1); }, ArithmeticErrorKind::Overflow},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.computation), c.expected) << c.what;
  // The guard decides before any bound is formed.
  EXPECT_EQ(BinomialRangeProbability(ALtXLtB, 10, 0.5L, INT_MAX, 0), 0);
  EXPECT_EQ(std::string(ArithmeticError(ArithmeticErrorKind::DivisionByZero).what()), "Floating point division by zero");
}

TEST(ExponentialAndStudentT, Values) {
  // The first argument is the mean, not the rate: 1 - e^(-1/2) = 0.3934693403.
  ExpectNear(0.3934693403L, ExponentialCDF(2, 1), "Exp(2, 1)");
  ExpectNear(0.3834004996L,
             ContinuousRangeProbability(ALtXLtB, 1, 3, [](long double x) { return ExponentialCDF(2, x); }),
             "P(1 < X < 3)");
  EXPECT_EQ(ExponentialCDF(2, -1), 0);
  EXPECT_EQ(ExponentialCDF(-2, 5), 0);
  EXPECT_EQ(ExponentialCDF(0, 5), 0);
  // Here the rate 1e4000 still fits, but its product with x does not. This case yields the value
  // -1, unlike an overflow in the rate itself, which raises an error.
  EXPECT_EQ(ExponentialCDF(1e-4000L, 1e4000L), -1);  // the exponent overflows

  struct Case { int nu; long double t, expected; };
  // With one degree of freedom the value is 0.5 + atan(t)/pi, hence 0.75 and 0.25 for t = 1 and
  // -1. Degrees of freedom of 0 or less give 0.5 whatever t is.
  const Case cases[] = {
      {1, 1, 0.75L},          {2, 1, 0.7886751346L},         {3, 1, 0.8044988905L},
      {10, 2.228L, 0.9749941141L}, {5, -2.015L, 0.0500030862L}, {7, 0, 0.5L},
      {0, 3, 0.5L},           {-4, -3, 0.5L},                {1, -1, 0.25L},
  };
  for (const Case& c : cases)
    ExpectNear(c.expected, StudentTCDF(c.nu, c.t), "t(" + std::to_string(c.nu) + ", " + std::to_string(static_cast<double>(c.t)) + ")");
  // 3211 is the last count that does not overflow, as the 3212 error case shows. The result is
  // only bracketed, around the normal value of about 0.975.
  const long double last = StudentTCDF(3211, 1.96L);
  EXPECT_GT(last, 0.97);
  EXPECT_LT(last, 0.98);
}

TEST(QuestionEvaluation, EveryDistributionAndOutcome) {
  using O = Evaluation::Outcome;
  const auto F = FieldValue::Float;
  const auto I = FieldValue::Integer;
  struct Case { const char* what; Question q; O outcome; long double value; const char* message; };
  // The four values after the fixed end change meaning with the distribution: mean, sigma, A, B
  // for the normal; mean, sigma, probability, given bound for its inverse; p, n, A, B for the
  // binomial. Poisson, exponential and Student t use the first as their parameter and leave the
  // second unused. Rejected input and arithmetic errors carry a message; an unknown distribution,
  // range or fixed end ends in NothingComputed with an empty one.
  const Case cases[] = {
      {"normal", QuestionOf(Normal, XLtA, FixA, F(10), F(2), F(13), F(0)), O::Answered, 0.93319277128L, ""},
      {"normal X = A", QuestionOf(Normal, XEqA, FixA, F(10), F(2), F(13), F(0)), O::Answered, 0, ""},
      {"inverse normal fix B",
       QuestionOf(InverseNormal, XLtAOrXGtB, FixB, F(0), F(1), F(0.2L), F(1)), O::Answered, -1.7356760807L, ""},
      {"inverse normal without a fixed end",
       QuestionOf(InverseNormal, ALtXLtB, 5, F(0), F(1), F(0.2L), F(1)), O::NothingComputed, 0, ""},
      {"binomial", QuestionOf(Binomial, ALeXLeB, FixA, F(0.5L), I(10), I(3), I(6)), O::Answered, 0.7734375L, ""},
      {"binomial p = 1", QuestionOf(Binomial, XEqA, FixA, F(1), I(10), I(10), I(0)), O::Answered, 1, ""},
      {"binomial p = 1.5", QuestionOf(Binomial, XEqA, FixA, F(1.5L), I(10), I(3), I(0)), O::Rejected, 0, "p must be in [0, 1]"},
      {"binomial p < 0", QuestionOf(Binomial, XEqA, FixA, F(-0.1L), I(10), I(3), I(0)), O::Rejected, 0, "p must be in [0, 1]"},
      {"poisson", QuestionOf(Poisson, XLeA, FixA, F(2), F(0), I(2), I(0)), O::Answered, 0.6766764162L, ""},
      {"poisson 1548", QuestionOf(Poisson, XEqA, FixA, F(2), F(0), I(1548), I(0)), O::ArithmeticError, 0,
       "Floating point division by zero"},
      {"exponential", QuestionOf(Exponential, XLeA, FixA, F(2), F(0), F(1), F(0)), O::Answered, 0.3934693403L, ""},
      {"student t", QuestionOf(StudentT, XLeA, FixA, I(10), F(0), F(2.228L), F(0)), O::Answered, 0.9749941141L, ""},
      {"student t 3212", QuestionOf(StudentT, XLeA, FixA, I(3212), F(0), F(1), F(0)), O::ArithmeticError, 0,
       "Floating point overflow"},
      {"integer overflow", QuestionOf(Binomial, XLeA, FixA, F(0.5L), I(10), I(INT_MAX), I(0)), O::ArithmeticError, 0,
       "Integer overflow"},
      {"no distribution", QuestionOf(-1, XLtA, FixA, F(0), F(1), F(0), F(0)), O::NothingComputed, 0, ""},
      {"no range", QuestionOf(Normal, -1, FixA, F(0), F(1), F(0), F(0)), O::NothingComputed, 0, ""},
  };
  for (const Case& c : cases) {
    // The table is const, so the classic flag is set on a copy; every case is evaluated with it
    // on.
    Question classic = c.q;
    classic.classic = true;
    const Evaluation e = EvaluateQuestion(classic);
    EXPECT_EQ(e.outcome, c.outcome) << c.what;
    EXPECT_EQ(e.message, c.message) << c.what;
    // The value is checked only for answered questions; for the other outcomes the table's 0 is a
    // filler.
    if (c.outcome == O::Answered) ExpectNear(c.value, e.value, c.what);
  }
}
