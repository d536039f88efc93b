#include "plot/GraphPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "plot/GraphLayout.h"
#include "plot/GraphModel.h"

namespace {

// c over the background, as an opaque colour (printers and PDF files get no
// transparency); with no background, c with that opacity.
QColor Tint(const QColor& c, const QColor& background, double amount) {
  if (background.alpha() == 0) {
    QColor t = c;
    t.setAlphaF(static_cast<float>(amount));
    return t;
  }
  const auto mix = [amount](int a, int b) { return static_cast<int>(std::lround(a * amount + b * (1 - amount))); };
  return QColor(mix(c.red(), background.red()), mix(c.green(), background.green()), mix(c.blue(), background.blue()));
}

QPen Pen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(colour, width, style, Qt::FlatCap, Qt::BevelJoin);
  return pen;
}

void DrawText(QPainter& painter, const GraphText& text, const QFont& font, const QColor& colour) {
  QFont f = font;
  f.setBold(text.bold);
  painter.setFont(f);
  painter.setPen(colour);
  if (!text.upwards) {
    painter.drawText(text.baseline, text.text);
    return;
  }
  painter.save();
  painter.translate(text.baseline);
  painter.rotate(-90);
  painter.drawText(QPointF(0, 0), text.text);
  painter.restore();
}

// A polyline of data points, mapped and thinned to what the device can show:
// of the points falling within one unit column only the first, the lowest,
// the highest and the last are kept.
QPolygonF Mapped(const GraphLayout& layout, int panel, const std::vector<QPointF>& points, double column) {
  QPolygonF out;
  out.reserve(static_cast<qsizetype>(std::min<std::size_t>(points.size(), 4096)));
  std::size_t i = 0;
  while (i < points.size()) {
    const double x0 = layout.X(panel, points[i].x());
    std::size_t j = i;
    std::size_t lo = i, hi = i;
    while (j + 1 < points.size() && layout.X(panel, points[j + 1].x()) - x0 < column) {
      ++j;
      if (points[j].y() < points[lo].y()) lo = j;
      if (points[j].y() > points[hi].y()) hi = j;
    }
    const auto add = [&](std::size_t k) { out << QPointF(layout.X(panel, points[k].x()), layout.Y(points[k].y())); };
    add(i);
    if (j > i) {
      for (const std::size_t k : {std::min(lo, hi), std::max(lo, hi)})
        if (k != i && k != j) add(k);
      add(j);
    }
    i = j + 1;
  }
  return out;
}

// A line without the points that stray less than tolerance from the line
// through the neighbours kept (Douglas and Peucker, 1973). A wide pen costs
// by the point, and points that close to the line change nothing one sees
// under it.
QPolygonF Simplified(const QPolygonF& line, double tolerance) {
  if (line.size() < 3) return line;
  std::vector<char> keep(static_cast<std::size_t>(line.size()), 0);
  keep.front() = keep.back() = 1;
  std::vector<std::pair<qsizetype, qsizetype>> spans{{0, line.size() - 1}};
  while (!spans.empty()) {
    const auto [a, b] = spans.back();
    spans.pop_back();
    const QPointF from = line[a], d = line[b] - from;
    const double length2 = QPointF::dotProduct(d, d);
    double worst = tolerance * tolerance;
    qsizetype at = -1;
    for (qsizetype i = a + 1; i < b; ++i) {
      // The distance to the segment, not to the whole line: a step back
      // past either end counts.
      const QPointF v = line[i] - from;
      const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(v, d) / length2, 0.0, 1.0) : 0.0;
      const QPointF off = v - t * d;
      const double distance2 = QPointF::dotProduct(off, off);
      if (distance2 > worst) {
        worst = distance2;
        at = i;
      }
    }
    if (at < 0) continue;
    keep[static_cast<std::size_t>(at)] = 1;
    spans.push_back({a, at});
    spans.push_back({at, b});
  }
  QPolygonF out;
  for (qsizetype i = 0; i < line.size(); ++i)
    if (keep[static_cast<std::size_t>(i)]) out << line[i];
  return out;
}

