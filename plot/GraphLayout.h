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
