#pragma once

// Where everything of a graph model goes in a rectangle: the answer on top,
// the labels of the bounds and the mean beneath it, the plot, the axis with
// its ticks and their labels. Texts are measured by the caller's metrics, so
// the layout is the same whether it is drawn on a screen, a page or into a
// file; no two texts overlap and none leaves the rectangle at any size down
// to 240 × 160 pixels of a 9-point font.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

#include "plot/GraphModel.h"

// The measures of the graph's font on the device it is drawn on.
class GraphTextMetrics {
 public:
  virtual ~GraphTextMetrics() = default;
  virtual double Width(const QString& text, bool bold) const = 0;
  virtual double Ascent() const = 0;
  virtual double Descent() const = 0;
};

// A text and where it stands.
struct GraphText {
  QString text;
  QPointF baseline;  // the start of its baseline
  QRectF box;        // its advance width by the font's ascent plus descent
  bool bold = false;
  // Written upwards (the y-axis's title): box is the turned text's box.
  bool upwards = false;
};

struct GraphLayout {
  QRectF area;
  // The plot: the axis along its bottom edge, the model's top a little below
  // its top edge.
  QRectF plot;
  // A twelfth of the text's height: pens, marks and gaps are multiples of it.
  double unit = 1;
  double tickLength = 5;
  // Each stretch's left and right end on the axis.
  std::vector<std::pair<double, double>> panels;
  // The centres of the axis breaks between stretches.
  std::vector<double> breaks;
  std::vector<GraphText> answer;
  struct MarkerPlace {
    int marker;  // index into the model's markers
    double x;    // where its line stands
    GraphText label;
  };
  std::vector<MarkerPlace> markers;
  struct TickPlace {
    double x;
    GraphText label;
  };
  std::vector<TickPlace> ticks;
  // The value axis at the plot's left: its line's x, its ticks (y in the
  // rectangle's coordinates) and its title.
  double yAxisX = 0;
  struct ValueTickPlace {
    double y;
    GraphText label;
  };
  std::vector<ValueTickPlace> valueTicks;
  GraphText yTitle;
  // The line of the shape under the answer ("μ = 6, σ = 2.0494").
  std::vector<GraphText> shape;
  // The probability left out at the axis's ends and breaks.
  struct NotePlace {
    int note;  // index into the model's notes
    GraphText label;
  };
  std::vector<NotePlace> notes;

  // Data units to the rectangle's coordinates.
  double X(int panel, double x) const;
  double Y(double y) const;
  // Every text placed.
  std::vector<GraphText> Texts() const;

  // The scales behind X and Y: units of the rectangle per unit of density or
  // mass, and per unit of x with each stretch's first x.
  double yScale = 1;
  std::vector<double> panelScale, panelFrom;
};

GraphLayout LayOutGraph(const GraphModel& model, const QRectF& area, const GraphTextMetrics& metrics);

// A text cut from its end, with "…", until it is at most width wide.
QString ElidedText(const QString& text, double width, bool bold, const GraphTextMetrics& metrics);
