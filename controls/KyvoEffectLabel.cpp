/*
 * Paints a caption as stacked copies of the same text and chooses its font lazily. The setters
 * only store values and schedule a repaint. Painting then asks DrawnFont for the font, which
 * measures again only when the text or contents width has changed.
 */
#include "controls/KyvoEffectLabel.h"

#include <QFontMetrics>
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

void TKyvoEffectLabel::FitFont(const QFont& face, int largestPixels) {
  fitFace_ = face;
  fitLargest_ = largestPixels;
  // Drops the cached fit, which the text and width alone would not show to be outdated.
  fittedWidth_ = -1;
  update();
}

QFont TKyvoEffectLabel::DrawnFont() {
  if (!fitFace_) return font();
  const int width = contentsRect().width();
  if (fittedWidth_ != width || fittedText_ != text()) {
    fitted_ = *fitFace_;
    // If even 8 pixels is too wide, the loop ends with that size and the caption overruns.
    for (int pixels = fitLargest_; pixels >= 8; --pixels) {
      fitted_.setPixelSize(pixels);
      if (QFontMetrics(fitted_).horizontalAdvance(text()) <= width) break;
    }
    fittedText_ = text();
    fittedWidth_ = width;
  }
  return fitted_;
}

void TKyvoEffectLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(DrawnFont());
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
