#pragma once

// A push button with a picture beside its caption, the caption optionally
// drawn sunken (a highlight copy one pixel down and right of the text), and a
// dotted focus mark while it has the focus.

#include <QPushButton>

class TKyvoButton : public QPushButton {
  Q_OBJECT

 public:
  explicit TKyvoButton(QWidget* owner = nullptr);

  bool SunkenText() const { return sunkenText_; }
  void SetSunkenText(bool on);
  QColor TextColour() const { return textColour_; }
  void SetTextColour(const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Enter or Return on the focused button presses it, as Space does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool sunkenText_ = false;
  QColor textColour_;
};
