#include "plot/GraphModel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "controls/KyvoConvert.h"
#include "engine/DensityRange.h"
#include "plot/GraphDistribution.h"

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// The probability the x-range of a mass function may leave out in each tail
// (a density's: engine/DensityRange.h).
constexpr double LeftOut = 1e-4;
// Where the density has a pole at an end of its support, the curve is cut at
// its highest value beyond this part of the axis next to the pole.
constexpr double PoleRoom = 0.02;
// The curve is smooth to an eighth of a pixel at this width (and 5/8 of it
// high), which also keeps its area within 1e-3 of the probability.
constexpr double SmoothWidth = 4000;
constexpr double SmoothTolerance = 0.125 / (SmoothWidth * 5 / 8);
// A bound that would make the axis more than this many times as wide as the
// distribution's own x-range gets a stretch of its own; that stretch takes
// this part of the axis.
constexpr double MostWidening = 2;
constexpr double FarShare = 0.2;
// Stretches with more whole numbers than this draw sampled outlines.
constexpr std::int64_t MostOutlineBars = 20000;

struct Interval {
  double lo, hi;
};

// --- The shaded set ---------------------------------------------------------

// Where X is shaded for a continuous distribution: closed intervals (the
// ends of a density's range make no difference). P(X = A) shades nothing.
std::vector<Interval> ContinuousShading(int range, double a, double b) {
  if (UsesBoundB(range) && b < a) b = a;  // the engine takes a B below A as A
  switch (range) {
    case XLtA:
    case XLeA: return {{-Infinity, a}};
    case XGtA:
    case XGeA: return {{a, Infinity}};
    default: break;
  }
  if (IsBetweenRange(range)) return {{a, b}};
  if (IsOutsideRange(range)) return {{-Infinity, a}, {b, Infinity}};
  return {};
}

// The whole numbers shaded for a discrete distribution, as intervals of
// whole numbers; overlapping parts of an outside range are joined.
std::vector<Interval> DiscreteShading(int range, double a, double b) {
  std::vector<Interval> parts;
  const auto below = [&](bool strict) { parts.push_back({-Infinity, strict ? a - 1 : a}); };
  const auto above = [&](double bound, bool strict) { parts.push_back({strict ? bound + 1 : bound, Infinity}); };
  switch (range) {
    case XEqA: parts.push_back({a, a}); break;
    case XLtA: below(true); break;
    case XLeA: below(false); break;
    case XGtA: above(a, true); break;
    case XGeA: above(a, false); break;
    case ALtXLtB: parts.push_back({a + 1, b - 1}); break;
    case ALtXLeB: parts.push_back({a + 1, b}); break;
    case ALeXLtB: parts.push_back({a, b - 1}); break;
    case ALeXLeB: parts.push_back({a, b}); break;
    case XLtAOrXGtB: below(true), above(b, true); break;
    case XLtAOrXGeB: below(true), above(b, false); break;
    case XLeAOrXGtB: below(false), above(b, true); break;
    case XLeAOrXGeB: below(false), above(b, false); break;
    default: break;
  }
  std::erase_if(parts, [](const Interval& i) { return i.lo > i.hi; });
  if (parts.size() == 2 && parts[1].lo <= parts[0].hi + 1) parts = {{-Infinity, Infinity}};
  return parts;
}

// --- The x-range --------------------------------------------------------------

// A cluster of bounds beyond the distribution's own range, on one side.
struct FarBounds {
  double lo = Infinity, hi = -Infinity;
  bool Any() const { return lo <= hi; }
  void Add(double x) { lo = std::min(lo, x), hi = std::max(hi, x); }
};

struct XRange {
  Interval main;
  FarBounds left, right;
};

