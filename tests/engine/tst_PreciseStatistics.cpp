// The precise mode: every question of precise_reference.csv (answers computed
// with 80 digits by precise_reference.py) to a relative error of 1e-14, the
// classic mode unchanged beside it, the kinds without classic algorithms
// answering precisely, and answers at the limits of the input types that are
// finite probabilities (or bounds) without any arithmetic error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/precise/Binomial.h"
#include "engine/precise/ChiSquare.h"
#include "engine/precise/FisherF.h"
#include "engine/precise/Normal.h"
#include "engine/precise/Poisson.h"
#include "engine/precise/StudentT.h"
#include "engine/Kinds.h"
#include "engine/Question.h"
#include "tests/support/QuestionFixture.h"
#include "engine/classic/Statistics.h"

namespace {

using O = Evaluation::Outcome;
const auto F = FieldValue::Float;
const auto I = FieldValue::Integer;

std::string Show(long double v) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 20).ptr);
}

long double ParseLongDouble(const std::string& text) {
  long double v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  EXPECT_TRUE(ec == std::errc() && ptr == text.data() + text.size()) << "not a number: '" << text << "'";
  return v;
}

std::int64_t ParseInt(const std::string& text) {
  std::int64_t v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  EXPECT_TRUE(ec == std::errc() && ptr == text.data() + text.size()) << "not a whole number: '" << text << "'";
  return v;
}

// One line of the reference table: the question, its answer or its rejection.
struct ReferenceCase {
  std::string line;
  Question question;
  bool rejected = false;
  std::string message;     // for a rejection
  std::string expected;    // the answer's text, 30 significant digits
};

int DistributionOf(const std::string& name) {
  if (const DistributionRow* row = FindDistributionNamed(name)) return row->number;
  ADD_FAILURE() << "unknown distribution " << name;
  return -1;
}

// The fields as the calculator reads them for each distribution: whole numbers
// for n and the bounds of the discrete distributions.
Question QuestionOf(const std::vector<std::string>& f) {
  Question q;
  q.distribution = DistributionOf(f[0]);
  q.range = ParseInt(f[1]);
  q.fixType = f[2] == "B" ? FixB : FixA;
  const bool discrete = q.distribution == Binomial || q.distribution == Poisson;
  const auto field = [](const std::string& text, bool whole) {
    if (text.empty()) return F(0);
    return whole ? I(ParseInt(text)) : F(ParseLongDouble(text));
  };
  q.parameters[0] = field(f[3], false);
  q.parameters[1] = field(f[4], q.distribution == Binomial);
  q.a = field(f[5], discrete);
  q.b = field(f[6], discrete);
  return q;
}

std::vector<ReferenceCase> ReadReferenceTable() {
  std::vector<ReferenceCase> cases;
  std::ifstream file(PRECISE_REFERENCE_CSV);
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream split(line);
    std::string field;
    // The answer is the last column and may itself hold commas (a message).
    for (int column = 0; column < 7 && std::getline(split, field, ','); ++column) fields.push_back(field);
    std::getline(split, field);
    if (fields.size() != 7) {
      ADD_FAILURE() << "malformed reference line: " << line;
      continue;
    }
    ReferenceCase c;
    c.line = line;
    c.question = QuestionOf(fields);
    const std::string prefix = "reject:";
    if (field.compare(0, prefix.size(), prefix) == 0) c.rejected = true, c.message = field.substr(prefix.size());
    else c.expected = field;
    cases.push_back(c);
  }
  return cases;
}

}  // namespace

TEST(PreciseReference, EveryQuestionToFourteenDigits) {
  const std::vector<ReferenceCase> cases = ReadReferenceTable();
  ASSERT_FALSE(cases.empty()) << "cannot read " << PRECISE_REFERENCE_CSV;
  for (const ReferenceCase& c : cases) {
    const Evaluation e = EvaluateQuestion(c.question);
    if (c.rejected) {
      EXPECT_EQ(e.outcome, O::Rejected) << c.line;
      EXPECT_EQ(e.message, c.message) << c.line;
      continue;
    }
    ASSERT_EQ(e.outcome, O::Answered) << c.line << ": " << e.message;
    const long double expected = ParseLongDouble(c.expected);
    const long double error = std::fabs(e.value - expected);
    // A difference of two cumulative values may instead be off by 1e-17.
    const bool difference = !IsInverseKind(c.question.distribution) && IsBetweenRange(c.question.range);
    const bool close = error <= 1e-14L * std::fabs(expected) || (difference && error <= 1e-17L);
    EXPECT_TRUE(close) << c.line << "\n  got " << Show(e.value) << ", relative error "
                       << static_cast<double>(error / std::fabs(expected));
  }
}

