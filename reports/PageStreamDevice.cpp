/*
 * Turns QPainter calls into page items of a report. QPainter asks the device for its engine and
 * metrics, reports changes of pen, brush and transform through updateState, and then calls a draw
 * method. The draw methods depend on the state kept from the last update: AddShape and
 * drawTextItem map points to page inches, add the colours and sizes and hand the item to the
 * report. The engine holds the report by reference, so the report must outlive the drawing.
 */
#include "reports/PageStreamDevice.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <climits>
#include <cmath>

#include "reports/BaseReport.h"
#include "reports/ReportFonts.h"

// The painter hands everything to this engine untransformed (it claims every
// feature), so the engine applies the painter's transform itself and turns
// each call into page items.
class TPageStreamEngine final : public QPaintEngine {
 public:
  TPageStreamEngine(TBaseReport& report, QPointF origin) : QPaintEngine(AllFeatures), report_(report), origin_(origin) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return User; }

  // Only the flagged parts of the state are copied; the others keep their earlier values, which
  // the draw calls read later.
  void updateState(const QPaintEngineState& state) override {
    const DirtyFlags flags = state.state();
    if (flags & DirtyPen) pen_ = state.pen();
    if (flags & DirtyBrush) brush_ = state.brush();
    if (flags & DirtyTransform) transform_ = state.transform();
  }

  // Every mode but PolylineMode counts as closed, and so may be filled.
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    AddShape(QPolygonF(QList<QPointF>(points, points + count)), mode != PolylineMode);
  }
  void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
    QPolygonF polygon;
    for (int i = 0; i < count; ++i) polygon << QPointF(points[i]);
    AddShape(polygon, mode != PolylineMode);
  }
  void drawLines(const QLineF* lines, int count) override {
    for (int i = 0; i < count; ++i) AddShape(QPolygonF{lines[i].p1(), lines[i].p2()}, false, false);
  }
  void drawLines(const QLine* lines, int count) override {
    for (int i = 0; i < count; ++i) AddShape(QPolygonF{QPointF(lines[i].p1()), QPointF(lines[i].p2())}, false, false);
  }
  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) AddShape(QPolygonF(rects[i]), true);
  }
  void drawRects(const QRect* rects, int count) override {
    for (int i = 0; i < count; ++i) AddShape(QPolygonF(QRectF(rects[i])), true);
  }
  // Curves are flattened to line segments and each subpath becomes a shape of its own, closed when
  // its last point equals its first.
  void drawPath(const QPainterPath& path) override {
    for (const QPolygonF& polygon : path.toSubpathPolygons()) AddShape(polygon, polygon.isClosed());
  }
  // QPaintEngine declares this pure virtual, so a body is needed even though nothing is recorded.
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    const QFont font = item.font();
    // The determinant is the factor for areas, so its root is the factor for lengths: a painter
    // scaled by 2 both ways has determinant 4 and doubles the font size.
    const double scale = std::sqrt(std::abs(transform_.determinant()));
    // A font sized in points has pixelSize -1 and is converted: 10 points are 10 * 7200 / 72 =
    // 1000 units, which become 10 points again below when the scale is 1.
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * ReportFontUnitsPerInch / 72;
    TReportFont reportFont;
    reportFont.face = font.family();
    reportFont.points = pixels * scale * 72 / ReportFontUnitsPerInch;
    reportFont.bold = font.bold();
    reportFont.italic = font.italic();
    reportFont.underline = font.underline();
    reportFont.strikeOut = font.strikeOut();
    TPageItem text;
    text.kind = TPageItem::Text;
    text.at = ToPage(p);
    text.text = item.text();
    text.font = report_.FontIndex(reportFont);
    text.colour = pen_.color();
    report_.AddItem(std::move(text));
  }

 private:
  // With the origin at 1 inch, a transformed coordinate of 3600 lands at 1 + 3600 / 7200 = 1.5
  // inches.
  QPointF ToPage(const QPointF& p) const { return origin_ + transform_.map(p) / ReportFontUnitsPerInch; }

  void AddShape(const QPolygonF& polygon, bool closed, bool fillable = true) {
    TPageItem shape;
    shape.kind = TPageItem::Shape;
    shape.closed = closed;
    shape.points.reserve(polygon.size());
    for (const QPointF& p : polygon) shape.points << ToPage(p);
    // Patterns and gradients leave fill invalid, which the page painter takes as no fill.
    if (closed && fillable && brush_.style() == Qt::SolidPattern) shape.fill = brush_.color();
    if (pen_.style() != Qt::NoPen) {
      shape.outline = true;
      shape.colour = pen_.color();
      shape.pen = pen_.widthF() * std::sqrt(std::abs(transform_.determinant())) / ReportFontUnitsPerInch;
      shape.penStyle = pen_.style();
    }
    if (shape.fill.isValid() || shape.outline) report_.AddItem(std::move(shape));
  }

  TBaseReport& report_;
  QPointF origin_;
  QPen pen_;
  QBrush brush_;
  QTransform transform_;
};

TPageStreamDevice::TPageStreamDevice(TBaseReport& report, const QRectF& area)
    : area_(area), engine_(std::make_unique<TPageStreamEngine>(report, area.topLeft())) {}

// Defined here, where TPageStreamEngine is complete, because unique_ptr needs the full type to
// delete it.
TPageStreamDevice::~TPageStreamDevice() = default;

QPaintEngine* TPageStreamDevice::paintEngine() const { return engine_.get(); }

QRectF TPageStreamDevice::Bounds() const {
  return QRectF(0, 0, area_.width() * ReportFontUnitsPerInch, area_.height() * ReportFontUnitsPerInch);
}

// One device pixel is one font unit, so an area 2 inches wide reports 14400; logical and physical
// resolution agree.
int TPageStreamDevice::metric(PaintDeviceMetric metric) const {
  const int dpi = static_cast<int>(ReportFontUnitsPerInch);
  switch (metric) {
    case PdmWidth: return static_cast<int>(std::lround(area_.width() * dpi));
    case PdmHeight: return static_cast<int>(std::lround(area_.height() * dpi));
    case PdmWidthMM: return static_cast<int>(std::lround(area_.width() * 25.4));
    case PdmHeightMM: return static_cast<int>(std::lround(area_.height() * 25.4));
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
  }
}