void DrawArrow(QPainter& painter, double tipX, double y, double direction, double u, const QColor& colour) {
  QPolygonF arrow;
  arrow << QPointF(tipX, y) << QPointF(tipX - direction * 5 * u, y - 2.5 * u)
        << QPointF(tipX - direction * 5 * u, y + 2.5 * u);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(arrow);
}

}  // namespace

GraphFontMetrics::GraphFontMetrics(const QFont& font, QPaintDevice* device)
    : plain_(font, device), bold_([font] {
        QFont bold = font;
        bold.setBold(true);
        return bold;
      }(), device) {}

double GraphFontMetrics::Width(const QString& text, bool bold) const {
  return (bold ? bold_ : plain_).horizontalAdvance(text);
}
double GraphFontMetrics::Ascent() const { return std::max(plain_.ascent(), bold_.ascent()); }
double GraphFontMetrics::Descent() const { return std::max(plain_.descent(), bold_.descent()); }

void PaintGraph(QPainter& painter, const QRectF& rect, const GraphModel& model, const GraphStyle& style) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  if (style.fillBackground && style.background.alpha() > 0) painter.fillRect(rect, style.background);
  const GraphFontMetrics metrics(style.font, painter.device());

  if (!model.drawable) {
    const QString text = ElidedText(model.reason, rect.width(), false, metrics);
    const double w = metrics.Width(text, false);
    painter.setFont(style.font);
    painter.setPen(style.text);
    painter.drawText(QPointF(rect.center().x() - w / 2, rect.center().y() + (metrics.Ascent() - metrics.Descent()) / 2),
                     text);
    painter.restore();
    return;
  }

  const GraphLayout layout = LayOutGraph(model, rect, metrics);
  const double u = layout.unit;
  const double axisY = layout.plot.bottom();
  const QColor lightShading = Tint(style.shading, style.background, 0.3);
  const QColor barShading = Tint(style.shading, style.background, 0.75);
  const QColor plainBars = Tint(style.lines, style.background, 0.3);
  // Thinned to the device's pixels (a 300-dpi file keeps its detail), and
  // never coarser than a unit: a quarter of it, a sixth of the curve's pen.
  const double deviceScale = std::max(std::hypot(painter.deviceTransform().m11(), painter.deviceTransform().m12()), 1e-9);
  const double column = std::min(u, 1 / deviceScale);
  const double tolerance = column / 4;
  const auto line = [&](int p, const std::vector<QPointF>& points) {
    return Simplified(Mapped(layout, p, points, column), tolerance);
  };

  // A curve that rises past the plot's top (a pole) leaves it there.
  painter.save();
  painter.setClipRect(QRectF(layout.area.left(), layout.plot.top(), layout.area.width(),
                             layout.area.bottom() - layout.plot.top()));
  for (std::size_t pi = 0; pi < model.panels.size(); ++pi) {
    const GraphPanel& panel = model.panels[pi];
    const int p = static_cast<int>(pi);
    painter.setPen(Qt::NoPen);
    painter.setBrush(lightShading);
    for (const QPolygonF& region : panel.shaded) {
      const std::vector<QPointF> points(region.begin(), region.end());
      painter.drawPolygon(line(p, points));
    }
    if (!panel.bars.empty()) {
      const double spacing = layout.panelScale[pi];
      const double width = std::max(spacing * 0.7, std::min(spacing, u / 2));
      for (const GraphBar& bar : panel.bars) {
        const double x = layout.X(p, bar.k);
        const double top = layout.Y(bar.mass);
        if (axisY - top <= 0) continue;
        painter.fillRect(QRectF(x - width / 2, top, width, axisY - top), bar.shaded ? barShading : plainBars);
      }
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Pen(style.lines, 1.5 * u));
    if (!panel.curve.empty()) painter.drawPolyline(line(p, panel.curve));
    if (!panel.outline.empty()) painter.drawPolyline(line(p, panel.outline));
  }
  painter.restore();
  // An infinite density: an arrow up at the top of the plot.
  for (const GraphPole& pole : model.poles) {
    const double x = layout.X(pole.panel, pole.x), top = layout.plot.top();
    painter.setPen(Pen(style.lines, u));
    painter.drawLine(QPointF(x, top + 8 * u), QPointF(x, top + 2 * u));
    QPolygonF head;
    head << QPointF(x, top) << QPointF(x - 2.5 * u, top + 5 * u) << QPointF(x + 2.5 * u, top + 5 * u);
    painter.setPen(Qt::NoPen);
    painter.setBrush(style.lines);
    painter.drawPolygon(head);
    painter.setBrush(Qt::NoBrush);
  }

  // The value axis with its ticks.
  painter.setPen(Pen(style.lines, u));
  painter.drawLine(QPointF(layout.yAxisX, axisY), QPointF(layout.yAxisX, layout.plot.top()));
  for (const GraphLayout::ValueTickPlace& t : layout.valueTicks)
    painter.drawLine(QPointF(layout.yAxisX - layout.tickLength, t.y), QPointF(layout.yAxisX, t.y));

  // The axis, broken between stretches, with its ticks.
  painter.setPen(Pen(style.lines, u));
  for (const auto& [l, r] : layout.panels) painter.drawLine(QPointF(l, axisY), QPointF(r, axisY));
  for (const double b : layout.breaks)
    for (const double dx : {-2.0, 2.0})
      painter.drawLine(QPointF(b + dx * u - 1.5 * u, axisY + 3 * u), QPointF(b + dx * u + 1.5 * u, axisY - 3 * u));
  for (const GraphLayout::TickPlace& t : layout.ticks)
    painter.drawLine(QPointF(t.x, axisY), QPointF(t.x, axisY + layout.tickLength));
  if (model.shadedPastLeft) DrawArrow(painter, layout.plot.left() - 8 * u, axisY, -1, u, style.shading);
  if (model.shadedPastRight) DrawArrow(painter, layout.plot.right() + 8 * u, axisY, 1, u, style.shading);

  // The mean, then the bounds over it, with their labels.
  for (const bool means : {true, false}) {
    for (const GraphLayout::MarkerPlace& m : layout.markers) {
      const GraphMarker& marker = model.markers[static_cast<std::size_t>(m.marker)];
      if ((marker.kind == GraphMarker::Mean) != means) continue;
      painter.setPen(means ? Pen(style.text, u, Qt::DashLine) : Pen(style.shading, (marker.found ? 2 : 1.25) * u));
      painter.drawLine(QPointF(m.x, axisY), QPointF(m.x, layout.plot.top()));
      DrawText(painter, m.label, style.font, means ? style.text : style.shading);
    }
  }
  // μ - σ and μ + σ: small marks under the axis.
  painter.setPen(Qt::NoPen);
  painter.setBrush(style.text);
  for (const auto& [panel, x] : model.sigmaMarks) {
    const double mx = layout.X(panel, x);
    QPolygonF mark;
    mark << QPointF(mx, axisY + 0.5 * u) << QPointF(mx - 1.75 * u, axisY + 3.5 * u)
         << QPointF(mx + 1.75 * u, axisY + 3.5 * u);
    painter.drawPolygon(mark);
  }
  painter.setBrush(Qt::NoBrush);
  for (const GraphLayout::TickPlace& t : layout.ticks) DrawText(painter, t.label, style.font, style.text);
  for (const GraphLayout::ValueTickPlace& t : layout.valueTicks) DrawText(painter, t.label, style.font, style.text);
  if (!layout.yTitle.text.isEmpty()) DrawText(painter, layout.yTitle, style.font, style.text);
  for (const GraphLayout::NotePlace& n : layout.notes)
    DrawText(painter, n.label, style.font,
             model.notes[static_cast<std::size_t>(n.note)].shaded ? style.shading : style.text);
  for (const GraphText& line : layout.answer) DrawText(painter, line, style.font, style.text);
  for (const GraphText& line : layout.shape) DrawText(painter, line, style.font, style.text);
  painter.restore();
}
