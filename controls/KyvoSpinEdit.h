#pragma once

// A spin edit whose number is stepped (its buttons or the arrow keys), and
// typed too where that is allowed, with a settable auto-repeat interval.

#include <QSpinBox>

class TKyvoSpinEdit : public QSpinBox {
  Q_OBJECT

 public:
  explicit TKyvoSpinEdit(QWidget* owner = nullptr);

  int RepeatInterval() const { return repeatInterval_; }
  void SetRepeatInterval(int milliseconds) { repeatInterval_ = milliseconds; }
  void SetMaxLength(int characters);
  // A number typed within the range is taken as well (off at first).
  void SetTypingAllowed(bool allowed);

 private:
  int repeatInterval_ = 250;
};
