#include "controls/KyvoIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <map>

#include "controls/BackgroundPictures.h"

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

namespace {

// The sizes the window's icon is offered in (the window manager picks).
constexpr int IconSides[] = {16, 24, 32, 48, 64};

QString IconPictureName(int side) { return QStringLiteral("program icon %1").arg(side); }

// Draws the icon at a size only when that size is asked for. The window
// system is offered the small sizes a title bar and a task list use; other
// sizes (the About box's) are drawn on request. Drawing all of them up front
// made every start pay for a 256-pixel picture nobody looks at.
class TProgramIconEngine : public QIconEngine {
 public:
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    return QSize(side, side);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  // On a high-resolution screen the icon is drawn with as many pixels as the
  // screen shows.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    const int side = qCeil(actualSize(size, mode, state).width() * std::max(scale, 1.0));
    if (side <= 0) return QPixmap();
    auto found = Drawn.find(side);
    if (found == Drawn.end()) {
      QImage image = TakeBackgroundPicture(IconPictureName(side));
      if (image.isNull()) image = KyvoProgramIconImage(side);
      found = Drawn.emplace(side, QPixmap::fromImage(image)).first;
    }
    QPixmap drawn = found->second;
    drawn.setDevicePixelRatio(std::max(scale, 1.0));
    return drawn;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPixmap drawn = scaledPixmap(rect.size(), mode, state, painter->device()->devicePixelRatio());
    const QSize shown = drawn.deviceIndependentSize().toSize();
    painter->drawPixmap(QRect(rect.topLeft() + QPoint((rect.width() - shown.width()) / 2, (rect.height() - shown.height()) / 2),
                              shown),
                        drawn);
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const int side : IconSides) sizes.append(QSize(side, side));
    return sizes;
  }

  QString key() const override { return QStringLiteral("KyvoProgramIcon"); }
  QIconEngine* clone() const override { return new TProgramIconEngine(*this); }

 private:
  std::map<int, QPixmap> Drawn;
};

}  // namespace

QIcon KyvoProgramIcon() { return QIcon(new TProgramIconEngine); }

void DrawProgramIconInBackground() {
  std::vector<std::pair<QString, std::function<QImage()>>> drawings;
  for (const int side : IconSides) drawings.emplace_back(IconPictureName(side), [side] { return KyvoProgramIconImage(side); });
  DrawPicturesInBackground(std::move(drawings));
}
