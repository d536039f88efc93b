// The graph model against the engine: what it shades is what the answer
// measures, for every distribution and range type, far out in the tails and
// at the sizes the engine allows; the x-range, the curve, the bars, the labels
// and the ticks.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "controls/KyvoConvert.h"
#include "engine/Kinds.h"
#include "plot/GraphModel.h"
#include "plot/GraphTicks.h"
#include "tests/support/QuestionFixture.h"

namespace {

struct Case {
  std::string name;
  Question question;
  // The drawing cuts a heavy tail or a pole, so much of the shaded
  // probability may lie beyond what it draws.
  bool cut = false;
};

using namespace question_fixture;

GraphModel ModelOf(const Question& q, int decimals = 7) { return MakeGraphModel({q, EvaluateQuestion(q), decimals}); }

double PolygonArea(const QPolygonF& polygon) {
  double twice = 0;
  for (qsizetype i = 0; i < polygon.size(); ++i) {
    const QPointF& p = polygon[i];
    const QPointF& n = polygon[(i + 1) % polygon.size()];
    twice += p.x() * n.y() - n.x() * p.y();
  }
  return std::abs(twice) / 2;
}

// The probability the model shows shaded: its polygons' areas under the
// plot's top edge and its shaded bars, plus what it says is shaded beyond
// its stretches.
double ShadedProbability(const GraphModel& m) {
  double sum = m.shadedBeyond;
  for (const GraphPanel& p : m.panels) {
    const QPolygonF plot(QRectF(QPointF(p.from, 0), QPointF(p.to, m.top * GraphModel::Headroom)));
    for (const QPolygonF& region : p.shaded) sum += PolygonArea(region.intersected(plot));
    for (const GraphBar& bar : p.bars)
      if (bar.shaded) sum += bar.mass;
  }
  return sum;
}

// Every range type of a question, A and B as given.
void AllRanges(std::vector<Case>& cases, const std::string& name, Question q, bool cut = false) {
  for (int range = 0; range < RangeTypeCount; ++range) {
    q.range = range;
    cases.push_back({name + " range " + std::to_string(range), q, cut});
  }
}

// An inverse kind over every range type that has a bound: the one-bound
// ranges, and each two-bound range with A fixed and with B fixed. The
// between ranges ask for 0.3, the outside ones for 0.4.
void InverseRanges(std::vector<Case>& cases, const std::string& name, Question q, long double fixedA,
                   long double fixedB, bool cut = false) {
  for (int range = XLtA; range <= XLeAOrXGeB; ++range) {
    q.range = range;
    if (!UsesBoundB(range)) {
      q.a = F(0.3L);
      cases.push_back({name + " range " + std::to_string(range), q, cut});
      continue;
    }
    q.a = F(IsBetweenRange(range) ? 0.3L : 0.4L);
    q.fixType = FixA, q.b = F(fixedA);
    cases.push_back({name + " fix A range " + std::to_string(range), q, cut});
    q.fixType = FixB, q.b = F(fixedB);
    cases.push_back({name + " fix B range " + std::to_string(range), q, cut});
  }
}

std::vector<Case> AnsweredCases() {
  std::vector<Case> c;
  AllRanges(c, "normal", Make(Normal, 0, F(10), F(2), F(8), F(13)));
  AllRanges(c, "normal B below A", Make(Normal, 0, F(0), F(1), F(1), F(-1)));
  AllRanges(c, "normal sd 1e-5", Make(Normal, 0, F(5), F(1e-5L), F(5 - 1e-5L), F(5 + 2e-5L)));
  AllRanges(c, "normal bound at 40 sd", Make(Normal, 0, F(0), F(1), F(0), F(40)));
  AllRanges(c, "normal both bounds far", Make(Normal, 0, F(0), F(1), F(-40), F(38)));
  c.push_back({"normal lower tail at -38", Make(Normal, XLtA, F(0), F(1), F(-38))});
  c.push_back({"normal bound at 1e6 sd", Make(Normal, XGtA, F(0), F(1), F(1e6L))});
  c.push_back({"normal bound just past the range", Make(Normal, XLeA, F(0), F(1), F(6))});
  AllRanges(c, "binomial 20", Make(Binomial, 0, F(0.5L), I(20), I(7), I(12)));
  AllRanges(c, "binomial B below A", Make(Binomial, 0, F(0.3L), I(10), I(5), I(3)));
  AllRanges(c, "binomial n 1e6", Make(Binomial, 0, F(0.5L), I(1000000), I(499000), I(500500)));
  c.push_back({"binomial n 1e6 far tail", Make(Binomial, XLeA, F(0.5L), I(1000000), I(490000))});
  c.push_back({"binomial p 0", Make(Binomial, XLeA, F(0), I(10), I(0))});
  c.push_back({"binomial p 1", Make(Binomial, XGeA, F(1), I(10), I(10))});
  c.push_back({"binomial n 0", Make(Binomial, XEqA, F(0.4L), I(0), I(0))});
  c.push_back({"binomial A beyond n", Make(Binomial, XLtA, F(0.4L), I(10), I(50))});
  AllRanges(c, "poisson 4", Make(Poisson, 0, F(4), {}, I(3), I(6)));
  AllRanges(c, "poisson 1000", Make(Poisson, 0, F(1000), {}, I(980), I(1030)));
  AllRanges(c, "poisson 1e6", Make(Poisson, 0, F(1e6L), {}, I(999000), I(1002000)));
  c.push_back({"poisson far tail", Make(Poisson, XGeA, F(10), {}, I(100))});
  c.push_back({"poisson bound far beyond", Make(Poisson, ALeXLeB, F(1000), {}, I(2000), I(1000000000))});
  c.push_back({"poisson 0", Make(Poisson, XEqA, F(0), {}, I(0))});
  AllRanges(c, "exponential", Make(Exponential, 0, F(2), {}, F(1), F(3)));
  AllRanges(c, "exponential A below 0", Make(Exponential, 0, F(2), {}, F(-1), F(0.5L)));
  c.push_back({"exponential far tail", Make(Exponential, XGtA, F(1), {}, F(300))});
  AllRanges(c, "student t 1", Make(StudentT, 0, I(1), {}, F(-2), F(1)));
  AllRanges(c, "student t 5", Make(StudentT, 0, I(5), {}, F(-1), F(2.5L)));
  c.push_back({"student t 1 far", Make(StudentT, XGtA, I(1), {}, F(1000))});
  c.push_back({"student t 30", Make(StudentT, ALtXLeB, I(30), {}, F(-2), F(0.5L))});
  for (int range = XLtA; range <= XGeA; ++range)
    c.push_back({"inverse normal range " + std::to_string(range), Make(InverseNormal, range, F(100), F(15), F(0.3L))});
  for (int range = ALtXLtB; range <= XLeAOrXGeB; ++range) {
    const bool between = IsBetweenRange(range);
    const long double p = between ? 0.3L : 0.4L;
    c.push_back({"inverse normal fix A range " + std::to_string(range),
                 Make(InverseNormal, range, F(0), F(1), F(p), F(-1), FixA)});
    c.push_back({"inverse normal fix B range " + std::to_string(range),
                 Make(InverseNormal, range, F(0), F(1), F(p), F(1.5L), FixB)});
  }
  c.push_back({"inverse normal far bound", Make(InverseNormal, XGtA, F(0), F(1), F(1e-300L))});

  // Chi-square and F: skewed, with a pole at 0 for fewer than 2 (numerator)
  // degrees of freedom; fractional, tiny and huge degrees of freedom.
  AllRanges(c, "chi-square 5", Make(ChiSquare, 0, F(5), {}, F(2), F(9)));
  AllRanges(c, "chi-square 1", Make(ChiSquare, 0, F(1), {}, F(0.5L), F(3)), true);
  AllRanges(c, "chi-square A below 0", Make(ChiSquare, 0, F(3), {}, F(-1), F(2.5L)));
  c.push_back({"chi-square far tail", Make(ChiSquare, XGtA, F(5), {}, F(200))});
  c.push_back({"chi-square 0.3", Make(ChiSquare, XGtA, F(0.3L), {}, F(1)), true});
  c.push_back({"chi-square 0.01", Make(ChiSquare, XLeA, F(0.01L), {}, F(1e-10L)), true});
  c.push_back({"chi-square 9.63", Make(ChiSquare, ALtXLeB, F(9.63L), {}, F(5), F(12))});
  AllRanges(c, "chi-square 1e8", Make(ChiSquare, 0, F(1e8L), {}, F(1e8L - 1e4L), F(1e8L + 2e4L)));
  c.push_back({"chi-square 1e9 far", Make(ChiSquare, XGeA, F(1e9L), {}, F(1.001e9L))});
  AllRanges(c, "F 2 18", Make(FisherF, 0, F(2), F(18), F(0.5L), F(4.12L)), true);
  AllRanges(c, "F 1 10", Make(FisherF, 0, F(1), F(10), F(0.2L), F(3)), true);
  AllRanges(c, "F 0.5 3.5", Make(FisherF, 0, F(0.5L), F(3.5L), F(0.1L), F(2)), true);
  c.push_back({"F far tail", Make(FisherF, XGtA, F(5), F(20), F(1000))});
  c.push_back({"F 1e6 1e6", Make(FisherF, ALeXLtB, F(1e6L), F(1e6L), F(0.998L), F(1.003L))});
  c.push_back({"student t 2.5", Make(StudentT, ALtXLtB, F(2.5L), {}, F(-1), F(3))});
  c.push_back({"student t 0.5", Make(StudentT, XGtA, F(0.5L), {}, F(2)), true});
  c.push_back({"student t 1e9", Make(StudentT, XLeAOrXGeB, F(1e9L), {}, F(-2), F(1))});

  // The inverse t, chi-square and F, as the inverse normal.
  InverseRanges(c, "inverse t 9.63", Make(InverseStudentT, 0, F(9.63L), {}, {}), -1, 1.5L);
  InverseRanges(c, "inverse chi-square 5", Make(InverseChiSquare, 0, F(5), {}, {}), 2, 6);
  InverseRanges(c, "inverse F 3 12.5", Make(InverseFisherF, 0, F(3), F(12.5L), {}), 0.5L, 2.5L, true);
  c.push_back({"inverse t 0.7", Make(InverseStudentT, XGtA, F(0.7L), {}, F(0.01L)), true});
  c.push_back({"inverse chi-square far bound", Make(InverseChiSquare, XGtA, F(3), {}, F(1e-300L))});
  c.push_back({"inverse chi-square 1e8", Make(InverseChiSquare, XLeA, F(1e8L), {}, F(1e-6L))});
  c.push_back({"inverse F 1 pole", Make(InverseFisherF, XLeA, F(1), F(10), F(0.01L)), true});
  c.push_back({"inverse F far bound", Make(InverseFisherF, XGeA, F(4), F(30), F(1e-100L))});
  return c;
}

TEST(GraphModel, ShadesWhatTheAnswerMeasures) {
  for (const Case& c : AnsweredCases()) {
    SCOPED_TRACE(c.name);
    const Evaluation e = EvaluateQuestion(c.question);
    ASSERT_EQ(e.outcome, Evaluation::Outcome::Answered) << e.message;
    const GraphModel m = MakeGraphModel({c.question, e, 7});
    ASSERT_TRUE(m.drawable) << m.reason.toStdString();
    const bool inverse = IsInverseKind(c.question.distribution);
    const double answer = static_cast<double>(inverse ? c.question.a.asFloat : e.value);
    EXPECT_NEAR(ShadedProbability(m), answer, m.discrete ? 1e-9 : 1e-3) << "beyond: " << m.shadedBeyond;
    // What lies beyond stays small where the bounds are on the axis.
    if (m.panels.size() == 1 && !c.cut && !c.name.starts_with("student t 1")) {
      EXPECT_LT(m.shadedBeyond, 2e-4);
    }
  }
}

// Chi-square with one degree of freedom in closed form: a density with a pole
// at 0, as a descriptor for a kind the table does not have.
class ChiSquareOne final : public GraphDistribution {
 public:
  bool Discrete() const override { return false; }
  double SupportLow() const override { return 0; }
  double SupportHigh() const override { return HUGE_VAL; }
  double Density(double x) const override {
    if (x < 0) return 0;
    return x == 0 ? HUGE_VAL : std::exp(-x / 2) / std::sqrt(2 * std::acos(-1.0) * x);
  }
  double Below(double x) const override { return x <= 0 ? 0 : std::erf(std::sqrt(x / 2)); }
  double Above(double x) const override { return x <= 0 ? 1 : std::erfc(std::sqrt(x / 2)); }
  double LowerQuantile(double p) const override { return Solve([&](double x) { return Below(x) < p; }); }
  double UpperQuantile(double p) const override { return Solve([&](double x) { return Above(x) > p; }); }
  std::optional<double> Mean() const override { return 1; }

