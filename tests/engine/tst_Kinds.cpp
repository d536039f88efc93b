// The table of kinds and what it gives every kind: the table itself hangs
// together; every question of kinds_reference.csv (answers to 30 digits by
// kinds_reference.py) to a relative error of 1e-14; the rejections of the
// new kinds; the bound of a discrete kind is the tightest whole bound; the
// extremes of the new kinds give probabilities and bounds without errno.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Kinds.h"
#include "engine/Question.h"
#include "engine/precise/Distribution.h"

namespace {

using O = Evaluation::Outcome;
const auto F = FieldValue::Float;
const auto I = FieldValue::Integer;

std::string Show(long double v) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 20).ptr);
}

const DistributionRow& Kind(const char* name) {
  const DistributionRow* row = FindDistributionNamed(name);
  if (!row) throw std::invalid_argument(name);
  return *row;
}

// A question of a kind by name: its parameters in the order of its row.
Question Ask(const char* kind, int range, std::vector<FieldValue> parameters, FieldValue a, FieldValue b = {}) {
  Question q;
  q.distribution = Kind(kind).number;
  q.range = range;
  for (std::size_t i = 0; i < parameters.size(); ++i) q.parameters[i] = parameters[i];
  q.a = a;
  q.b = b;
  return q;
}

// The same question turned around: the probability in A, the fixed end in B.
Question Bound(const char* kind, int range, std::vector<FieldValue> parameters, long double p, FieldValue given = {},
               int fix = FixA) {
  Question q = Ask(kind, range, std::move(parameters), F(p), given);
  q.findBound = true;
  q.fixType = fix;
  return q;
}

long double ParseNumber(const std::string& text) {
  long double v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  EXPECT_TRUE(ec == std::errc() && ptr == text.data() + text.size()) << "not a number: '" << text << "'";
  return v;
}

// One line of kinds_reference.csv: the question and its answer.
struct ReferenceLine {
  std::string line;
  Question question;
  long double expected = 0;
  bool hasAchieved = false;
  long double achieved = 0;  // a discrete bound's probability
};

std::vector<ReferenceLine> ReadKindsReference() {
  std::vector<ReferenceLine> lines;
  std::ifstream file(KINDS_REFERENCE_CSV);
  std::string text;
  while (std::getline(file, text)) {
    if (text.empty() || text[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream split(text);
    std::string field;
    while (std::getline(split, field, ',')) f.push_back(field);
    if (f.size() == 10) f.emplace_back();  // an empty last column
    if (f.size() != 11) {
      ADD_FAILURE() << "malformed reference line: " << text;
      continue;
    }
    ReferenceLine r;
    r.line = text;
    const DistributionRow* row = FindDistributionNamed(f[0]);
    if (!row) {
      ADD_FAILURE() << "unknown kind: " << text;
      continue;
    }
    Question& q = r.question;
    q.distribution = row->number;
    q.range = std::stoi(f[1]);
    q.fixType = f[2] == "B" ? FixB : FixA;
    q.findBound = f[3] == "bound";
    for (int i = 0; i < row->parameterCount; ++i) {
      const long double v = ParseNumber(f[4 + i]);
      q.parameters[i] = row->parameters[i].whole ? I(static_cast<std::int64_t>(v)) : F(v);
    }
    const auto value = [&](const std::string& t, bool whole) {
      if (t.empty()) return F(0);
      const long double v = ParseNumber(t);
      return whole ? I(static_cast<std::int64_t>(v)) : F(v);
    };
    q.a = value(f[7], row->discrete && !q.findBound);
    q.b = value(f[8], row->discrete);
    r.expected = ParseNumber(f[9]);
    r.hasAchieved = !f[10].empty();
    if (r.hasAchieved) r.achieved = ParseNumber(f[10]);
    lines.push_back(r);
  }
  return lines;
}

bool Close(long double got, long double expected, bool difference) {
  const long double error = std::fabs(got - expected);
  // A difference of two cumulative values may instead be off by 1e-17.
  return error <= 1e-14L * std::fabs(expected) || (difference && error <= 1e-17L);
}

}  // namespace

// Every question of the ten added kinds, and the bounds of every discrete
// kind, against answers computed with 80 digits.
TEST(KindsReference, EveryQuestionToFourteenDigits) {
  const std::vector<ReferenceLine> lines = ReadKindsReference();
  ASSERT_GT(lines.size(), 500u) << "cannot read " << KINDS_REFERENCE_CSV;
  for (const ReferenceLine& r : lines) {
    const Evaluation e = EvaluateQuestion(r.question);
    ASSERT_EQ(e.outcome, O::Answered) << r.line << ": " << e.message;
    const bool difference = !r.question.findBound && IsBetweenRange(r.question.range);
    EXPECT_TRUE(Close(e.value, r.expected, difference))
        << r.line << "\n  got " << Show(e.value) << ", relative error "
        << static_cast<double>(std::fabs(e.value - r.expected) / std::fabs(r.expected));
    EXPECT_EQ(e.hasBoundProbability, r.hasAchieved) << r.line;
    if (r.hasAchieved)
      EXPECT_TRUE(Close(e.boundProbability, r.achieved, false))
          << r.line << "\n  reached " << Show(e.boundProbability);
  }
}

TEST(KindsTable, HangsTogether) {
  std::set<std::string> names;
  int number = 0;
  for (const DistributionRow& row : DistributionRows()) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.number, number++);  // numbers are positions: stored settings and --dist N
    EXPECT_TRUE(names.insert(row.name).second);
    EXPECT_EQ(FindDistributionNamed(row.name), &row);
    ASSERT_GE(row.parameterCount, 1);
    ASSERT_LE(row.parameterCount, MostParameters);
    std::set<std::string> options;
    for (const KindParameter& p : row.Parameters()) {
      EXPECT_TRUE(options.insert(p.option).second) << p.option;
      EXPECT_NE(std::string(p.rejection), "") << p.option;
      EXPECT_NE(std::string(p.caption), "") << p.option;
      EXPECT_NE(std::string(p.reportCaption), "") << p.option;
    }
    // An inverse entry and the kind it inverts point at each other.
    if (row.IsInverse()) {
      const DistributionRow* base = FindDistribution(row.inverts);
      ASSERT_NE(base, nullptr);
      EXPECT_EQ(base->inverseKind, row.number);
      EXPECT_EQ(row.group, KindGroup::FindingTheBound);
      EXPECT_EQ(row.discrete, base->discrete);
    }
    if (row.inverseKind >= 0) EXPECT_EQ(FindDistribution(row.inverseKind)->inverts, row.number);
    EXPECT_EQ(row.discrete, row.picture == PictureShape::Bars);
  }
  // The first eleven keep their numbers.
  EXPECT_STREQ(FindDistribution(InverseFisherF)->name, "inverse-f");
  EXPECT_STREQ(FindDistribution(Poisson)->name, "poisson");
  EXPECT_EQ(FindDistributionNamed("WEIBULL"), &Kind("weibull"));
  EXPECT_EQ(FindDistribution(DistributionRows().size()), nullptr);
  EXPECT_EQ(FindDistribution(-1), nullptr);
}

