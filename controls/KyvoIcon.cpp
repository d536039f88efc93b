#include "controls/KyvoIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

QImage KyvoProgramIconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 64.0, size / 64.0);

  // A rounded navy tile.
  QLinearGradient tile(0, 0, 0, 64);
  tile.setColorAt(0, QColor(0x28, 0x3C, 0x9C));
  tile.setColorAt(1, QColor(0x00, 0x00, 0x80));
  p.setPen(Qt::NoPen);
  p.setBrush(tile);
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);

  // The curve over an axis, the area left of a bound shaded.
  QPainterPath curve;
  const QRectF area(8, 14, 48, 38);
  for (int i = 0; i <= 48; ++i) {
    const double z = -3.0 + 6.0 * i / 48;
    const QPointF point(area.left() + area.width() * i / 48, area.bottom() - area.height() * std::exp(-z * z / 2));
    i == 0 ? curve.moveTo(point) : curve.lineTo(point);
  }
  QPainterPath shaded = curve;
  shaded.lineTo(area.bottomRight());
  shaded.lineTo(area.bottomLeft());
  shaded.closeSubpath();
  p.save();
  p.setClipRect(QRectF(area.left(), 0, area.width() * 0.62, 64));
  p.fillPath(shaded, QColor(0xFF, 0xC8, 0x1E));
  p.restore();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(curve);
  p.drawLine(QPointF(area.left() - 2, area.bottom()), QPointF(area.right() + 2, area.bottom()));
  return image;
}

QIcon KyvoProgramIcon() {
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(KyvoProgramIconImage(size)));
  return icon;
}