 private:
  static double Solve(const std::function<bool(double)>& left) {
    double lo = 0, hi = 1000;
    for (int i = 0; i < 200; ++i) (left((lo + hi) / 2) ? lo : hi) = (lo + hi) / 2;
    return lo;
  }
};

TEST(GraphModel, APoleIsCutAndWhatIsCutCounted) {
  const ChiSquareOne chi;
  for (const auto& [range, a, b] : {std::tuple{XLeA, 0.5, 0.0}, std::tuple{XGtA, 0.5, 0.0}, std::tuple{XLtA, 5.0, 0.0},
                                    std::tuple{ALtXLtB, 0.001, 2.0}, std::tuple{XLtAOrXGtB, 0.01, 3.0}}) {
    SCOPED_TRACE(range);
    const Question q = Make(Exponential, range, F(1), {}, F(a), F(b));
    double answer = 0;
    if (range == XLeA || range == XLtA) answer = chi.Below(a);
    if (range == XGtA) answer = chi.Above(a);
    if (range == ALtXLtB) answer = chi.Below(b) - chi.Below(a);
    if (range == XLtAOrXGtB) answer = chi.Below(a) + chi.Above(b);
    Evaluation e;
    e.outcome = Evaluation::Outcome::Answered;
    e.value = answer;
    const GraphModel m =
        MakeGraphModel({q, e, 7}, GraphKind{std::make_unique<ChiSquareOne>(), false, QStringLiteral("chi"), QString()});
    ASSERT_TRUE(m.drawable) << m.reason.toStdString();
    EXPECT_NEAR(ShadedProbability(m), answer, 1e-3);
    // The plot keeps the curve's height: its top is the density a little way
    // from the pole, within the first few hundredths of the axis, and the
    // curve rises out of the plot there, without a step up at the pole.
    const double width = m.panels[0].to - m.panels[0].from;
    EXPECT_GT(m.top, chi.Density(0.03 * width));
    EXPECT_LT(m.top, chi.Density(0.01 * width));
    ASSERT_FALSE(m.panels[0].curve.empty());
    EXPECT_GT(m.panels[0].curve.front().y(), m.top * GraphModel::Headroom);
    ASSERT_EQ(m.poles.size(), 1u);
    EXPECT_EQ(m.poles[0].x, 0);
  }
}

TEST(GraphModel, DiscreteShadingKeepsStrictAndNonStrictApart) {
  // Binomial n = 6: the whole numbers shaded for A = 2, B = 4.
  const std::vector<std::set<int>> expected = {
      {2}, {0, 1}, {0, 1, 2}, {3, 4, 5, 6}, {2, 3, 4, 5, 6}, {3}, {3, 4}, {2, 3}, {2, 3, 4},
      {0, 1, 5, 6}, {0, 1, 4, 5, 6}, {0, 1, 2, 5, 6}, {0, 1, 2, 4, 5, 6},
  };
  for (int range = 0; range < RangeTypeCount; ++range) {
    const GraphModel m = ModelOf(Make(Binomial, range, F(0.5L), I(6), I(2), I(4)));
    ASSERT_EQ(m.panels.size(), 1u);
    std::set<int> shaded;
    for (const GraphBar& bar : m.panels[0].bars)
      if (bar.shaded) shaded.insert(static_cast<int>(bar.k));
    EXPECT_EQ(shaded, expected[static_cast<std::size_t>(range)]) << "range " << range;
  }
}

TEST(GraphModel, XRangeHoldsAllButTheTailsAndShowsTheBounds) {
  // The standard normal: all but 1e-4 between the ends, and not much more.
  GraphModel m = ModelOf(Make(Normal, XLeA, F(0), F(1), F(0.5L)));
  ASSERT_EQ(m.panels.size(), 1u);
  EXPECT_NEAR(m.panels[0].from, -3.8906, 0.01);
  EXPECT_NEAR(m.panels[0].to, 3.8906, 0.01);
  EXPECT_FALSE(m.discrete);
  EXPECT_TRUE(m.panels[0].bars.empty());

  // A bound a little outside widens the axis, with room beyond it.
  m = ModelOf(Make(Normal, XLeA, F(0), F(1), F(6)));
  ASSERT_EQ(m.panels.size(), 1u);
  EXPECT_GT(m.panels[0].to, 6.2);
  EXPECT_LT(m.panels[0].to, 7);

  // Bounds far out get stretches of their own, one each side.
  m = ModelOf(Make(Normal, XLtAOrXGtB, F(0), F(1), F(-40), F(40)));
  ASSERT_EQ(m.panels.size(), 3u);
  EXPECT_NEAR(m.panels[1].from, -3.8906, 0.01);
  EXPECT_LT(m.panels[0].from, -40);
  EXPECT_GT(m.panels[0].to, -40);
  EXPECT_LT(m.panels[0].to, m.panels[1].from);
  EXPECT_LT(m.panels[2].from, 40);
  EXPECT_GT(m.panels[2].to, 40);
  EXPECT_DOUBLE_EQ(m.panels[0].share + m.panels[1].share + m.panels[2].share, 1);
  EXPECT_GT(m.panels[1].share, 0.5);
  ASSERT_EQ(m.markers.size(), 3u);
  EXPECT_EQ(m.markers[0].panel, 0);
  EXPECT_EQ(m.markers[1].panel, 2);
  EXPECT_EQ(m.markers[2].panel, 1);  // the mean
  EXPECT_NE(m.description.indexOf(QStringLiteral("axis broken")), -1);

  // A heavy tail is drawn over its central 98 %; its shaded probability past
  // the cut is counted, and the shading says it goes on.
  m = ModelOf(Make(StudentT, XGtA, I(1), {}, F(1)));
  ASSERT_EQ(m.panels.size(), 1u);
  EXPECT_NEAR(m.panels[0].to, 31.82, 0.01);
  EXPECT_NEAR(m.shadedBeyond, 0.01, 1e-6);
  EXPECT_TRUE(m.shadedPastRight);
  EXPECT_FALSE(m.shadedPastLeft);

  // Discrete: whole numbers from the lower to the upper 1e-4 quantile, the
  // support's ends taken in when close.
  m = ModelOf(Make(Poisson, XEqA, F(1000), {}, I(1000)));
  ASSERT_EQ(m.panels.size(), 1u);
  const auto& bars = m.panels[0].bars;
  ASSERT_FALSE(bars.empty());
  EXPECT_NEAR(bars.front().k, 883, 3);
  EXPECT_NEAR(bars.back().k, 1119, 3);
  m = ModelOf(Make(Binomial, XLeA, F(0.5L), I(20), I(7)));
  EXPECT_EQ(m.panels[0].bars.front().k, 0);
  EXPECT_EQ(m.panels[0].bars.back().k, 20);
  EXPECT_FALSE(m.shadedPastLeft);

  // The exponential starts where its support does.
  m = ModelOf(Make(Exponential, XGtA, F(2), {}, F(1)));
  EXPECT_EQ(m.panels[0].from, 0);
}

// Whatever the axis leaves out beyond 1e-4 is said at its end or its break:
// the probability there, or the shaded probability where the range is cut.
// Heavy tails, poles and a bound beyond a break.
TEST(GraphModel, NothingHiddenWithoutAWord) {
  const struct {
    const char* name;
    Question question;
  } cases[] = {
      {"t 0.5", Make(StudentT, XLeA, F(0.5L), {}, F(1))},
      {"t 1", Make(StudentT, ALtXLtB, I(1), {}, F(-2), F(3))},
      {"chi-square 0.3", Make(ChiSquare, XLeA, F(0.3L), {}, F(1))},
      {"chi-square 0.3 far bound", Make(ChiSquare, XGtA, F(0.3L), {}, F(5))},
      {"F(5, 4)", Make(FisherF, XGtA, F(5), F(4), F(2))},
      {"normal far bound", Make(Normal, XGtA, F(0), F(1), F(40))},
      {"Poisson tail", Make(Poisson, XGeA, F(4), {}, I(30))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GraphModel m = ModelOf(c.question);
    ASSERT_TRUE(m.drawable) << m.reason.toStdString();
    QString reason;
    const std::optional<GraphKind> kind = DescribeGraph(c.question, 7, reason);
    ASSERT_TRUE(kind);
    const GraphDistribution& d = *kind->distribution;
    const int gaps = static_cast<int>(m.panels.size());
    const double step = m.discrete ? 1 : 0;
    // What each end and break leaves out, against what its note says.
    for (int g = 0; g <= gaps; ++g) {
      const double lo = g == 0 ? -HUGE_VAL : m.panels[static_cast<std::size_t>(g - 1)].to + step / 2;
      const double hi = g == gaps ? HUGE_VAL : m.panels[static_cast<std::size_t>(g)].from - step / 2;
      const double hidden = g == 0 ? d.Below(hi) : g == gaps ? d.Above(lo - step) : d.Between(lo, hi);
      const auto note = std::find_if(m.notes.begin(), m.notes.end(), [g](const GraphGapNote& n) { return n.gap == g; });
      if (hidden <= GraphModel::MostHidden) {
        EXPECT_EQ(note, m.notes.end()) << "gap " << g;
        continue;
      }
      ASSERT_NE(note, m.notes.end()) << "gap " << g << " hides " << hidden;
      if (!note->shaded) EXPECT_NEAR(note->probability, hidden, 1e-3) << "gap " << g;
      EXPECT_LE(note->probability, hidden + 1e-12);
      EXPECT_TRUE(note->text.endsWith(g == 0 || g == gaps ? QStringLiteral(" beyond") : QStringLiteral(" hidden")))
          << note->text.toStdString();
    }
    // The shaded notes hold what the drawing does not show of the answer.
    double shadedNoted = 0;
    for (const GraphGapNote& n : m.notes)
      if (n.shaded) shadedNoted += n.probability;
    // (Next to a pole the shading also leaves the plot's top, under its arrow.)
    if (m.poles.empty()) EXPECT_NEAR(shadedNoted, m.shadedBeyond, 1e-3);
  }
  // Three significant digits.
  const GraphModel t = ModelOf(Make(StudentT, XLeA, I(1), {}, F(0)));
  ASSERT_FALSE(t.notes.empty());
  EXPECT_EQ(t.notes.back().text, QStringLiteral("0.0100 beyond"));
}

TEST(GraphModel, CurveIsSmoothAtFourThousandPixels) {
  // Each density in closed form, to hold the polyline against.
  const double pi = std::acos(-1.0);
  const auto normal = [pi](double mean, double sd) {
    return [=](double x) { return std::exp(-0.5 * (x - mean) * (x - mean) / (sd * sd)) / (sd * std::sqrt(2 * pi)); };
  };
  const struct {
    const char* name;
    Question question;
    std::function<double(double)> density;
  } cases[] = {
      {"standard normal", Make(Normal, XLeA, F(0), F(1), F(1)), normal(0, 1)},
      {"sd 1e-5", Make(Normal, XLeA, F(3), F(1e-5L), F(3)), normal(3, 1e-5)},
      {"bound at 40 sd", Make(Normal, XGtA, F(0), F(1), F(40)), normal(0, 1)},
      {"Cauchy", Make(StudentT, XLeA, I(1), {}, F(0)), [pi](double x) { return 1 / (pi * (1 + x * x)); }},
      {"exponential", Make(Exponential, XGtA, F(0.5L), {}, F(1)),
       [](double x) { return x < 0 ? 0 : 2 * std::exp(-2 * x); }},
      {"chi-square 5", Make(ChiSquare, XGeA, F(5), {}, F(10.4L)),
       [pi](double x) { return x <= 0 ? 0 : std::pow(x, 1.5) * std::exp(-x / 2) / (std::pow(2, 2.5) * 0.75 * std::sqrt(pi)); }},
      {"F 2 18", Make(InverseFisherF, XGeA, F(2), F(18), F(0.05L)),
       [](double x) { return x < 0 ? 0 : std::pow(1 + x / 9, -10); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GraphModel m = ModelOf(c.question);
    ASSERT_TRUE(m.drawable);
    // Half a pixel of a plot 4000 pixels wide and 2500 high.
    const double tolerance = m.top / 2500 / 2;
    for (const GraphPanel& p : m.panels) {
      const double pixel = (p.to - p.from) / (4000 * p.share);
      ASSERT_GE(p.curve.size(), 2u);
      EXPECT_EQ(p.curve.front().x(), p.from);
      EXPECT_EQ(p.curve.back().x(), p.to);
      EXPECT_LT(p.curve.size(), 10000u);
      for (std::size_t i = 0; i + 1 < p.curve.size(); ++i) {
        const QPointF a = p.curve[i], b = p.curve[i + 1];
        ASSERT_LE(a.x(), b.x());
        if (b.x() - a.x() <= pixel) continue;  // a step, or finer than a pixel
        for (const double t : {0.25, 0.5, 0.75}) {
          const double x = a.x() + (b.x() - a.x()) * t;
          ASSERT_NEAR(a.y() + (b.y() - a.y()) * t, c.density(x), tolerance) << "at x = " << x;
        }
      }
    }
  }
}

TEST(GraphModel, ManyBarsBecomeAnOutline) {
  // 21 bars stand alone; some 3700 of n = 10^6 are an outline, shaded in
  // the strips the range takes.
  GraphModel m = ModelOf(Make(Binomial, ALeXLeB, F(0.5L), I(20), I(5), I(8)));
  EXPECT_EQ(m.panels[0].bars.size(), 21u);
  EXPECT_TRUE(m.panels[0].outline.empty());
  m = ModelOf(Make(Binomial, XLtAOrXGtB, F(0.5L), I(1000000), I(499500), I(500200)));
  ASSERT_EQ(m.panels.size(), 1u);
  EXPECT_TRUE(m.panels[0].bars.empty());
  EXPECT_GT(m.panels[0].outline.size(), 2u * GraphModel::MaxSingleBars);
  ASSERT_EQ(m.panels[0].shaded.size(), 2u);
  // The left part ends at the bar before A, the right starts at the bar
  // after B.
  EXPECT_DOUBLE_EQ(m.panels[0].shaded[0].last().x(), 499499.5);
  EXPECT_DOUBLE_EQ(m.panels[0].shaded[1].first().x(), 500200.5);
}

TEST(GraphModel, ContinuousOutsideRangeShadesBothParts) {
  const GraphModel m = ModelOf(Make(Normal, XLtAOrXGeB, F(0), F(1), F(-1), F(2)));
  ASSERT_EQ(m.panels[0].shaded.size(), 2u);
  EXPECT_DOUBLE_EQ(m.panels[0].shaded[0].last().x(), -1);
  EXPECT_DOUBLE_EQ(m.panels[0].shaded[1].first().x(), 2);
  EXPECT_TRUE(m.shadedPastLeft);
  EXPECT_TRUE(m.shadedPastRight);
  // P(X = A) of a density shades nothing: the answer is 0.
  EXPECT_TRUE(ModelOf(Make(Normal, XEqA, F(0), F(1), F(1))).panels[0].shaded.empty());
}

TEST(GraphModel, LabelsAnswerAndSentence) {
  GraphModel m = ModelOf(Make(Normal, ALtXLeB, F(0), F(1), F(-1), F(1)));
  EXPECT_EQ(m.answer, QStringList{QStringLiteral("P(A < X \u2264 B) = 0.6826895")});
  ASSERT_EQ(m.markers.size(), 3u);
  EXPECT_EQ(m.markers[0].label, QStringLiteral("A = -1.0000000"));
  EXPECT_EQ(m.markers[1].label, QStringLiteral("B = 1.0000000"));
  EXPECT_EQ(m.markers[2].label, QStringLiteral("\u03bc = 0"));  // a whole mean reads whole
  EXPECT_EQ(m.markers[2].kind, GraphMarker::Mean);
  EXPECT_EQ(m.description,
            QStringLiteral("The normal distribution with \u03bc = 0.0000000 and \u03c3 = 1.0000000, shaded where "
                           "P(A < X \u2264 B) with A = -1.0000000 and B = 1.0000000, a probability of 0.6826895."));

  // Discrete bounds are whole numbers; the decimals follow the answer's.
  m = ModelOf(Make(Binomial, XLeA, F(0.5L), I(20), I(7)), 4);
  EXPECT_EQ(m.answer, QStringList{QStringLiteral("P(X \u2264 A) = 0.1316")});
  EXPECT_EQ(m.markers[0].label, QStringLiteral("A = 7"));
  EXPECT_EQ(m.markers[1].label, QStringLiteral("\u03bc = 10"));
  EXPECT_NE(m.description.indexOf(QStringLiteral("binomial distribution with p = 0.5000 and n = 20, its bars")), -1);

  // The inverse normal: the bound it found, and the probability given.
  m = ModelOf(Make(InverseNormal, ALtXLtB, F(0), F(1), F(0.3L), F(-1), FixA));
  ASSERT_EQ(m.answer.size(), 2);
  EXPECT_TRUE(m.answer[0].startsWith(QStringLiteral("B = -0.10")));
  EXPECT_EQ(m.answer[1], QStringLiteral("for P(A < X < B) = 0.3000000"));
  EXPECT_EQ(m.markers[0].label, QStringLiteral("A = -1.0000000"));
  EXPECT_FALSE(m.markers[0].found);
  EXPECT_TRUE(m.markers[1].found);
  EXPECT_EQ(m.markers[1].label, m.answer[0]);
  m = ModelOf(Make(InverseNormal, XLeA, F(0), F(1), F(0.975L)));
  EXPECT_EQ(m.answer, (QStringList{QStringLiteral("A = 1.9599640"), QStringLiteral("for P(X \u2264 A) = 0.9750000")}));
  EXPECT_TRUE(m.markers[0].found);

  // Degrees of freedom: whole ones as whole numbers, others with the decimals.
  m = ModelOf(Make(FisherF, XGeA, F(2), F(18.5L), F(4.12L)), 3);
  EXPECT_TRUE(m.description.startsWith(
      QStringLiteral("The F distribution with \u03bd\u2081 = 2 and \u03bd\u2082 = 18.500, shaded where")));
  m = ModelOf(Make(InverseChiSquare, XGeA, F(5), {}, F(0.05L)));
  EXPECT_EQ(m.answer, (QStringList{QStringLiteral("A = 11.0704977"), QStringLiteral("for P(X \u2265 A) = 0.0500000")}));
  EXPECT_TRUE(m.markers[0].found);
  EXPECT_TRUE(m.description.startsWith(QStringLiteral("The chi-square distribution with \u03bd = 5, shaded where")));

  // Student t with one degree of freedom has no mean to mark.
  m = ModelOf(Make(StudentT, XLeA, I(1), {}, F(0)));
  for (const GraphMarker& marker : m.markers) EXPECT_NE(marker.kind, GraphMarker::Mean);

  // Every sentence is one sentence.
  for (const Case& c : AnsweredCases()) {
    const QString d = ModelOf(c.question).description;
    EXPECT_TRUE(d.endsWith(u'.')) << c.name;
    EXPECT_FALSE(d.chopped(1).contains(QRegularExpression(QStringLiteral("\\.(\\s|$)")))) << c.name << d.toStdString();
  }
}

// Tiny and huge numbers keep their digits (the display rule), whole
// quantities show none, and the shape of the distribution is given in
// numbers.
TEST(GraphModel, NumbersThatRead) {
  GraphModel m = ModelOf(Make(Exponential, ALtXLeB, F(1e-8L), {}, F(1e-9L), F(2e-8L)));
  EXPECT_EQ(m.markers[0].label, QStringLiteral("A = 1.0000000E-9"));
  EXPECT_EQ(m.markers[1].label, QStringLiteral("B = 2.0000000E-8"));
  EXPECT_EQ(m.markers[2].label, QStringLiteral("\u03bc = 1.0000000E-8"));
  m = ModelOf(Make(InverseNormal, XLeA, F(0), F(1e-9L), F(0.975L)));
  EXPECT_EQ(m.answer[0], QStringLiteral("A = 1.9599640E-9"));
  m = ModelOf(Make(Normal, XGtA, F(0), F(1), F(8)));
  EXPECT_EQ(m.answer, QStringList{QStringLiteral("P(X > A) = 6.2209606E-16")});
  m = ModelOf(Make(Normal, XLeA, F(300000), F(2), F(300001)));
  EXPECT_EQ(m.markers[1].label, QStringLiteral("\u03bc = 300000"));

  const struct {
    Question question;
    const char* shape;
  } shapes[] = {
      {Make(Binomial, XLeA, F(0.3L), I(20), I(7)), "\u03bc = 6, \u03c3 = 2.0493902"},
      {Make(Normal, XLeA, F(0), F(1), F(1)), "\u03bc = 0, \u03c3 = 1"},
      {Make(StudentT, XLeA, F(2), {}, F(1)), "\u03bc = 0; the variance does not exist"},
      {Make(StudentT, XLeA, I(1), {}, F(1)), "The mean and the variance do not exist"},
      {Make(FisherF, XLeA, F(3), F(2), F(1)), "The mean and the variance do not exist"},
      {Make(FisherF, XLeA, F(3), F(4), F(1)), "\u03bc = 2; the variance does not exist"},
  };
  for (const auto& c : shapes) EXPECT_EQ(ModelOf(c.question).shape, QString::fromUtf8(c.shape));
  // μ ± σ are marked where they stand on the axis.
  m = ModelOf(Make(Binomial, XLeA, F(0.3L), I(20), I(7)));
  ASSERT_EQ(m.sigmaMarks.size(), 2u);
  EXPECT_NEAR(m.sigmaMarks[0].second, 6 - std::sqrt(4.2), 1e-12);
  EXPECT_NEAR(m.sigmaMarks[1].second, 6 + std::sqrt(4.2), 1e-12);
  EXPECT_EQ(m.yTitle, QStringLiteral("Probability"));
  EXPECT_EQ(ModelOf(Make(Normal, XLeA, F(0), F(1), F(1))).yTitle, QStringLiteral("Density"));
}

// The reading under the pointer: the density and the lower tail at x, at the
// nearest whole k for a mass function.
TEST(GraphModel, ReadsTheCurveAtAPoint) {
  EXPECT_EQ(ReadingAt(ModelOf(Make(Normal, XLeA, F(0), F(1), F(1))), 1.5),
            QStringLiteral("x = 1.5000000\nf(x) = 0.1295176\nP(X \u2264 x) = 0.9331928"));
  EXPECT_EQ(ReadingAt(ModelOf(Make(Binomial, XLeA, F(0.5L), I(10), I(5)), 4), 2.7),
            QStringLiteral("k = 3\nP(X = 3) = 0.1172\nP(X \u2264 3) = 0.1719"));
  EXPECT_TRUE(ReadingAt(GraphModel{}, 1).isEmpty());
}

TEST(GraphModel, NumbersFollowTheRegionalDecimalSeparator) {
  const FormatSettings saved = CurrentFormatSettings();
  FormatSettings comma;
  comma.decimalSeparator = u',';
  comma.thousandSeparator = u'.';
  SetFormatSettings(comma);
  const GraphModel m = ModelOf(Make(Normal, XLeA, F(0), F(1), F(1.5L)), 2);
  EXPECT_EQ(m.answer, QStringList{QStringLiteral("P(X \u2264 A) = 0,93")});
  EXPECT_EQ(m.markers[0].label, QStringLiteral("A = 1,50"));
  const auto ticks = ChooseTicks(-1, 1, false, {200, 20, 20, 10}, [](const QString& s) { return 7.0 * s.size(); });
  ASSERT_FALSE(ticks.empty());
  EXPECT_TRUE(std::any_of(ticks.begin(), ticks.end(), [](const GraphTick& t) { return t.label == u"0,5"; }));
  SetFormatSettings(saved);
}

TEST(GraphModel, NoGraphWithoutAnAnswerOrADistribution) {
  const struct {
    const char* name;
    AnsweredQuestion answered;
    const char* reason;
  } cases[] = {
      {"no answer yet", {Make(Normal, XLeA, F(0), F(1), F(1)), Evaluation{}, 7}, "No answer yet"},
      {"rejected", {Make(Binomial, XLeA, F(2), I(3), I(1)), EvaluateQuestion(Make(Binomial, XLeA, F(2), I(3), I(1))), 7},
       "p must be in [0, 1]"},
  };
  for (const auto& c : cases) {
    const GraphModel m = MakeGraphModel(c.answered);
    EXPECT_FALSE(m.drawable) << c.name;
    EXPECT_EQ(m.reason, QString::fromUtf8(c.reason)) << c.name;
  }
  // The classic algorithms answer 0 where there is no distribution to draw.
  Question classic = Make(Normal, XLeA, F(0), F(0), F(1));
  classic.classic = true;
  const GraphModel m = ModelOf(classic);
  EXPECT_EQ(EvaluateQuestion(classic).outcome, Evaluation::Outcome::Answered);
  EXPECT_FALSE(m.drawable);
  EXPECT_EQ(m.reason, QString::fromUtf8(StdDevRejection));
  // Nor where the classic inverse normal answers 0 for no bound.
  Question inverse = Make(InverseNormal, XLeA, F(0), F(1), F(1.5L));
  inverse.classic = true;
  EXPECT_EQ(ModelOf(inverse).reason, QString::fromUtf8(ProbabilityRejection));
  inverse = Make(InverseNormal, ALtXLtB, F(0), F(1), F(0.6L), F(0), FixA);
  inverse.classic = true;
  ASSERT_EQ(EvaluateQuestion(inverse).outcome, Evaluation::Outcome::Answered);
  EXPECT_EQ(ModelOf(inverse).reason, QString::fromUtf8(NoBoundRejection));
  // Nor where the classic Student t answers 0.5 for no degrees of freedom.
  Question t = Make(StudentT, XLeA, I(0), {}, F(5));
  t.classic = true;
  ASSERT_EQ(EvaluateQuestion(t).outcome, Evaluation::Outcome::Answered);
  EXPECT_EQ(ModelOf(t).reason, QString::fromUtf8(DegreesOfFreedomRejection));
  // A spread too small to tell apart from its mean in double precision.
  EXPECT_FALSE(ModelOf(Make(Normal, XLeA, F(1e12L), F(1e-5L), F(1e12L))).drawable);
}

// --- Ticks ----------------------------------------------------------------------

double Digits(const QString& s) { return 7.0 * static_cast<double>(s.size()); }

TEST(GraphTicks, NiceStepsWhoseLabelsKeepApart) {
  const struct {
    double from, to, width;
    bool whole;
    double step;  // the step expected
  } cases[] = {
      {-3.89, 3.89, 760, false, 1},   {-3.89, 3.89, 200, false, 2},  {-0.5, 20.5, 760, true, 2},
      {-0.5, 20.5, 2000, true, 1},       {882.5, 1119.5, 760, true, 20}, {4.99996, 5.00004, 760, false, 1e-5},
      {-1e-3, 1e-3, 400, false, 5e-4}, {0, 3e6, 240, false, 1e6},     {-0.5, 4.5, 100, true, 2},
  };
  for (const auto& c : cases) {
    const TickRoom room{c.width, 0, 0, 30};
    const auto ticks = ChooseTicks(c.from, c.to, c.whole, room, Digits);
    SCOPED_TRACE(std::to_string(c.from) + " .. " + std::to_string(c.to) + " in " + std::to_string(c.width));
    ASSERT_GE(ticks.size(), 2u);
    const double step = ticks[1].x - ticks[0].x;
    EXPECT_NEAR(step, c.step, c.step * 1e-9);
    double previousRight = -1e300;
    for (const GraphTick& t : ticks) {
      EXPECT_GE(t.x, c.from);
      EXPECT_LE(t.x, c.to);
      EXPECT_NEAR(std::remainder(t.x, c.step), 0, std::abs(t.x) * 1e-12);
      const double centre = (t.x - c.from) / (c.to - c.from) * c.width, half = Digits(t.label) / 2;
      EXPECT_GE(centre - half, 0);
      EXPECT_LE(centre + half, c.width);
      EXPECT_GE(centre - half, previousRight + room.gap);
      previousRight = centre + half;
    }
  }
  // Labels have the decimals of the step and no "-0".
  const auto ticks = ChooseTicks(-0.3, 0.3, false, {300, 20, 20, 10}, Digits);
  QStringList labels;
  for (const GraphTick& t : ticks) labels << t.label;
  EXPECT_EQ(labels, (QStringList{"-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3"}));
  // A tick at an end whose label has no room there is left out.
  const auto inner = ChooseTicks(-0.3, 0.3, false, {300, 0, 0, 10}, Digits);
  ASSERT_EQ(inner.size(), 5u);
  EXPECT_EQ(inner.front().label, QStringLiteral("-0.2"));
  EXPECT_EQ(inner.back().label, QStringLiteral("0.2"));
  // No room for two labels: the one that fits; for none, nothing.
  EXPECT_EQ(ChooseTicks(38, 42, false, {30, 0, 0, 30}, Digits).size(), 1u);
  EXPECT_TRUE(ChooseTicks(1e6 - 2, 1e6 + 2, false, {30, 0, 0, 30}, Digits).empty());
}

}  // namespace

// Parameters at any size give a model (or the reason there is none) and
// never an exception or a wait: F and its inverse with degrees of freedom
// from 1e-3 to 1e20 (where a quantile's iteration used to throw), Poisson
// means up to 1e300 (where a discrete quantile used to loop), and every
// added kind at its extremes.
TEST(GraphModel, AnySizeOfParametersGivesAModelAtOnce) {
  std::mt19937_64 random(25);
  std::uniform_real_distribution<double> exponent(-3, 20);
  for (int i = 0; i < 250; ++i) {
    const long double nu1 = std::pow(10.0L, exponent(random)), nu2 = std::pow(10.0L, exponent(random));
    const int range = static_cast<int>(random() % RangeTypeCount);
    const Question f = Make(FisherF, range, F(nu1), F(nu2), F(1.5L), F(3));
    EXPECT_NO_THROW(ModelOf(f)) << "F " << static_cast<double>(nu1) << " " << static_cast<double>(nu2);
    const Question inverse = Make(InverseFisherF, XGtA, F(nu1), F(nu2), F(0.001L));
    EXPECT_NO_THROW(ModelOf(inverse));
  }
  for (const long double lambda : {1e15L, 1e16L, 5e16L, 5.6234132519034908039e79L, 1e100L, 1e220L, 1e300L}) {
    for (const int range : {XLeA, XGtA}) {
      const GraphModel m = ModelOf(Make(Poisson, range, F(lambda), F(0), I(range == XLeA ? 3 : 1)));
      EXPECT_TRUE(m.drawable || !m.reason.isEmpty()) << static_cast<double>(lambda);
      // Stretches in order, each of some width, whatever the magnitude.
      for (const GraphPanel& p : m.panels)
        EXPECT_LT(p.from, p.to) << static_cast<double>(lambda) << ": " << p.from << " to " << p.to;
    }
  }
  EXPECT_NO_THROW(ModelOf(Make(FisherF, XLeA, F(2.5e126L), F(1e17L), F(1e9L))));
  // A point mass where halves are no longer doubles, and one where they are.
  for (const long double n : {5623413251903490.0L, 1000.0L}) {
    const GraphModel m = ModelOf(Make(Binomial, XLeA, F(1), I(static_cast<std::int64_t>(n)), I(1)));
    EXPECT_TRUE(m.drawable || !m.reason.isEmpty());
    for (const GraphPanel& p : m.panels) EXPECT_LT(p.from, p.to) << static_cast<double>(n);
    if (n == 1000) EXPECT_TRUE(m.drawable) << m.reason.toStdString();
  }
}