// A kind with an inverse entry asked for its bound is that entry; the others
// find it themselves.
TEST(KindsTable, BoundQuestionsGoToTheInverseEntry) {
  Question q = Ask("normal", XLeA, {F(100), F(15)}, F(0.95L));
  q.findBound = true;
  EXPECT_EQ(AnsweringKind(q), InverseNormal);
  EXPECT_TRUE(AsksForBound(q));
  EXPECT_NEAR(static_cast<double>(EvaluateQuestion(q).value), 124.67280440427209, 1e-12);
  q.classic = true;  // the inverse normal has a classic algorithm
  EXPECT_TRUE(EvaluateQuestion(q).classic);
  // The binomial has none for a bound: the precise algorithms find it.
  Question b = Bound("binomial", XLeA, {F(0.3L), I(20)}, 0.5L);
  b.classic = true;
  const Evaluation e = EvaluateQuestion(b);
  EXPECT_FALSE(e.classic);
  EXPECT_EQ(e.value, 6);
}

TEST(KindsTable, NewKindsRefuseWhatDescribesNoDistribution) {
  const struct {
    Question q;
    const char* message;
  } cases[] = {
      {Ask("uniform", XLeA, {F(2), F(2)}, F(1)), "The upper end must be above the lower end"},
      {Ask("uniform", XLeA, {F(0), F(INFINITY)}, F(1)), NotFiniteRejection},
      {Ask("log-normal", XLeA, {F(0), F(0)}, F(1)), "\u03c3 must be above 0"},
      {Ask("gamma", XLeA, {F(-1), F(1)}, F(1)), "The shape must be above 0"},
      {Ask("gamma", XLeA, {F(1), F(0)}, F(1)), "The scale must be above 0"},
      {Ask("beta", XLeA, {F(1), F(NAN)}, F(0.5L)), NotFiniteRejection},
      {Ask("beta", XLeA, {F(0), F(1)}, F(0.5L)), "\u03b1 and \u03b2 must be above 0"},
      {Ask("weibull", XLeA, {F(1), F(-2)}, F(1)), "The scale must be above 0"},
      {Ask("logistic", XLeA, {F(0), F(0)}, F(1)), "The scale must be above 0"},
      {Ask("cauchy", XLeA, {F(0), F(1)}, F(INFINITY)), NotFiniteRejection},
      {Ask("geometric", XLeA, {F(0)}, I(1)), "p must be in (0, 1]"},
      {Ask("geometric", XLeA, {F(1.5L)}, I(1)), "p must be in (0, 1]"},
      {Ask("negative-binomial", XLeA, {F(0), F(0.5L)}, I(1)), "r must be above 0"},
      {Ask("negative-binomial", XLeA, {F(2), F(0)}, I(1)), "p must be in (0, 1]"},
      {Ask("hypergeometric", XLeA, {I(-1), I(0), I(0)}, I(1)), "N must be 0 or more"},
      {Ask("hypergeometric", XLeA, {I(10), I(11), I(5)}, I(1)), "K must be from 0 to N"},
      {Ask("hypergeometric", XLeA, {I(10), I(5), I(11)}, I(1)), "n must be from 0 to N"},
      {Bound("weibull", XLeA, {F(1), F(1)}, 1), ProbabilityRejection},
      {Bound("geometric", XEqA, {F(0.5L)}, 0.5L), NoBoundRejection},
  };
  for (const auto& c : cases) {
    const Evaluation e = EvaluateQuestion(c.q);
    EXPECT_EQ(e.outcome, O::Rejected) << c.message;
    EXPECT_EQ(e.message, c.message);
  }
}

