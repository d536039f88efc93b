/*
 * Gives each spin edit a private proxy style that answers its auto-repeat hints from the edit's
 * own interval and leaves other hints to the base style.
 */
#include "controls/KyvoSpinEdit.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace {

// Auto-repeat of the spin edit's buttons and arrow keys at its own interval.
class SpinRepeatStyle : public QProxyStyle {
 public:
  explicit SpinRepeatStyle(TKyvoSpinEdit* spin) : spin_(spin) {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    // The threshold is the wait before the first repeat, so at 250 that wait is 250 ms too.
    if (widget == spin_ &&
        (hint == SH_SpinBox_ClickAutoRepeatRate || hint == SH_SpinBox_KeyPressAutoRepeatRate ||
         hint == SH_SpinBox_ClickAutoRepeatThreshold))
      return spin_->RepeatInterval();
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }

 private:
  TKyvoSpinEdit* spin_;
};

}  // namespace

TKyvoSpinEdit::TKyvoSpinEdit(QWidget* owner) : QSpinBox(owner) {
  // Set on the inner line edit because a read-only spin box would refuse stepping too.
  lineEdit()->setReadOnly(true);  // stepped, never typed
  auto* repeatStyle = new SpinRepeatStyle(this);
  // setStyle takes no ownership, so the parent deletes the style.
  repeatStyle->setParent(this);
  setStyle(repeatStyle);
}

void TKyvoSpinEdit::SetMaxLength(int characters) { lineEdit()->setMaxLength(characters); }

void TKyvoSpinEdit::SetTypingAllowed(bool allowed) { lineEdit()->setReadOnly(!allowed); }