XRange ChooseXRange(const GraphDistribution& d, const std::vector<double>& bounds) {
  const bool discrete = d.Discrete();
  double lo, hi;
  if (discrete) {
    lo = d.LowerQuantile(LeftOut);
    hi = d.UpperQuantile(LeftOut);
    const double snap = std::max(2.0, 0.25 * (hi - lo));
    if (lo - d.SupportLow() <= snap) lo = d.SupportLow();
    if (d.SupportHigh() - hi <= snap) hi = d.SupportHigh();
    if (hi - lo < 4) {  // a point mass, or nearly: a few bars beside it, none below 0
      const double widen = std::ceil((4 - (hi - lo)) / 2);
      lo = std::max(lo - widen, std::min(lo, 0.0));
      hi = std::max(hi + widen, lo + 4);
      // Only values X can take (binomial n = 3 shows 0 to 3).
      lo = std::max(lo, d.SupportLow());
      hi = std::min(hi, d.SupportHigh());
    }
  } else {
    DensityRange(d, lo, hi);
  }

  // (A point mass is given the room of a few bars.)
  const double core = discrete ? std::max(hi - lo, 4.0) : hi - lo;
  const double margin = discrete ? std::max(1.0, std::ceil(0.05 * core)) : 0.05 * core;
  XRange range;
  for (const double b : bounds) {
    // The room beside a bound inside a density's support stays inside it.
    const bool inside = !discrete && b >= d.SupportLow() && b <= d.SupportHigh();
    const double left = inside ? std::max(b - margin, d.SupportLow()) : b - margin;
    const double right = inside ? std::min(b + margin, d.SupportHigh()) : b + margin;
    if (left < lo) {
      if (hi - left <= MostWidening * core) lo = left;
      else range.left.Add(b);
    }
    if (right > hi) {
      if (right - lo <= MostWidening * core) hi = right;
      else range.right.Add(b);
    }
  }
  range.main = {lo, hi};
  return range;
}

// The stretch of a cluster of far bounds, at the main stretch's scale when
// the cluster is narrow, and never reaching the main stretch.
Interval FarStretch(const FarBounds& far, const Interval& main, double mainShare, bool discrete, bool leftSide) {
  const double mainWidth = main.hi - main.lo;
  const double centre = (far.lo + far.hi) / 2;
  double half = std::max(0.625 * (far.hi - far.lo), 0.5 * mainWidth * FarShare / mainShare);
  half = std::max(half, 1e-6 * std::abs(centre));  // some room at any magnitude
  if (discrete) half = std::max(half, 3.0);
  Interval s{centre - half, centre + half};
  const double keepOff = 0.1 * mainWidth;
  if (leftSide) s.hi = std::min(s.hi, main.lo - keepOff);
  else s.lo = std::max(s.lo, main.hi + keepOff);
  return s;
}

// --- Curves -------------------------------------------------------------------

// Samples the density, cut at cap, over [from, to] into a polyline: straight
// where it is straight to the tolerance, halved where it bends, down to
// minStep (a pixel), and further where it bends sharply within a pixel (where
// a pole is cut), so that its area stays the probability. The breaks (bounds,
// ends of the support) are points of the curve; where the support begins or
// ends the curve steps between 0 and the density.
class CurveSampler {
 public:
  CurveSampler(const GraphDistribution& d, double cap, double tolerance, double minStep)
      : d_(d), cap_(cap), tolerance_(tolerance), minStep_(minStep) {}

  std::vector<QPointF> Sample(double from, double to, std::vector<double> breaks) {
    breaks.push_back(from);
    breaks.push_back(to);
    for (const double edge : {d_.SupportLow(), d_.SupportHigh()})
      if (edge > from && edge < to) breaks.push_back(edge);
    std::erase_if(breaks, [&](double x) { return !(x >= from && x <= to); });
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());

