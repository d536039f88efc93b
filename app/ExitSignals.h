#pragma once

// SIGTERM, SIGHUP and SIGINT (a kill, a closed terminal, Ctrl+C, the
// desktop ending the session) end the program as a normal exit does: the
// signal is taken in the event loop, the work a normal exit does is done,
// and then the process ends by that same signal, so whoever waits for it
// sees the signal it sent. A program started with hangups ignored (nohup)
// keeps ignoring them.

#include <QObject>
#include <functional>

class QSocketNotifier;

class TExitSignals : public QObject {
  Q_OBJECT

 public:
  // Installs the handlers; beforeExit runs in the event loop with the
  // signal's number, then the process ends by the signal.
  explicit TExitSignals(std::function<void(int signal)> beforeExit, QObject* owner = nullptr);
  ~TExitSignals() override;

 private:
  void Take();

  std::function<void(int)> beforeExit_;
  QSocketNotifier* notifier_ = nullptr;
};
