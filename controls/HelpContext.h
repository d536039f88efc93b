#pragma once

// The help context number of a control, kept on the control itself; the help
// window opens the topic with that number.

#include <QVariant>
#include <QWidget>

inline constexpr const char* HelpContextProperty = "helpContext";

inline void SetHelpContext(QWidget* control, int context) { control->setProperty(HelpContextProperty, context); }

// The number of the control, or of the nearest parent that has one; 0 for none.
inline int HelpContextOf(const QWidget* control) {
  for (const QWidget* w = control; w; w = w->parentWidget())
    if (const QVariant v = w->property(HelpContextProperty); v.isValid() && v.toInt() != 0) return v.toInt();
  return 0;
}
