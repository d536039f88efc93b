#pragma once

// A status bar of fixed-width panels: lock-key indicators (Caps Lock, Scroll
// Lock, Num Lock, where the windowing system reports them) and the current
// date and time, refreshed every half second.

#include <QFrame>
#include <QList>

class QLabel;
class QTimer;

enum class LockKey { Caps, Scroll, Num };

class TKyvoStatusBar : public QFrame {
  Q_OBJECT

 public:
  explicit TKyvoStatusBar(QWidget* owner = nullptr);

  // Panels are laid out from the left in the order they are added.
  QLabel* AddKeyPanel(LockKey key, const QString& caption, int width);
  // Date and time in the system locale: short day name, day, short month
  // name, year and the short time, e.g. "Tue 15 Dec 2026 10:22".
  QLabel* AddDateTimePanel(int width);
  // A panel for a text of the window's own.
  QLabel* AddTextPanel(int width);

  // The lock key's state, when the windowing system tells it.
  static bool LockKeyState(LockKey key, bool& on);
  // A time format without its seconds: each run of 's' goes, with what stands
  // between it and the hours, minutes or AM/PM before it ("HH:mm:ss" gives
  // "HH:mm", "h:mm:ss AP" gives "h:mm AP").
  static QString WithoutSeconds(QString format);

  void Refresh();

 private:
  struct KeyPanel {
    LockKey key;
    QString caption;
    QLabel* label;
  };
  QLabel* AddPanel(int width);
  void ShowKeyState(const KeyPanel& panel);
  void ShowDateTime();

  QList<KeyPanel> keyPanels_;
  QLabel* dateTime_ = nullptr;
  QTimer* timer_ = nullptr;
  bool firstRefreshQueued_ = false;
  int nextLeft_ = 0;
};