TEST(PreciseMode, ClassicAnswersStayAsTheyWere) {
  Question q = QuestionOf(InverseNormal, XLeA, FixA, F(0), F(1), F(0.975L), F(0));
  EXPECT_NEAR(static_cast<double>(EvaluateQuestion(q).value), 1.959963984540054, 1e-15);  // the default
  q.classic = true;
  EXPECT_EQ(EvaluateQuestion(q).value, NormalQuantile(true, 0, 1, 0.975L));
  EXPECT_NEAR(static_cast<double>(EvaluateQuestion(q).value), 1.96039491693, 1e-11);
  q.classic = false;
  EXPECT_NEAR(static_cast<double>(EvaluateQuestion(q).value), 1.959963984540054, 1e-15);

  // Where the classic algorithms fail or answer with a convention, the precise
  // ones answer; the classic answer itself is untouched.
  struct Case { const char* what; Question q; O classic; long double classicValue; long double precise; };
  const Case cases[] = {
      {"t with nu 3212", QuestionOf(StudentT, XLeA, FixA, I(3212), F(0), F(1), F(0)), O::ArithmeticError, 0,
       0.84130708232473782131L},
      {"binomial n = 10^6", QuestionOf(Binomial, XEqA, FixA, F(0.5L), I(1000000), I(500000), I(0)), O::Answered, 0,
       7.9788436133175008909e-4L},
      {"binomial p = 0", QuestionOf(Binomial, XEqA, FixA, F(0), I(10), I(0), I(0)), O::Answered, 0, 1},
      {"poisson X = 1548", QuestionOf(Poisson, XEqA, FixA, F(1500), F(0), I(1548), I(0)), O::ArithmeticError, 0,
       4.7420369415150768888e-3L},
      {"A + 1 at the top of the integers", QuestionOf(Binomial, XLeA, FixA, F(0.5L), I(10), I(INT_MAX), I(0)),
       O::ArithmeticError, 0, 1},
      {"normal 1.96", QuestionOf(Normal, XLeA, FixA, F(0), F(1), F(1.96L), F(0)), O::Answered, NormalCDF(0, 1, 1.96L),
       0.97500210485177957L},
  };
  for (Case c : cases) {
    c.q.classic = true;
    const Evaluation classic = EvaluateQuestion(c.q);
    EXPECT_EQ(classic.outcome, c.classic) << c.what;
    if (c.classic == O::Answered) {
      EXPECT_EQ(classic.value, c.classicValue) << c.what;
    }
    c.q.classic = false;
    const Evaluation precise = EvaluateQuestion(c.q);
    ASSERT_EQ(precise.outcome, O::Answered) << c.what;
    EXPECT_NEAR(static_cast<double>(precise.value / c.precise), 1.0, 1e-15) << c.what;
  }
}

