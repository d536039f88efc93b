#pragma once

// Key clicks with the text the X11 platform attaches to them. Qt Test's own
// key clicks differ for some keys (its Delete carries no text, X11's carries
// U+007F), and a key filter that reads the text must see what a person's
// keyboard sends.

#include <QString>
#include <QTest>
#include <QWidget>

namespace platform_keys {

// The text xcb gives a key press.
inline QString X11Text(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  switch (key) {
    case Qt::Key_Delete: return QStringLiteral("\x7f");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    default: break;
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    if (modifiers & Qt::ControlModifier) return QString(QChar(char16_t(key - Qt::Key_A + 1)));
    const QChar letter(char16_t(u'a' + (key - Qt::Key_A)));
    return (modifiers & Qt::ShiftModifier) ? QString(letter.toUpper()) : QString(letter);
  }
  if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) return QString(QChar(char16_t(key)));
  return QString();  // arrows, Home, End, Insert, function keys, Backtab
}

inline void Click(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::sendKeyEvent(QTest::Press, widget, key, X11Text(key, modifiers), modifiers);
  QTest::sendKeyEvent(QTest::Release, widget, key, X11Text(key, modifiers), modifiers);
}

// Types plain ASCII text one key at a time.
inline void Type(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    const char16_t u = c.unicode();
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key(u >= u'a' && u <= u'z' ? u - 32 : u), QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key(u >= u'a' && u <= u'z' ? u - 32 : u), QString(c),
                        Qt::NoModifier);
  }
}

}  // namespace platform_keys
