#include "controls/KyvoStatusBar.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QTimer>

#ifdef KYVO_HAVE_X11
#include <QtGui/qguiapplication_platform.h>
#include <X11/XKBlib.h>
#endif

TKyvoStatusBar::TKyvoStatusBar(QWidget* owner) : QFrame(owner) {
  timer_ = new QTimer(this);
  timer_->setInterval(500);
  connect(timer_, &QTimer::timeout, this, &TKyvoStatusBar::Refresh);
  timer_->start();
}

QLabel* TKyvoStatusBar::AddPanel(int width) {
  auto* panel = new QLabel(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(nextLeft_, 1, width - 2, height() - 2);
  panel->setIndent(3);
  nextLeft_ += width;
  return panel;
}

QLabel* TKyvoStatusBar::AddKeyPanel(LockKey key, const QString& caption, int width) {
  QLabel* label = AddPanel(width);
  keyPanels_.append({key, caption, label});
  Refresh();
  return label;
}

QLabel* TKyvoStatusBar::AddDateTimePanel(int width) {
  dateTime_ = AddPanel(width);
  Refresh();
  return dateTime_;
}

QLabel* TKyvoStatusBar::AddTextPanel(int width) { return AddPanel(width); }

bool TKyvoStatusBar::LockKeyState(LockKey key, bool& on) {
#ifdef KYVO_HAVE_X11
  if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
    Display* display = x11->display();
    const char* name = key == LockKey::Caps ? "Caps Lock" : key == LockKey::Num ? "Num Lock" : "Scroll Lock";
    Bool state = False;
    if (display && XkbGetNamedIndicator(display, XInternAtom(display, name, False), nullptr, &state, nullptr, nullptr)) {
      on = state != False;
      return true;
    }
  }
#else
  (void)key;
#endif
  on = false;
  return false;
}

void TKyvoStatusBar::Refresh() {
  for (const KeyPanel& panel : keyPanels_) {
    bool on = false;
    const bool known = LockKeyState(panel.key, on);
    const QString text = known ? panel.caption + (on ? QStringLiteral(" On") : QStringLiteral(" Off")) : panel.caption;
    if (panel.label->text() != text) panel.label->setText(text);
    panel.label->setEnabled(!known || on);
  }
  if (dateTime_) {
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    // The locale's short time without seconds.
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    timeFormat.remove(QRegularExpression(QStringLiteral("[^hHmaAp]*s+")));
    const QString text = locale.toString(now, QStringLiteral("ddd dd MMM yyyy ")) + locale.toString(now.time(), timeFormat);
    if (dateTime_->text() != text) dateTime_->setText(text);
  }
}