    points_.clear();
    const double lowEdge = d_.SupportLow(), highEdge = d_.SupportHigh();
    const int grid = 64;
    for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
      const double s = breaks[i], e = breaks[i + 1];
      if (e <= lowEdge || s >= highEdge) {  // outside the support
        Add(s, 0), Add(e, 0);
        continue;
      }
      const int n = std::max(4, static_cast<int>(std::ceil(grid * (e - s) / (to - from))));
      double x0 = s, f0 = Density(s);
      // The step up where the support begins; a pole rises out of the plot
      // instead.
      if (s == lowEdge && std::isfinite(d_.Density(s))) Add(s, 0);
      Add(x0, f0);
      for (int k = 1; k <= n; ++k) {
        const double x1 = k == n ? e : s + (e - s) * k / n;
        const double f1 = Density(x1);
        Refine(x0, f0, x1, f1, 0);
        Add(x1, f1);
        x0 = x1, f0 = f1;
      }
      if (e == highEdge && std::isfinite(d_.Density(e))) Add(e, 0);
    }
    return std::move(points_);
  }

 private:
  void Add(double x, double y) {
    if (!points_.empty() && points_.back().x() == x && points_.back().y() == y) return;
    points_.emplace_back(x, y);
  }
  double Density(double x) const { return std::min(d_.Density(x), cap_); }
  void Refine(double x0, double f0, double x1, double f1, int depth) {
    constexpr double SharpBend = 16;  // tolerances within a pixel
    constexpr double Finest = 1.0 / 1024;  // of a pixel
    // However the density behaves (values beyond a double's range, a
    // stretch narrower than its smallest steps), a curve has at most this
    // many points, sixteen a pixel at 4000 pixels; smooth curves need far
    // fewer.
    constexpr std::size_t MostPoints = 1 << 16;
    if (x1 - x0 <= minStep_ * Finest || depth > 40 || points_.size() >= MostPoints) return;
    const double xm = x0 + (x1 - x0) / 2;
    const double fm = Density(xm);
    const double bend = std::isfinite(f0) && std::isfinite(f1) ? std::abs(fm - (f0 + f1) / 2) : HUGE_VAL;
    if (bend <= tolerance_ || (x1 - x0 <= minStep_ && bend <= SharpBend * tolerance_)) return;
    Refine(x0, f0, xm, fm, depth + 1);
    Add(xm, fm);
    Refine(xm, fm, x1, f1, depth + 1);
  }

  const GraphDistribution& d_;
  double cap_, tolerance_, minStep_;
  std::vector<QPointF> points_;
};

// The part of the curve over [lo, hi] as a polygon down to the axis.
QPolygonF CurveRegion(const std::vector<QPointF>& curve, double lo, double hi, double yLo, double yHi) {
  QPolygonF region;
  region << QPointF(lo, 0) << QPointF(lo, yLo);
  for (const QPointF& p : curve)
    if (p.x() > lo && p.x() < hi) region << p;
  region << QPointF(hi, yHi) << QPointF(hi, 0);
  return region;
}

// The bars of a discrete stretch, as single bars or an outline.
void FillDiscretePanel(GraphPanel& panel, const GraphDistribution& d, const std::vector<Interval>& shading) {
  const double first = std::ceil(panel.from), last = std::floor(panel.to);
  if (first > last) return;
  const auto shaded = [&](double k) {
    return std::any_of(shading.begin(), shading.end(), [k](const Interval& i) { return k >= i.lo && k <= i.hi; });
  };
  // Counted in doubles first: a stretch far out can hold more whole numbers
  // than a 64-bit count does, and beyond 2^53 not every whole number is a
  // double to visit.
  constexpr double EveryWholeNumber = 9007199254740992.0;
  if (last - first + 1 > static_cast<double>(MostOutlineBars) || std::fabs(first) > EveryWholeNumber ||
      std::fabs(last) > EveryWholeNumber) {
    // Too many whole numbers to visit: the mass function sampled as a line
    // (only far out in a tail, where it is all but 0).
    const int samples = static_cast<int>(SmoothWidth);
    std::vector<QPointF> line;
    for (int i = 0; i <= samples; ++i) {
      const double k = std::round(first + (last - first) * i / samples);
      line.emplace_back(k, d.Density(k));
    }
    panel.outline.emplace_back(first, 0);
    panel.outline.insert(panel.outline.end(), line.begin(), line.end());
    panel.outline.emplace_back(last, 0);
    for (const Interval& i : shading) {
      const double lo = std::max(i.lo, first), hi = std::min(i.hi, last);
      if (lo < hi) panel.shaded.push_back(CurveRegion(line, lo, hi, d.Density(lo), d.Density(hi)));
    }
    return;
  }
  const auto count = static_cast<std::int64_t>(last - first) + 1;
  const std::vector<double> masses =
      d.Masses(static_cast<std::int64_t>(first), static_cast<std::int64_t>(last));
  if (count <= GraphModel::MaxSingleBars) {
    for (std::int64_t i = 0; i < count; ++i) {
      const double k = first + static_cast<double>(i);
      panel.bars.push_back({k, masses[static_cast<std::size_t>(i)], shaded(k)});
    }
    return;
  }
  panel.outline.reserve(static_cast<std::size_t>(2 * count + 2));
  panel.outline.emplace_back(first - 0.5, 0);
  for (std::int64_t i = 0; i < count; ++i) {
    const double k = first + static_cast<double>(i), m = masses[static_cast<std::size_t>(i)];
    panel.outline.emplace_back(k - 0.5, m);
    panel.outline.emplace_back(k + 0.5, m);
  }
  panel.outline.emplace_back(last + 0.5, 0);
  for (const Interval& i : shading) {
    const double lo = std::max(i.lo, first), hi = std::min(i.hi, last);
    if (lo > hi) continue;
    QPolygonF region;
    region << QPointF(lo - 0.5, 0);
    for (double k = lo; k <= hi; ++k) {
      const double m = masses[static_cast<std::size_t>(k - first)];
      region << QPointF(k - 0.5, m) << QPointF(k + 0.5, m);
    }
    region << QPointF(hi + 0.5, 0);
    panel.shaded.push_back(region);
  }
}

