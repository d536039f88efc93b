#include "controls/KyvoEffectLabel.h"

#include <QPainter>

TKyvoEffectLabel::TKyvoEffectLabel(QWidget* owner) : QLabel(owner) {}

void TKyvoEffectLabel::SetEffect(Effect effect) {
  effect_ = effect;
  update();
}

void TKyvoEffectLabel::SetColours(const QColor& face, const QColor& highlight, const QColor& shadow) {
  face_ = face;
  highlight_ = highlight;
  shadow_ = shadow;
  update();
}

void TKyvoEffectLabel::SetDepth(int pixels) {
  depth_ = pixels;
  update();
}

void TKyvoEffectLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  const QRect area = contentsRect();
  const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
  if (effect_ == Raised) {
    for (int d = depth_; d >= 1; --d) {
      painter.setPen(shadow_);
      painter.drawText(area.translated(d, d), flags, text());
    }
    painter.setPen(highlight_);
    painter.drawText(area.translated(-1, -1), flags, text());
  }
  painter.setPen(face_.isValid() ? face_ : palette().color(QPalette::WindowText));
  painter.drawText(area, flags, text());
}
