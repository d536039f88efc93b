#pragma once

// A caption drawn with a 3-D effect: raised (highlight above left, shadow
// below right) or flat.

#include <QLabel>

class TKyvoEffectLabel : public QLabel {
  Q_OBJECT

 public:
  enum Effect { NoEffect, Raised };

  explicit TKyvoEffectLabel(QWidget* owner = nullptr);

  void SetEffect(Effect effect);
  void SetColours(const QColor& face, const QColor& highlight, const QColor& shadow);
  void SetDepth(int pixels);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Effect effect_ = NoEffect;
  QColor face_, highlight_, shadow_;
  int depth_ = 2;
};
