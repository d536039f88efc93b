#pragma once

// A spin edit whose number can only be stepped (its buttons or the arrow
// keys), not typed, with a settable auto-repeat interval.

#include <QSpinBox>

class TKyvoSpinEdit : public QSpinBox {
  Q_OBJECT

 public:
  explicit TKyvoSpinEdit(QWidget* owner = nullptr);

  int RepeatInterval() const { return repeatInterval_; }
  void SetRepeatInterval(int milliseconds) { repeatInterval_ = milliseconds; }
  void SetMaxLength(int characters);

 private:
  int repeatInterval_ = 250;
};
