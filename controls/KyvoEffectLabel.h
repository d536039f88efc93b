#pragma once

// A caption drawn with a 3-D effect: raised (highlight above left, shadow
// below right) or flat.

#include <QFont>
#include <QLabel>
#include <optional>

class TKyvoEffectLabel : public QLabel {
  Q_OBJECT

 public:
  enum Effect { NoEffect, Raised };

  explicit TKyvoEffectLabel(QWidget* owner = nullptr);

  void SetEffect(Effect effect);
  void SetColours(const QColor& face, const QColor& highlight, const QColor& shadow);
  void SetDepth(int pixels);
  // Draws the caption in face at the largest pixel size, from largestPixels
  // down to 8, at which it fits the label's width in the face actually
  // installed. The size is measured when the caption is first drawn, so that
  // making the label loads no font.
  void FitFont(const QFont& face, int largestPixels);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Effect effect_ = NoEffect;
  QColor face_, highlight_, shadow_;
  int depth_ = 2;
  // FitFont's request, and the font it gave for a caption and width.
  std::optional<QFont> fitFace_;
  int fitLargest_ = 0;
  QFont fitted_;
  QString fittedText_;
  int fittedWidth_ = -1;
  QFont DrawnFont();
};
