#include "controls/KyvoStatusBar.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <algorithm>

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

namespace {
// Text starts this far inside a panel; panels stand this far apart.
constexpr int PanelIndent = 3;
constexpr int PanelGap = 2;
}  // namespace

QLabel* TKyvoStatusBar::AddPanel(int width) {
  auto* panel = new QLabel(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(nextLeft_, 1, width - PanelGap, height() - 2);
  panel->setIndent(PanelIndent);
  nextLeft_ += width;
  return panel;
}

QLabel* TKyvoStatusBar::AddKeyPanel(LockKey key, const QString& caption, int width) {
  // Wide enough for its longest text, "caption Off", in the font actually
  // used: a face standing in for MS Sans Serif may be wider than it. Beside
  // the text: the indent, the sunken border on both sides, the gap between
  // panels, and a pixel of air each side.
  const int text = QFontMetrics(font()).horizontalAdvance(caption + QStringLiteral(" Off"));
  width = std::max(width, text + PanelIndent + 2 * 1 + PanelGap + 2);
  QLabel* label = AddPanel(width);
  keyPanels_.append({key, caption, label});
  // The keys' states are asked of the display when the window's making is
  // done: each question is a round trip to it, the first one starting its
  // keyboard extension. Until then the panel shows its caption.
  label->setText(caption);
  if (!firstRefreshQueued_) {
    firstRefreshQueued_ = true;
    QTimer::singleShot(0, this, &TKyvoStatusBar::Refresh);
  }
  return label;
}

QLabel* TKyvoStatusBar::AddDateTimePanel(int width) {
  dateTime_ = AddPanel(width);
  ShowDateTime();
  return dateTime_;
}

QLabel* TKyvoStatusBar::AddTextPanel(int width) { return AddPanel(width); }

bool TKyvoStatusBar::LockKeyState(LockKey key, bool& on) {
#ifdef KYVO_HAVE_X11
  if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
    Display* display = x11->display();
    // The indicators' atoms, asked of the server once: each question is a
    // round trip, and the panels are refreshed twice a second.
    static Display* atomsOf = nullptr;
    static Atom atoms[3] = {None, None, None};
    if (display != atomsOf) {
      atomsOf = display;
      atoms[0] = atoms[1] = atoms[2] = None;
    }
    const int index = key == LockKey::Caps ? 0 : key == LockKey::Num ? 1 : 2;
    if (display && atoms[index] == None) {
      const char* name = index == 0 ? "Caps Lock" : index == 1 ? "Num Lock" : "Scroll Lock";
      atoms[index] = XInternAtom(display, name, False);
    }
    Bool state = False;
    if (display && XkbGetNamedIndicator(display, atoms[index], nullptr, &state, nullptr, nullptr)) {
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
  for (const KeyPanel& panel : keyPanels_) ShowKeyState(panel);
  ShowDateTime();
}

void TKyvoStatusBar::ShowKeyState(const KeyPanel& panel) {
  bool on = false;
  const bool known = LockKeyState(panel.key, on);
  const QString text = known ? panel.caption + (on ? QStringLiteral(" On") : QStringLiteral(" Off")) : panel.caption;
  if (panel.label->text() != text) panel.label->setText(text);
  panel.label->setEnabled(!known || on);
}

// By hand: a regular expression here would compile (and load its library)
// while the window is being made.
QString TKyvoStatusBar::WithoutSeconds(QString format) {
  static constexpr QStringView kept = u"hHmaAp";
  for (qsizetype at = format.indexOf(u's'); at >= 0; at = format.indexOf(u's', at)) {
    qsizetype end = at;
    while (end < format.size() && format[end] == u's') ++end;
    qsizetype begin = at;
    while (begin > 0 && !kept.contains(format[begin - 1])) --begin;
    format.remove(begin, end - begin);
    at = begin;
  }
  return format;
}

void TKyvoStatusBar::ShowDateTime() {
  if (!dateTime_) return;
  const QLocale locale = QLocale::system();
  const QDateTime now = QDateTime::currentDateTime();
  // The locale's short time without seconds.
  const QString timeFormat = WithoutSeconds(locale.timeFormat(QLocale::ShortFormat));
  const QString text = locale.toString(now, QStringLiteral("ddd dd MMM yyyy ")) + locale.toString(now.time(), timeFormat);
  if (dateTime_->text() != text) dateTime_->setText(text);
}