// At the limits of the input types there is no reference, but every answer
// must be a finite probability reached without an arithmetic error or errno,
// and the three parts P(X < k) + P(X = k) + P(X > k) must add up to 1.
TEST(PreciseMode, LimitsOfTheInputTypes) {
  constexpr long double Max = LDBL_MAX, Min = LDBL_TRUE_MIN;
  const std::int32_t bounds[] = {INT_MIN, -1, 0, 1, 1000, INT_MAX / 2, INT_MAX - 1, INT_MAX};
  const auto expectProbabilities = [&](const char* what, Question q) {
    errno = 0;
    for (int range = 0; range < RangeTypeCount; ++range)
      for (std::int32_t a : bounds)
        for (std::int32_t b : {INT_MIN, 0, 1001, INT_MAX}) {
          q.range = range;
          const bool discrete = q.distribution == Binomial || q.distribution == Poisson;
          q.a = discrete ? I(a) : F(static_cast<long double>(a) * 1e4000L);
          q.b = discrete ? I(b) : F(static_cast<long double>(b) * 1e4000L);
          const Evaluation e = EvaluateQuestion(q);
          ASSERT_EQ(e.outcome, O::Answered) << what << ", range " << range << ", A " << a << ", B " << b;
          ASSERT_TRUE(e.value >= 0 && e.value <= 1) << what << ", range " << range << ", A " << a << ", B " << b
                                                    << ": " << Show(e.value);
        }
    EXPECT_EQ(errno, 0) << what;  // underflow to 0 is an answer, not an error
  };
  for (const long double p : {Min, 1e-300L, 0.5L, 1 - 1e-19L, 1.0L})
    for (const std::int32_t n : {0, 1, 1000000, INT_MAX}) {
      const std::string what = "binomial p " + Show(p) + " n " + std::to_string(n);
      expectProbabilities(what.c_str(), QuestionOf(Binomial, XEqA, FixA, F(p), I(n), I(0), I(0)));
      const PreciseBinomial d(n, p);
      for (const std::int64_t k : {std::int64_t{0}, std::int64_t{n} / 3, std::int64_t{n}}) {
        const long double total = d.Below(k) + d.Probability(k) + d.Above(k);
        EXPECT_NEAR(static_cast<double>(total), 1.0, 1e-15) << what << ", k " << k;
      }
    }
  for (const long double lambda : {0.0L, Min, 1e-300L, 2.0L, 1e9L, 1e300L, Max}) {
    const std::string what = "poisson lambda " + Show(lambda);
    expectProbabilities(what.c_str(), QuestionOf(Poisson, XEqA, FixA, F(lambda), F(0), I(0), I(0)));
    const PrecisePoisson d(lambda);
    for (const std::int64_t k : {std::int64_t{0}, std::int64_t{INT_MAX} / 2, std::int64_t{INT_MAX}}) {
      const long double total = d.Below(k) + d.Probability(k) + d.Above(k);
      EXPECT_NEAR(static_cast<double>(total), 1.0, 1e-15) << what << ", k " << k;
    }
  }
  for (const std::int32_t nu : {1, 2, 3, 1000001, INT_MAX})
    expectProbabilities(("t nu " + std::to_string(nu)).c_str(), QuestionOf(StudentT, XEqA, FixA, I(nu), F(0), F(0), F(0)));
  for (const long double sd : {Min, 1.0L, Max})
    for (const long double mean : {-Max, 0.0L, Max})
      expectProbabilities(("normal sd " + Show(sd) + " mean " + Show(mean)).c_str(),
                          QuestionOf(Normal, XEqA, FixA, F(mean), F(sd), F(0), F(0)));
  for (const long double mean : {Min, 1.0L, Max})
    expectProbabilities(("exponential mean " + Show(mean)).c_str(), QuestionOf(Exponential, XEqA, FixA, F(mean), F(0), F(0), F(0)));

  // The inverse normal finds a finite end down to the smallest probability, or
  // says that the end lies beyond the extended range.
  for (const long double p : {Min, 1e-4000L, 0.5L, 1 - 1e-19L})
    for (int range = XLtA; range < RangeTypeCount; ++range) {
      Question q = QuestionOf(InverseNormal, range, FixA, F(0), F(1), F(p), F(0.5L));
      const Evaluation e = EvaluateQuestion(q);
      ASSERT_TRUE(e.outcome == O::Answered || e.message == NoBoundRejection) << Show(p) << " range " << range;
      if (e.outcome == O::Answered) {
        EXPECT_TRUE(std::isfinite(e.value) && std::fabs(e.value) < 151) << Show(p) << " range " << range;
      }
    }
  Question huge = QuestionOf(InverseNormal, XLeA, FixA, F(Max), F(Max / 2), F(0.99L), F(0));
  EXPECT_EQ(EvaluateQuestion(huge).message, BoundOutOfRangeRejection);
  huge.a = F(0.01L);  // mean - 2.33 sd / 2 lies within the range, though 2.33 sd / 2 alone does not
  const Evaluation e = EvaluateQuestion(huge);
  ASSERT_EQ(e.outcome, O::Answered) << e.message;
  EXPECT_NEAR(static_cast<double>(e.value / Max), 1 - 2.3263478740408408 / 2, 1e-15);
}