// --- Texts --------------------------------------------------------------------

// A number as the answer shows it: fixed where that shows a significant
// digit, else in scientific form.
QString Decimal(long double v, int decimals) { return DisplayNumberText(v, decimals); }

// A quantity that may be whole (a mean of 6): whole without decimals.
QString Quantity(double v, int decimals) {
  if (v == std::floor(v) && std::fabs(v) < 0x1p53) return WholeToText(static_cast<std::int64_t>(v));
  return Decimal(v, decimals);
}

// A probability to three significant digits: "0.0991", "0.0450", "4.81E-5".
QString ThreeDigits(double p) {
  if (!(p > 0)) return QStringLiteral("0");
  // Rounded first: 0.09996 is 0.100, with the magnitude of what it became.
  const double rounded = QString::number(p, 'e', 2).toDouble();
  const int magnitude = static_cast<int>(std::floor(std::log10(rounded)));
  if (magnitude < -4) return ScientificText(rounded, 2);
  return FloatToFixedText(rounded, std::max(2 - magnitude, 0));
}

GraphModel NotDrawable(const QString& reason) {
  GraphModel m;
  m.reason = reason;
  return m;
}

}  // namespace

QString RangeFormula(int range) {
  switch (range) {
    case XEqA: return QStringLiteral("P(X = A)");
    case XLtA: return QStringLiteral("P(X < A)");
    case XLeA: return QStringLiteral("P(X \u2264 A)");
    case XGtA: return QStringLiteral("P(X > A)");
    case XGeA: return QStringLiteral("P(X \u2265 A)");
    case ALtXLtB: return QStringLiteral("P(A < X < B)");
    case ALtXLeB: return QStringLiteral("P(A < X \u2264 B)");
    case ALeXLtB: return QStringLiteral("P(A \u2264 X < B)");
    case ALeXLeB: return QStringLiteral("P(A \u2264 X \u2264 B)");
    case XLtAOrXGtB: return QStringLiteral("P(X < A or X > B)");
    case XLtAOrXGeB: return QStringLiteral("P(X < A or X \u2265 B)");
    case XLeAOrXGtB: return QStringLiteral("P(X \u2264 A or X > B)");
    case XLeAOrXGeB: return QStringLiteral("P(X \u2264 A or X \u2265 B)");
    default: return QString();
  }
}

GraphModel MakeGraphModel(const AnsweredQuestion& answered) {
  const Evaluation& e = answered.evaluation;
  if (e.outcome != Evaluation::Outcome::Answered)
    return NotDrawable(e.message.empty() ? QStringLiteral("No answer yet") : QString::fromStdString(e.message));
  QString reason;
  std::optional<GraphKind> kind = DescribeGraph(answered.question, std::clamp(answered.decimals, 0, 10), reason);
  if (!kind) return NotDrawable(reason);
  return MakeGraphModel(answered, std::move(*kind));
}

