#pragma once

// Draws a graph model onto any painter: a window, a report page, an SVG, PNG
// or PDF file. Everything is drawn as vectors and text in the painter's own
// coordinates, sized from the font, so it is sharp at any scale.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRectF>

#include "plot/GraphLayout.h"

class QPainter;
class QPaintDevice;
struct GraphModel;

struct GraphStyle {
  QFont font;                                 // sized for the device drawn on
  QColor text = Qt::black;                    // texts
  QColor lines = Qt::black;                   // the curve, the bars' outline, the axis
  QColor shading = QColor(0x00, 0x00, 0x80);  // the shaded region, the bounds and their labels
  QColor background = Qt::white;              // what the graph stands on
  bool fillBackground = true;                 // off: the background is there already (paper)
};

// A font's measures on a device, its bold face's too, for the layout.
class GraphFontMetrics final : public GraphTextMetrics {
 public:
  GraphFontMetrics(const QFont& font, QPaintDevice* device);
  double Width(const QString& text, bool bold) const override;
  double Ascent() const override;
  double Descent() const override;

 private:
  QFontMetricsF plain_, bold_;
};

// Draws the model into rect. A model that is not drawable shows its reason
// in the middle of the rectangle.
void PaintGraph(QPainter& painter, const QRectF& rect, const GraphModel& model, const GraphStyle& style);