// Whatever the question, the whole bound found reaches the probability, and
// the next bound inward does not: it is the tightest. Checked against the
// range's own probability for every range type and both fixed ends, over
// random questions of the five discrete kinds.
TEST(DiscreteBounds, TheTightestWholeBoundThatReachesTheProbability) {
  std::mt19937_64 random(20261216);
  std::uniform_real_distribution<double> unit(0, 1);
  const auto probability = [&] { return std::pow(10.0L, -6 * unit(random)) * (unit(random) < 0.5 ? 1 : 0.999L); };
  int checked = 0;
  for (int round = 0; round < 300; ++round) {
    const int which = round % 5;
    Question q;
    switch (which) {
      case 0: q = Bound("binomial", 0, {F(unit(random)), I(1 + static_cast<int>(200 * unit(random)))}, 0); break;
      case 1: q = Bound("poisson", 0, {F(50 * unit(random))}, 0); break;
      case 2: q = Bound("geometric", 0, {F(0.02 + 0.98 * unit(random))}, 0); break;
      case 3: q = Bound("negative-binomial", 0, {F(0.3 + 20 * unit(random)), F(0.05 + 0.9 * unit(random))}, 0); break;
      default: q = Bound("hypergeometric", 0, {I(200), I(1 + static_cast<int>(199 * unit(random))),
                                               I(1 + static_cast<int>(199 * unit(random)))}, 0);
    }
    const std::unique_ptr<Distribution> d = MakeDistribution(q);
    ASSERT_NE(d, nullptr);
    const long double median = d->LowerQuantile(0.5L);
    for (int range = XLtA; range < RangeTypeCount; ++range)
      for (const int fix : {FixA, FixB}) {
        if (!UsesBoundB(range) && fix == FixB) continue;
        q.range = range;
        q.fixType = fix;
        q.a = F(probability());
        q.b = I(static_cast<std::int64_t>(median) + static_cast<int>(6 * unit(random)) - 3);
        const Evaluation e = EvaluateQuestion(q);
        const std::string what = std::string(FindDistribution(q.distribution)->name) + " range " +
                                 std::to_string(range) + " fix " + std::to_string(fix) + " P " + Show(q.a.asFloat) +
                                 " given " + std::to_string(q.b.asInteger);
        if (e.outcome == O::Rejected) {
          EXPECT_EQ(e.message, NoBoundRejection) << what;
          continue;
        }
        ASSERT_EQ(e.outcome, O::Answered) << what;
        ASSERT_TRUE(e.hasBoundProbability) << what;
        const bool findB = UsesBoundB(range) && fix == FixA;
        const auto withEnd = [&](long double end) {
          const long double given = static_cast<long double>(q.b.asInteger);
          return UsesBoundB(range) ? (findB ? d->RangeProbability(range, given, end)
                                            : d->RangeProbability(range, end, given))
                                   : d->RangeProbability(range, end, 0);
        };
        EXPECT_EQ(e.value, std::floor(e.value)) << what;
        EXPECT_EQ(e.boundProbability, withEnd(e.value)) << what;
        EXPECT_GE(e.boundProbability, q.a.asFloat) << what;
        // The range grows with B between the bounds, with A outside them (and
        // with A for X <= A, X < A); the tighter end is one step back.
        const bool grows = range == XLtA || range == XLeA || (IsBetweenRange(range) == findB && UsesBoundB(range));
        const long double tighter = e.value + (grows ? -1 : 1);
        const bool tighterAllowed = !UsesBoundB(range) || (findB ? tighter >= q.b.asInteger : tighter <= q.b.asInteger);
        if (tighterAllowed) EXPECT_LT(withEnd(tighter), q.a.asFloat) << what << ": bound " << Show(e.value);
        ++checked;
      }
  }
  EXPECT_GT(checked, 2000);
}