// Beyond the reference table: the quantile inverts the upper tail to the last
// digits down to the smallest normal extended values, where 1 - CDF would
// have nothing left. (The tail is Q(z) with dQ/Q = -z dz near z, so one unit
// in the last place of z moves Q by z^2 units: 2.4e-15 at z = 150.)
TEST(PreciseMode, QuantileInvertsTheTail) {
  const PreciseNormal standard(0, 1);
  for (const long double q : {1e-4930L, 1e-4000L, 1e-300L, 1e-17L, 0.01L, 0.3L, 0.4999L}) {
    const long double z = StandardNormalUpperQuantile(q);
    EXPECT_NEAR(static_cast<double>(standard.Above(z) / q), 1.0, 1e-14) << Show(q) << ": z " << Show(z);
    EXPECT_EQ(StandardNormalUpperQuantile(1 - q), -StandardNormalUpperQuantile(1 - (1 - q))) << Show(q);
  }
  EXPECT_EQ(StandardNormalUpperQuantile(0.5L), 0);
}

// The chi-square, F and inverse kinds have no classic algorithms: asked for
// the classic ones they answer as the precise ones do, and say so; the six
// kinds of the printed tables say when a classic algorithm answered.
TEST(PreciseMode, ClassicOnlyWhereAClassicAlgorithmAnswers) {
  struct Case { const char* what; Question q; bool classicAnswers; };
  const Case cases[] = {
      {"normal", QuestionOf(Normal, XLeA, FixA, F(0), F(1), F(1.96L), F(0)), true},
      {"student t", QuestionOf(StudentT, XGtA, FixA, I(10), F(0), F(2.228L), F(0)), true},
      {"binomial rejected", QuestionOf(Binomial, XLeA, FixA, F(1.5L), I(10), I(3), I(0)), true},
      {"chi-square", QuestionOf(ChiSquare, XGtA, FixA, F(3), F(0), F(7.815L), F(0)), false},
      {"f", QuestionOf(FisherF, XGtA, FixA, F(2), F(27), F(3.35L), F(0)), false},
      {"inverse t", QuestionOf(InverseStudentT, XGtA, FixA, F(9.63L), F(0), F(0.025L), F(0)), false},
      {"inverse chi-square", QuestionOf(InverseChiSquare, ALtXLtB, FixB, F(3), F(0), F(0.2L), F(6)), false},
      {"inverse f", QuestionOf(InverseFisherF, XGeA, FixA, F(2), F(27), F(0.05L), F(0)), false},
      {"chi-square rejected", QuestionOf(ChiSquare, XGtA, FixA, F(-1), F(0), F(1), F(0)), false},
  };
  for (Case c : cases) {
    const Evaluation precise = EvaluateQuestion(c.q);
    EXPECT_FALSE(precise.classic) << c.what;
    c.q.classic = true;
    const Evaluation classic = EvaluateQuestion(c.q);
    EXPECT_EQ(classic.classic, c.classicAnswers) << c.what;
    if (!c.classicAnswers) {
      EXPECT_EQ(classic.outcome, precise.outcome) << c.what;
      EXPECT_EQ(classic.value, precise.value) << c.what;
      EXPECT_EQ(classic.message, precise.message) << c.what;
    }
  }
}

