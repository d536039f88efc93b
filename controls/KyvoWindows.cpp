#include "controls/KyvoWindows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace {

// How long the window manager is given to frame a window just shown.
constexpr int FramedAfterMs = 100;

QPointer<QWidget>& TheMainWindow() {
  static QPointer<QWidget> window;
  return window;
}

// A tool window, pop-up or tooltip is no owner of dialogs: the window it
// belongs to is.
QWidget* OwningWindow(QWidget* window) {
  while (window) {
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Tool && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen) return window;
    QWidget* parent = window->parentWidget();
    window = parent ? parent->window() : nullptr;
  }
  return nullptr;
}

QRect AvailableArea(const QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// The size the window takes with its frame: before it is first shown it has
// none, and the frame of the main window (or nothing) tells how much it adds.
QSize FrameSize(const QWidget* window) {
  QSize frame = window->frameGeometry().size().expandedTo(window->size());
  if (frame == window->size()) {
    if (const QWidget* main = TheMainWindow(); main && main != window && main->isVisible())
      frame += main->frameGeometry().size() - main->size();
  }
  return frame;
}

}  // namespace

void MinimizeApplication() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && !(window->windowFlags() & Qt::ToolTip) &&
        window->windowType() != Qt::Popup)
      window->showMinimized();
}

void SetMainWindow(QWidget* window) { TheMainWindow() = window; }

QWidget* MainWindow() { return TheMainWindow(); }

QWidget* CommandWindow() {
  if (QWidget* modal = OwningWindow(QApplication::activeModalWidget())) return modal;
  if (QWidget* active = OwningWindow(QApplication::activeWindow())) return active;
  return TheMainWindow();
}

QPoint PlaceInArea(const QPoint& wanted, const QSize& frame, const QRect& area) {
  if (area.isEmpty()) return wanted;
  const int x = std::max(area.left(), std::min(wanted.x(), area.left() + area.width() - frame.width()));
  const int y = std::max(area.top(), std::min(wanted.y(), area.top() + area.height() - frame.height()));
  return {x, y};
}

void CentreOnScreen(QWidget* window) {
  const QRect area = AvailableArea(window);
  if (area.isEmpty()) return;
  const QSize frame = FrameSize(window);
  window->move(PlaceInArea(area.center() - QPoint(frame.width() / 2, frame.height() / 2), frame, area));
}

void KeepOnScreen(QWidget* window) {
  const QRect area = AvailableArea(window);
  if (area.isEmpty()) return;
  const QPoint at = window->frameGeometry().topLeft();
  const QPoint placed = PlaceInArea(at, FrameSize(window), area);
  if (placed != at) window->move(placed);
}

void KeepOnScreenOnceFramed(QWidget* window) {
  QTimer::singleShot(FramedAfterMs, window, [window] {
    if (window->isVisible() && !window->isMinimized()) KeepOnScreen(window);
  });
}
