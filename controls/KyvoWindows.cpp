#include "controls/KyvoWindows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void MinimizeApplication() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && !(window->windowFlags() & Qt::ToolTip) &&
        window->windowType() != Qt::Popup)
      window->showMinimized();
}

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize frame = window->frameGeometry().size().expandedTo(window->size());
  window->move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
}
