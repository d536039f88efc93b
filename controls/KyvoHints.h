#pragma once

// How the application shows hints (tool tips): not at all, in the standard
// tool tip window, or as balloons: a rounded window with a pointer toward the
// control the hint belongs to.

#include <QPointer>
#include <QTimer>
#include <QWidget>

enum class HintStyle { None = 0, Standard = 1, Balloon = 2 };

// For the whole application; a hint state outside 0..2 shows standard hints.
void SetHintStyle(HintStyle style);
void SetHintStyle(int hintState);
HintStyle CurrentHintStyle();

// The balloon window. Shown by the hint style's event handling; public for
// tests and screenshots.
class TKyvoBalloonHint : public QWidget {
  Q_OBJECT

 public:
  static TKyvoBalloonHint* Instance();

  // Shows text in a balloon whose pointer touches `at` (screen coordinates),
  // for `owner` (hidden again when the pointer leaves it).
  void ShowHint(const QString& text, const QPoint& at, QWidget* owner);
  void HideHint();
  QWidget* Owner() const { return owner_; }
  // The pointer points up (the balloon is below its point) or down.
  bool PointsUp() const { return pointsUp_; }

  static constexpr int PointerHeight = 10;
  static constexpr int Radius = 7;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TKyvoBalloonHint();
  QPainterPath Outline() const;

  QString text_;
  QPointer<QWidget> owner_;
  bool pointsUp_ = true;
  int pointerX_ = 0;
  QTimer hideTimer_;
};