// The mends found by a check against 50-digit references: tiny degrees of
// freedom keep their tails, a bound below the smallest number is refused, no
// bound is -0.
TEST(PreciseMends, TinyDegreesOfFreedomAndTheEdgesOfTheRange) {
  const auto f = [](long double nu1, long double nu2, long double a) {
    Question q;
    q.distribution = FisherF;
    q.range = XGtA;
    q.parameters[0] = F(nu1);
    q.parameters[1] = F(nu2);
    q.a = F(a);
    return EvaluateQuestion(q).value;
  };
  EXPECT_NEAR(static_cast<double>(f(1e-30L, 10, 1) / 3.4648402274741e-29L), 1, 1e-12);
  EXPECT_NEAR(static_cast<double>(f(1e-308L, 1e308L, 1) / 3.5465607007891e-306L), 1, 1e-11);
  Question inverse;
  inverse.distribution = InverseFisherF;
  inverse.range = XGtA;
  inverse.parameters[0] = F(1e-40L);
  inverse.parameters[1] = F(10);
  inverse.a = F(1e-41L);
  EXPECT_NEAR(static_cast<double>(EvaluateQuestion(inverse).value / 2.63151938429823813206e+40L), 1, 1e-12);

  Question below;
  below.distribution = InverseChiSquare;
  below.range = XLtA;
  below.parameters[0] = F(0.05L);
  below.a = F(1e-300L);
  EXPECT_EQ(EvaluateQuestion(below).message, BoundBelowSmallestRejection);

  Question zero;
  zero.distribution = InverseNormal;
  zero.range = XLeA;
  zero.parameters[0] = F(-0.0L);
  zero.parameters[1] = F(1);
  zero.a = F(0.5L);
  const Evaluation e = EvaluateQuestion(zero);
  ASSERT_EQ(e.outcome, O::Answered);
  EXPECT_FALSE(std::signbit(e.value));
}

// At the extremes of their parameters the new kinds answer with a
// probability, or a bound (or the rejection that says none is there), and
// leave errno alone.
TEST(NewKinds, ExtremesGiveProbabilitiesAndBounds) {
  constexpr long double Max = LDBL_MAX, Min = LDBL_TRUE_MIN;
  const long double positives[] = {Min, 1e-300L, 0.01L, 1, 3.5L, 1e8L, 1e300L, Max};
  const long double bounds[] = {-Max, -1e300L, -1, 0, Min, 0.5L, 1, 2.5L, 1e8L, 1e300L, Max};
  errno = 0;
  for (const DistributionRow& row : DistributionRows()) {
    if (row.number <= InverseFisherF || row.discrete) continue;
    for (const long double first : positives)
      for (const long double second : positives) {
        // A location (or the uniform's lower end) may be any number; the
        // uniform's upper end lies above its lower one.
        const long double p0 = row.parameters[0].rule == ParameterRule::Finite ? -first : first;
        const long double p1 = row.checkTogether ? p0 + second : second;
        if (row.checkTogether && !(p1 > p0 && std::isfinite(p1))) continue;  // no distribution
        for (int range = 0; range < RangeTypeCount; ++range) {
          for (const long double a : bounds) {
            Question q = Ask(row.name, range, {F(p0), F(p1)}, F(a), F(a + 1));
            const Evaluation e = EvaluateQuestion(q);
            ASSERT_EQ(e.outcome, O::Answered) << row.name << " " << Show(p0) << " " << Show(p1) << " A " << Show(a)
                                              << ": " << e.message;
            ASSERT_TRUE(e.value >= 0 && e.value <= 1) << row.name << " " << Show(p0) << " " << Show(p1) << " range "
                                                      << range << " A " << Show(a) << ": " << Show(e.value);
          }
          if (range == XEqA) continue;
          for (const long double p : {Min, 1e-300L, 0.5L, 1 - 1e-19L}) {
            const Question q = Bound(row.name, range, {F(p0), F(p1)}, p, F(p0));
            const Evaluation e = EvaluateQuestion(q);
            if (e.outcome == O::Answered) {
              ASSERT_TRUE(std::isfinite(e.value)) << row.name << " range " << range << " p " << Show(p);
            } else {
              ASSERT_TRUE(e.message == NoBoundRejection || e.message == BoundOutOfRangeRejection ||
                          e.message == BoundBelowSmallestRejection || e.message == NotFiniteRejection)
                  << row.name << " " << Show(p0) << " " << Show(p1) << " range " << range << " p " << Show(p) << ": "
                  << e.message;
            }
          }
        }
      }
  }
  EXPECT_EQ(errno, 0);
}
