#pragma once

// The graph of an answered question, in data units: the stretches of the
// x-axis, the density curve or the bars of the mass function, the shaded
// region the range type asks for, the bounds and the mean, the answer and a
// sentence that says all this. Computed once per answer and drawn the same way
// on screen, on paper and into files (plot/GraphPainter.h); nothing in it
// depends on the size it is drawn at.

#include <QPointF>
#include <QPolygonF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "engine/Question.h"
#include "plot/GraphDistribution.h"

// A question with its evaluation and the decimals its numbers are shown with.
struct AnsweredQuestion {
  Question question;
  Evaluation evaluation;
  int decimals = 7;
};

// One bar of a mass function: P(X = k).
struct GraphBar {
  double k = 0;
  double mass = 0;
  bool shaded = false;
};

// One stretch of the x-axis. A model with several has its axis broken
// between them: a bound far out in a tail gets a stretch of its own rather
// than squeezing the curve into a spike.
struct GraphPanel {
  double from = 0, to = 1;  // the x-range drawn
  double share = 1;         // the part of the axis's width it takes
  // Continuous: the density as a polyline, left to right, fine enough to look
  // smooth at 4000 pixels wide.
  std::vector<QPointF> curve;
  // Discrete, up to GraphModel::MaxSingleBars bars: each bar.
  std::vector<GraphBar> bars;
  // Discrete with more bars: the bars' outline (a step line over k - 1/2 ..
  // k + 1/2), from the axis to the axis.
  std::vector<QPointF> outline;
  // Shaded regions as polygons on the axis: continuous ones, and those of an
  // outline. Single bars carry their own shading.
  std::vector<QPolygonF> shaded;
};

struct GraphMarker {
  enum Kind { BoundA, BoundB, Mean };
  Kind kind = BoundA;
  double x = 0;
  int panel = 0;       // the stretch it stands in
  QString label;       // "A = 1.9600000"
  QString name;        // "A": the label where there is no room for the value
  bool found = false;  // the bound an inverse question found
};

// Probability the axis leaves out at one of its ends or in a break: told in
// a label there ("0.0991 beyond"), so that nothing is hidden without a word.
struct GraphGapNote {
  // Where: 0 is the axis's left end, panels.size() its right end, and i in
  // between the break before panel i.
  int gap = 0;
  double probability = 0;  // the probability left out there
  bool shaded = false;     // of the shaded region (the range cut there)
  QString text;            // "0.0991 beyond"
};

// A pole of the density at an end of its support: the curve leaves the top
// of the plot there.
struct GraphPole {
  int panel = 0;
  double x = 0;
};

struct GraphModel {
  // Above this many bars in a stretch the outline is drawn instead.
  static constexpr int MaxSingleBars = 400;
  // The plot's top edge stands this far above the model's top.
  static constexpr double Headroom = 1.06;
  // Less than this left out at an end of the axis goes without a word.
  static constexpr double MostHidden = 1e-4;

  bool drawable = false;
  QString reason;  // why there is no graph, when there is none
  bool discrete = false;
  std::vector<GraphPanel> panels;  // left to right
  double top = 0;                  // the largest density or mass drawn
  // The probability shaded beyond what the panels draw (the tails past the
  // axis's ends and the stretches an axis break leaves out).
  double shadedBeyond = 0;
  // The shaded region goes on past the left or right end of the axis.
  bool shadedPastLeft = false, shadedPastRight = false;
  std::vector<GraphMarker> markers;
  // The smallest and largest value X can take (infinite when unbounded).
  double supportLow = 0, supportHigh = 0;
  // The probability left out of the drawing where it is more than
  // MostHidden, or of the shaded region wherever it is cut.
  std::vector<GraphGapNote> notes;
  std::vector<GraphPole> poles;
  // μ - σ and μ + σ where they exist and stand on the axis: (panel, x).
  std::vector<std::pair<int, double>> sigmaMarks;
  // The shape in numbers under the answer: "μ = 6, σ = 2.0494", or what
  // does not exist.
  QString shape;
  // The title of the y-axis: "Density" or "Probability".
  QString yTitle;
  // The distribution drawn, to read the curve at a point, and the decimals
  // of the numbers shown.
  std::shared_ptr<const GraphDistribution> distribution;
  int decimals = 7;
  // The answer in pieces that may stand on one line (joined by a blank) or
  // on lines of their own: "P(A < X ≤ B) = 0.6826895", or for an inverse
  // question "A = 1.6448536" and "for P(X ≤ A) = 0.9500000".
  QStringList answer;
  // The graph in one sentence, for screen readers and alternative text.
  QString description;
};

// The model of an answered question; not drawable (with the reason) when the
// question has no answer or its parameters describe no distribution.
GraphModel MakeGraphModel(const AnsweredQuestion& answered);
// The same with the distribution given rather than described from the
// question: the question gives the range, the bounds and the answer.
GraphModel MakeGraphModel(const AnsweredQuestion& answered, GraphKind kind);

// The range type as the graph writes it: "P(A < X ≤ B)"; empty for no range.
QString RangeFormula(int range);

// What the curve says at x, for a tool tip: "x = 1.5000000", the density
// "f(x) = 0.1295176" and "P(X ≤ x) = 0.9331928"; for a mass function at the
// nearest whole k. Empty where the model has no distribution.
QString ReadingAt(const GraphModel& model, double x);