GraphModel MakeGraphModel(const AnsweredQuestion& answered, GraphKind kindGiven) {
  const Question& q = answered.question;
  const Evaluation& e = answered.evaluation;
  const int decimals = std::clamp(answered.decimals, 0, 10);
  if (e.outcome != Evaluation::Outcome::Answered)
    return NotDrawable(e.message.empty() ? QStringLiteral("No answer yet") : QString::fromStdString(e.message));
  if (!IsRangeType(q.range)) return NotDrawable(QStringLiteral("No range is chosen"));
  if (!kindGiven.distribution) return NotDrawable(QStringLiteral("No distribution is chosen"));
  const GraphKind* kind = &kindGiven;
  const GraphDistribution& d = *kind->distribution;
  const bool discrete = d.Discrete();
  const bool twoBounds = UsesBoundB(q.range);

  // The bounds, with their texts: an inverse question found one of them.
  long double a = q.a.asFloat, b = q.b.asFloat;
  QString aText, bText;
  bool foundA = false, foundB = false;
  if (kind->inverse) {
    const bool findB = twoBounds && q.fixType == FixA;
    if (twoBounds && q.fixType != FixA && q.fixType != FixB) return NotDrawable(QStringLiteral("No end is fixed"));
    // The classic algorithms answer 0 where no bound gives the probability.
    if (!(q.a.asFloat > 0 && q.a.asFloat < 1)) return NotDrawable(QString::fromUtf8(ProbabilityRejection));
    if (twoBounds) (findB ? a : b) = discrete ? static_cast<long double>(q.b.asInteger) : q.b.asFloat;
    (findB ? b : a) = e.value;
    (findB ? foundB : foundA) = true;
    // A discrete kind's bounds are whole numbers.
    // (A whole number beyond 64 bits in the scientific form.)
    const auto text = [&](long double v) {
      if (!discrete) return Decimal(v, decimals);
      return std::fabs(v) < 0x1p63L ? WholeToText(static_cast<std::int64_t>(v)) : Decimal(v, 0);
    };
    aText = text(a);
    bText = text(b);
  } else if (discrete) {
    a = q.a.asInteger, b = q.b.asInteger;
    aText = IntToText(q.a.asInteger);
    bText = IntToText(q.b.asInteger);
  } else {
    aText = Decimal(a, decimals);
    bText = Decimal(b, decimals);
  }
  const double ad = static_cast<double>(a), bd = static_cast<double>(b);
  if (!std::isfinite(ad) || (twoBounds && !std::isfinite(bd)))
    return NotDrawable(QString::fromUtf8(NotFiniteRejection));
  // A bound beyond what a double holds (below its smallest number too) cannot
  // be drawn where it is.
  const auto lost = [](long double exact, double drawn) {
    return (exact != 0 && drawn == 0) || !std::isfinite(drawn);
  };
  if (lost(a, ad) || (twoBounds && lost(b, bd)))
    return NotDrawable(QStringLiteral("The distribution lies beyond the numbers the graph can draw"));
  std::vector<double> bounds{ad};
  if (twoBounds) bounds.push_back(bd);
  const std::vector<Interval> shading =
      discrete ? DiscreteShading(q.range, ad, bd) : ContinuousShading(q.range, ad, bd);
  if (kind->inverse) {
    // The bound must give the probability (the classic algorithms may answer
    // a conventional value instead); their error is far below this.
    double shaded = 0;
    for (const Interval& i : shading) shaded += d.Between(i.lo, i.hi);
    // A whole bound gives at least the probability: what it gives is known.
    const long double given = e.hasBoundProbability ? e.boundProbability : q.a.asFloat;
    if (std::abs(shaded - static_cast<double>(given)) > 0.01)
      return NotDrawable(QString::fromUtf8(NoBoundRejection));
  }

  // The stretches of the axis.
  const XRange range = ChooseXRange(d, bounds);
  // (A discrete point mass is one bar: its stretch is a whole unit wide,
  // where halves are still doubles: below 2^52.)
  const bool pointMass =
      discrete && range.main.hi == range.main.lo && std::fabs(range.main.lo) < 4503599627370496.0;
  if (!std::isfinite(range.main.lo) || !std::isfinite(range.main.hi) ||
      !(range.main.hi > range.main.lo || pointMass))
    return NotDrawable(QStringLiteral("The distribution lies beyond the numbers the graph can draw"));
  const double centre = std::max(std::abs(range.main.lo), std::abs(range.main.hi));
  if (!pointMass && range.main.hi - range.main.lo < centre * 1e-12)
    return NotDrawable(QStringLiteral("The spread is too small beside the mean to draw"));
  GraphModel model;
  model.discrete = discrete;
  const int farSides = range.left.Any() + range.right.Any();
  const double mainShare = 1 - FarShare * farSides;
  std::vector<Interval> stretches;
  if (range.left.Any()) stretches.push_back(FarStretch(range.left, range.main, mainShare, discrete, true));
  stretches.push_back(range.main);
  if (range.right.Any()) stretches.push_back(FarStretch(range.right, range.main, mainShare, discrete, false));
  for (Interval& s : stretches) {
    if (discrete) s = {std::floor(s.lo) - 0.5, std::ceil(s.hi) + 0.5};
    if (!std::isfinite(s.lo) || !std::isfinite(s.hi))
      return NotDrawable(QStringLiteral("A bound lies beyond the numbers the graph can draw"));
    GraphPanel panel;
    panel.from = s.lo, panel.to = s.hi;
    panel.share = &s == &stretches[range.left.Any() ? 1 : 0] ? mainShare : FarShare;
    model.panels.push_back(std::move(panel));
  }

  // What each stretch draws.
  if (discrete) {
    for (GraphPanel& p : model.panels) {
      FillDiscretePanel(p, d, shading);
      for (const GraphBar& bar : p.bars) model.top = std::max(model.top, bar.mass);
      for (const QPointF& pt : p.outline) model.top = std::max(model.top, pt.y());
    }
  } else {
    // Where the density has a pole at an end of its support, the curve is
    // cut at the highest density beyond the part of the axis next to that end
    // (PoleRoom), so that the rest of the curve keeps its height. The
    // tolerance is a part of the highest density drawn, found on a coarse
    // grid first.
    const GraphPanel& mainPanel = model.panels[range.left.Any() ? 1 : 0];
    const bool poleLow = std::isfinite(d.SupportLow()) && std::isinf(d.Density(d.SupportLow()));
    const bool poleHigh = std::isfinite(d.SupportHigh()) && std::isinf(d.Density(d.SupportHigh()));
    const double poleRoom = PoleRoom * (mainPanel.to - mainPanel.from);
    const double bulkFrom = poleLow ? std::max(mainPanel.from, d.SupportLow() + poleRoom) : mainPanel.from;
    const double bulkTo = poleHigh ? std::min(mainPanel.to, d.SupportHigh() - poleRoom) : mainPanel.to;
    double peak = 0;
    for (int i = 0; i <= 256; ++i) {
      const double f = d.Density(bulkFrom + (bulkTo - bulkFrom) * i / 256);
      if (std::isfinite(f)) peak = std::max(peak, f);
    }
    // With a pole the top is the bulk's highest value on the grid, and the
    // curve rises out of the plot: it is sampled up to twice the plot's
    // height and cut at the plot's top edge where it is drawn. Otherwise the
    // top is the highest value sampled.
    const bool pole = poleLow || poleHigh;
    const double cap = pole ? 2 * GraphModel::Headroom * peak : HUGE_VAL;
    for (GraphPanel& p : model.panels) {
      CurveSampler sampler(d, cap, SmoothTolerance * peak, (p.to - p.from) / (SmoothWidth * p.share));
      p.curve = sampler.Sample(p.from, p.to, bounds);
      for (const QPointF& pt : p.curve)
        if (std::isfinite(pt.y())) model.top = std::max(model.top, pt.y());
    }
    if (pole && peak > 0) model.top = peak;
    const double curveTop = pole ? cap : model.top;
    const auto capped = [&](double y) { return std::min(y, curveTop); };
    for (GraphPanel& p : model.panels) {
      for (QPointF& pt : p.curve) pt.setY(capped(pt.y()));
      for (const Interval& i : shading) {
        const double lo = std::max({i.lo, p.from, d.SupportLow()}), hi = std::min({i.hi, p.to, d.SupportHigh()});
        if (lo < hi)
          p.shaded.push_back(CurveRegion(p.curve, lo, hi, capped(d.Density(lo)), capped(d.Density(hi))));
      }
    }
    // The shaded probability cut off at the plot's top edge: over the
    // stretch next to a pole where the density exceeds that edge (found by
    // halving; the density falls away from the pole), the probability less
    // the rectangle drawn.
    const double plotTop = model.top * GraphModel::Headroom;
    const auto cutOff = [&](double poleEnd, double bulkEnd) {
      double inside = poleEnd, outside = bulkEnd;
      for (int k = 0; k < 200 && inside != outside; ++k) {
        const double mid = inside + (outside - inside) / 2;
        if (mid == inside || mid == outside) break;
        (d.Density(mid) > plotTop ? inside : outside) = mid;
      }
      const Interval above{std::min(poleEnd, outside), std::max(poleEnd, outside)};
      for (const GraphPanel& p : model.panels)
        for (const Interval& i : shading) {
          const double lo = std::max({i.lo, p.from, above.lo}), hi = std::min({i.hi, p.to, above.hi});
          if (lo < hi) model.shadedBeyond += std::max(d.Between(lo, hi) - plotTop * (hi - lo), 0.0);
        }
    };
    if (poleLow) cutOff(d.SupportLow(), bulkFrom);
    if (poleHigh) cutOff(d.SupportHigh(), bulkTo);
    for (std::size_t i = 0; i < model.panels.size(); ++i)
      for (const auto& [isPole, x] : {std::pair{poleLow, d.SupportLow()}, std::pair{poleHigh, d.SupportHigh()}})
        if (isPole && x >= model.panels[i].from && x <= model.panels[i].to)
          model.poles.push_back({static_cast<int>(i), x});
  }
  if (!(model.top > 0)) model.top = 1;  // nothing visible: any scale will do

  // What is shaded beyond the stretches.
  const double step = discrete ? 1 : 0;  // whole numbers end half a unit inside the stretch ends
  for (const Interval& i : shading) {
    double from = i.lo;
    for (const GraphPanel& p : model.panels) {
      const double left = p.from + step / 2;  // the first value drawn
      if (from < left) model.shadedBeyond += d.Between(from, std::min(i.hi, left - step));
      from = std::max(from, p.to - step / 2 + step);
      if (from > i.hi) break;
    }
    if (from <= i.hi) model.shadedBeyond += d.Between(from, i.hi);
    if (i.lo < model.panels.front().from && d.SupportLow() < model.panels.front().from) model.shadedPastLeft = true;
    if (i.hi > model.panels.back().to && d.SupportHigh() > model.panels.back().to) model.shadedPastRight = true;
  }

  // What the axis leaves out at its ends and in its breaks, and how much of
  // it is shaded.
  model.supportLow = d.SupportLow(), model.supportHigh = d.SupportHigh();
  const int gaps = static_cast<int>(model.panels.size());
  for (int g = 0; g <= gaps; ++g) {
    // The values that are not drawn: [lo, hi] (whole numbers for a discrete
    // kind).
    double lo = g == 0 ? -Infinity : model.panels[static_cast<std::size_t>(g - 1)].to;
    double hi = g == gaps ? Infinity : model.panels[static_cast<std::size_t>(g)].from;
    if (discrete) lo = std::floor(lo) + 1, hi = std::ceil(hi) - 1;
    if (!(hi >= lo)) continue;
    const double hidden = g == 0 ? d.Below(hi)
                          : g == gaps ? d.Above(discrete ? lo - 1 : lo)
                                      : d.Between(lo, hi);
    if (!(hidden > GraphModel::MostHidden)) continue;
    double shadedHidden = 0;
    bool cut = false;
    for (const Interval& i : shading) {
      const double from = std::max(i.lo, lo), to = std::min(i.hi, hi);
      if (from > to) continue;
      cut = true;
      shadedHidden += d.Between(from, to);
    }
    GraphGapNote note;
    note.gap = g;
    note.shaded = cut;
    note.probability = cut ? shadedHidden : hidden;
    note.text = ThreeDigits(note.probability) +
                (g == 0 || g == gaps ? QStringLiteral(" beyond") : QStringLiteral(" hidden"));
    model.notes.push_back(note);
  }
  model.yTitle = discrete ? QStringLiteral("Probability") : QStringLiteral("Density");
  model.decimals = decimals;

  // Bounds and mean.
  const auto panelOf = [&](double x) {
    for (std::size_t i = 0; i < model.panels.size(); ++i)
      if (x >= model.panels[i].from && x <= model.panels[i].to) return static_cast<int>(i);
    return -1;
  };
  model.markers.push_back(
      {GraphMarker::BoundA, ad, panelOf(ad), QStringLiteral("A = ") + aText, QStringLiteral("A"), foundA});
  if (twoBounds)
    model.markers.push_back(
        {GraphMarker::BoundB, bd, panelOf(bd), QStringLiteral("B = ") + bText, QStringLiteral("B"), foundB});
  const std::optional<double> mean = d.Mean();
  const std::optional<double> variance = mean ? d.Variance() : std::nullopt;
  if (mean && panelOf(*mean) >= 0)
    model.markers.push_back({GraphMarker::Mean, *mean, panelOf(*mean),
                             QStringLiteral("\u03bc = ") + Quantity(*mean, decimals), QStringLiteral("\u03bc"), false});
  if (mean && variance) {
    const double sd = std::sqrt(*variance);
    model.shape = QStringLiteral("\u03bc = %1, \u03c3 = %2").arg(Quantity(*mean, decimals), Quantity(sd, decimals));
    for (const double x : {*mean - sd, *mean + sd})
      if (sd > 0 && panelOf(x) >= 0) model.sigmaMarks.emplace_back(panelOf(x), x);
  } else if (mean) {
    model.shape = QStringLiteral("\u03bc = %1; the variance does not exist").arg(Quantity(*mean, decimals));
  } else {
    model.shape = QStringLiteral("The mean and the variance do not exist");
  }

  // The answer and the sentence.
  const QString formula = RangeFormula(q.range);
  const QString boundsText = twoBounds ? QStringLiteral("A = %1 and B = %2").arg(aText, bText)
                                       : QStringLiteral("A = %1").arg(aText);
  QString sentence = QStringLiteral("The %1 with %2").arg(kind->name, kind->parameters);
  if (kind->inverse) {
    const QString probability = Decimal(q.a.asFloat, decimals);
    const QString found = foundB ? QStringLiteral("B = ") + bText : QStringLiteral("A = ") + aText;
    if (e.hasBoundProbability) {
      // The tightest whole bound: what it gives, at least the probability asked for.
      const QString reached = Decimal(e.boundProbability, decimals);
      model.answer = QStringList{found, QStringLiteral("for %1 = %2 \u2265 %3").arg(formula, reached, probability)};
      sentence += QStringLiteral(", its bars shaded where %1 = %2, at least %3").arg(formula, reached, probability);
    } else {
      model.answer = QStringList{found, QStringLiteral("for %1 = %2").arg(formula, probability)};
      sentence += QStringLiteral(", shaded where %1 = %2").arg(formula, probability);
    }
    if (twoBounds)
      sentence += QStringLiteral(", with %1 given and %2 found")
                      .arg(foundB ? QStringLiteral("A = ") + aText : QStringLiteral("B = ") + bText, found);
    else
      sentence += QStringLiteral(", with %1 found").arg(found);
  } else {
    const QString answer = Decimal(e.value, decimals);
    model.answer = QStringList{QStringLiteral("%1 = %2").arg(formula, answer)};
    sentence += QStringLiteral(", %1 where %2 with %3, a probability of %4")
                    .arg(discrete ? QStringLiteral("its bars shaded") : QStringLiteral("shaded"), formula, boundsText,
                         answer);
  }
  if (model.panels.size() > 1) sentence += QStringLiteral(", the axis broken to reach a bound far out in a tail");
  model.description = sentence + u'.';
  model.distribution = std::move(kindGiven.distribution);
  model.drawable = true;
  return model;
}

QString ReadingAt(const GraphModel& model, double x) {
  if (!model.distribution || !std::isfinite(x)) return QString();
  const GraphDistribution& d = *model.distribution;
  if (model.discrete) {
    const double k = std::round(x);
    const QString kText = std::fabs(k) < 0x1p53 ? WholeToText(static_cast<std::int64_t>(k)) : Decimal(k, 0);
    return QStringLiteral("k = %1\nP(X = %1) = %2\nP(X \u2264 %1) = %3")
        .arg(kText, Decimal(d.Density(k), model.decimals), Decimal(d.Below(k), model.decimals));
  }
  return QStringLiteral("x = %1\nf(x) = %2\nP(X \u2264 x) = %3")
      .arg(Decimal(x, model.decimals), Decimal(d.Density(x), model.decimals), Decimal(d.Below(x), model.decimals));
}