// The new kinds at the limits of the input types: degrees of freedom from the
// smallest extended value to the largest, bounds far beyond any quantile.
// Every answer is a probability, or a bound (or the rejection that says it
// lies beyond or below the extended range, or that none exists), without errno.
TEST(PreciseMode, NewKindsAtTheLimitsOfTheInputTypes) {
  constexpr long double Max = LDBL_MAX, Min = LDBL_TRUE_MIN;
  const long double nus[] = {Min, 1e-300L, 0.01L, 1, 2.5L, 1e8L, 1e300L, Max};
  const long double bounds[] = {-Max, -1e4000L, -1, 0, Min, 1e-300L, 0.5L, 1, 3, 1e8L, 1e4000L, Max};
  const long double probabilities[] = {Min, 1e-4000L, 1e-300L, 0.5L, 1 - 1e-19L};
  errno = 0;
  for (const long double nu : nus)
    for (const long double nu2 : {1.0L, nu}) {
      for (const int kind : {StudentT, ChiSquare, FisherF})
        for (int range = 0; range < RangeTypeCount; ++range)
          for (const long double a : bounds)
            for (const long double b : {0.0L, 2.0L, Max}) {
              const Question q = QuestionOf(kind, range, FixA, F(nu), F(nu2), F(a), F(b));
              const Evaluation e = EvaluateQuestion(q);
              ASSERT_EQ(e.outcome, O::Answered) << kind << " nu " << Show(nu) << " nu2 " << Show(nu2) << " range "
                                                << range << " A " << Show(a) << " B " << Show(b) << ": " << e.message;
              ASSERT_TRUE(e.value >= 0 && e.value <= 1) << kind << " nu " << Show(nu) << " nu2 " << Show(nu2)
                                                        << " range " << range << " A " << Show(a) << ": "
                                                        << Show(e.value);
            }
      for (const int kind : {InverseStudentT, InverseChiSquare, InverseFisherF})
        for (int range = XLtA; range < RangeTypeCount; ++range)
          for (const long double p : probabilities)
            for (const int fix : {FixA, FixB}) {
              const Question q = QuestionOf(kind, range, fix, F(nu), F(nu2), F(p), F(0.5L));
              const Evaluation e = EvaluateQuestion(q);
              const std::string what = std::to_string(kind) + " nu " + Show(nu) + " nu2 " + Show(nu2) + " range " +
                                       std::to_string(range) + " p " + Show(p);
              if (e.outcome == O::Answered) {
                ASSERT_TRUE(std::isfinite(e.value)) << what;
              } else {
                ASSERT_TRUE(e.message == NoBoundRejection || e.message == BoundOutOfRangeRejection ||
                            e.message == BoundBelowSmallestRejection)
                    << what << ": " << e.message;
              }
            }
    }
  EXPECT_EQ(errno, 0);
}

// Beyond the reference table: each quantile inverts its tail down to
// 1e-4900, where 1 - CDF would have nothing left, to 1e-14 (a tail of 1e-4900
// has an exponent of 11,000, whose last place is 1e-15 of the tail) plus what
// a unit in the last place of the quantile x moves the tail by: |d ln tail /
// d ln x| units. A quantile beyond the extended range is infinite (or 0).
TEST(PreciseMode, NewQuantilesInvertTheirTails) {
  struct Case {
    const char* what;
    std::function<long double(long double)> upperQuantile, above, lowerQuantile, below;
  };
  const PreciseStudentT t(9.63L), cauchyLike(0.5L);
  const PreciseChiSquare chi(3.5L), wideChi(2e7L);
  const PreciseFisherF f(4, 30), wideF(3e6L, 5e6L);
  const auto quantiles = [](const auto& d) {
    return std::make_tuple([&d](long double p) { return d.UpperQuantile(p); }, [&d](long double x) { return d.Above(x); },
                           [&d](long double p) { return d.LowerQuantile(p); }, [&d](long double x) { return d.Below(x); });
  };
  const auto make = [&](const char* what, const auto& d) {
    auto [uq, ab, lq, be] = quantiles(d);
    return Case{what, uq, ab, lq, be};
  };
  const Case cases[] = {make("t 9.63", t), make("t 0.5", cauchyLike), make("chi-square 3.5", chi),
                        make("chi-square 2e7", wideChi), make("F(4, 30)", f), make("F(3e6, 5e6)", wideF)};
  for (const Case& c : cases)
    for (const long double p : {1e-4900L, 1e-2000L, 1e-300L, 1e-17L, 0.01L, 0.3L, 0.4999L}) {
      for (const bool upper : {true, false}) {
        const long double x = upper ? c.upperQuantile(p) : c.lowerQuantile(p);
        if (!std::isfinite(x) || x == 0) continue;  // beyond the extended range
        const long double tail = upper ? c.above(x) : c.below(x);
        const long double h = std::fabs(x) * 1e-12L;
        const long double slope =
            std::fabs(std::log((upper ? c.above(x + h) : c.below(x + h)) / tail)) / 1e-12L;  // |d ln tail / d ln x|
        EXPECT_NEAR(static_cast<double>(tail / p), 1.0, 1e-14 + 2e-19 * static_cast<double>(slope))
            << c.what << (upper ? " upper " : " lower ") << Show(p) << ": x " << Show(x);
      }
    }
}
