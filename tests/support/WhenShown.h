#pragma once

// Runs an action on a window of a given kind as soon as it is on screen: for
// commands that open modal windows (the caller is inside that window's loop
// when the action runs). A window that never comes leaves the watch running:
// stop it with the handle returned.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

template <class W>
QPointer<QTimer> WhenShown(std::function<void(W*)> action) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) {
        timer->stop();
        timer->deleteLater();
        action(found);
        return;
      }
  });
  timer->start();
  return timer;
}
