/*
 * Replays the recorded items of one page as painter calls, in the order they were recorded, so
 * later items cover earlier ones. The painter is moved to the origin and scaled once; after that
 * each item's inches are multiplied up to font units, the units its fonts are sized in. The
 * painter's state is saved first and restored at the end, so the caller gets it back as it was.
 */
#include "reports/PagePainter.h"

#include <QPainter>
#include <algorithm>
#include <vector>

#include "reports/PageStream.h"
#include "reports/ReportFonts.h"

void PaintPage(QPainter& painter, const TPageStream& stream, int page, double pixelsPerInch, QPointF origin) {
  if (page < 1 || page > stream.PageCount() || pixelsPerInch <= 0) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.translate(origin);
  // Font units: the fonts are sized in 1/7200 inch.
  const double scale = pixelsPerInch / ReportFontUnitsPerInch;
  painter.scale(scale, scale);
  const double unit = ReportFontUnitsPerInch;
  // One painter unit expressed in font units: at 96 units per inch the scale is 96 / 7200, so this
  // is 75. A recorded width of 0 is raised to it.
  const double minimumPen = 1.0 / scale;

  std::vector<QFont> fonts;
  fonts.reserve(stream.Fonts.size());
  for (const TReportFont& f : stream.Fonts) fonts.push_back(ReportQFont(f));
  int currentFont = -1;

  painter.setBrush(Qt::NoBrush);
  for (const TPageItem& item : stream.Pages[page - 1].items) {
    switch (item.kind) {
      case TPageItem::Text:
        // The font is set only when the index changes; an index outside the table leaves the
        // previous font in place.
        if (item.font != currentFont && item.font >= 0 && item.font < static_cast<int>(fonts.size())) {
          painter.setFont(fonts[item.font]);
          currentFont = item.font;
        }
        painter.setPen(item.colour);
        painter.drawText(QPointF(item.at.x() * unit, item.at.y() * unit), item.text);
        break;
      case TPageItem::Line: {
        QPen pen(item.colour);
        pen.setWidthF(std::max(item.pen * unit, minimumPen));
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(item.at.x() * unit, item.at.y() * unit), QPointF(item.to.x() * unit, item.to.y() * unit));
        break;
      }
      case TPageItem::Fill: {
        // Integer arithmetic, rounded down: a shade of 25 gives 255 * 75 / 100 = 191.
        const int grey = 255 * (100 - item.shade) / 100;
        const QRectF r(item.rect.x() * unit, item.rect.y() * unit, item.rect.width() * unit, item.rect.height() * unit);
        painter.fillRect(r, QColor(grey, grey, grey));
        break;
      }
      case TPageItem::Shape: {
        QPolygonF points;
        points.reserve(item.points.size());
        for (const QPointF& p : item.points) points << p * unit;
        // The fill goes first and without a pen, so that the outline lies on top. The brush is
        // then cleared, or the outline's drawPolygon would fill as well.
        if (item.closed && item.fill.isValid()) {
          painter.setPen(Qt::NoPen);
          painter.setBrush(item.fill);
          painter.drawPolygon(points);
          painter.setBrush(Qt::NoBrush);
        }
        if (item.outline) {
          QPen pen(item.colour, std::max(item.pen * unit, minimumPen), item.penStyle, Qt::FlatCap, Qt::RoundJoin);
          painter.setPen(pen);
          if (item.closed) painter.drawPolygon(points);
          else painter.drawPolyline(points);
        }
        break;
      }
    }
  }
  painter.restore();
}
