#include "preferences/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <optional>

#include "controls/KyvoWindows.h"
#include "preferences/KyvoSettings.h"

QRect KeepWithin(const QRect& frame, const QRect& available) {
  QRect r(frame.topLeft(), frame.size().boundedTo(available.size()));
  if (r.right() > available.right()) r.moveRight(available.right());
  if (r.bottom() > available.bottom()) r.moveBottom(available.bottom());
  if (r.left() < available.left()) r.moveLeft(available.left());
  if (r.top() < available.top()) r.moveTop(available.top());
  return r;
}

QRect PlaceBeside(const QRect& owner, const QSize& frame, const QSize& least, const QRect& available) {
  const int rooms[] = {available.right() - owner.right(), owner.left() - available.left(),
                       available.bottom() - owner.bottom(), owner.top() - available.top()};
  // On side i, the frame as large as it is asked for or as the room allows.
  const auto beside = [&](int i, bool narrowed) {
    QSize size = frame;
    if (narrowed && i < 2) size.setWidth(std::min(frame.width(), rooms[i]));
    if (narrowed && i >= 2) size.setHeight(std::min(frame.height(), rooms[i]));
    switch (i) {
      case 0: return QRect(QPoint(owner.right() + 1, owner.top()), size);
      case 1: return QRect(QPoint(owner.left() - size.width(), owner.top()), size);
      case 2: return QRect(QPoint(owner.left(), owner.bottom() + 1), size);
      default: return QRect(QPoint(owner.left(), owner.top() - size.height()), size);
    }
  };
  // The first side with room for the whole frame, else for a narrower one
  // no smaller than least; moved along the owner's edge into the area.
  for (const bool narrowed : {false, true})
    for (int i = 0; i < 4; ++i) {
      const int need = i < 2 ? (narrowed ? least.width() : frame.width()) : (narrowed ? least.height() : frame.height());
      if (rooms[i] < need) continue;
      const QRect placed = KeepWithin(beside(i, narrowed), available);
      if (!placed.intersects(owner)) return placed;
    }
  // No side has room: over the side with the most, as little over the owner
  // as the area allows.
  const int most = static_cast<int>(std::max_element(std::begin(rooms), std::end(rooms)) - std::begin(rooms));
  return KeepWithin(beside(most, false), available);
}

void RestoreWindowPlace(QWidget* window, const QString& group, QSize size) {
  const auto settings = OpenKyvoSettings();
  const auto read = [&](const char* name) {
    return settings ? ReadSettingInteger(*settings, group + u'/' + QString::fromLatin1(name)) : std::nullopt;
  };
  const auto left = read("Left");
  const auto top = read("Top");
  const auto width = read("Width");
  const auto height = read("Height");

  QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  QScreen* screen = owner ? owner->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  // No larger than the screen, whatever the settings say: a window of the
  // stored 2147483647 pixels would be invisible, catch the clicks meant for
  // others and take gigabytes to paint.
  const QSize most = screen ? screen->availableVirtualSize() : QSize(4096, 4096);
  window->setMaximumSize(most.expandedTo(window->minimumSizeHint()));
  if (width && height && *width > 0 && *height > 0) size = QSize(*width, *height).boundedTo(most);
  size = size.expandedTo(window->minimumSizeHint());

  // The frame's edges, as the owner's show them (the window has none until
  // it is first shown).
  QMargins edges;
  if (owner && owner->isVisible()) {
    const QRect frame = owner->frameGeometry(), client = owner->geometry();
    edges = QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                     frame.bottom() - client.bottom());
  }
  const QSize frameSize = size.grownBy(edges);

  QRect frame;
  if (left && top) {
    // A place far off every screen is brought back onto one.
    const auto clamped = [](int v) { return std::clamp(v, -100000, 100000); };
    frame = QRect(QPoint(clamped(*left), clamped(*top)), frameSize);
    if (QScreen* there = QGuiApplication::screenAt(frame.center())) screen = there;
    if (screen) frame = KeepWithin(frame, screen->availableGeometry());
  } else if (owner && screen) {
    frame = PlaceBeside(owner->frameGeometry(), frameSize, window->minimumSizeHint().grownBy(edges),
                        screen->availableGeometry());
  } else {
    frame = QRect(QPoint(0, 0), frameSize);
    if (screen) frame.moveCenter(screen->availableGeometry().center());
  }
  window->resize(frame.size().shrunkBy(edges).expandedTo(window->minimumSizeHint()));
  window->move(frame.topLeft());
  // The owner's edges are a guess at the window's: a resizable window may
  // have a border more.
  KeepOnScreenOnceFramed(window);
}

void StoreWindowPlace(const QWidget* window, const QString& group) {
  const auto settings = OpenKyvoSettings();
  if (!settings) return;
  const auto write = [&](const char* name, int value) {
    WriteSettingInteger(*settings, group + u'/' + QString::fromLatin1(name), value);
  };
  write("Left", window->x());
  write("Top", window->y());
  write("Width", window->width());
  write("Height", window->height());
  SyncSettings(*settings);
}
