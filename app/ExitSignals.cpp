#include "app/ExitSignals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <utility>

namespace {

// The handler only writes the signal's number into a socket the event loop
// watches: nothing else is safe inside a signal handler.
int signalSocket[2] = {-1, -1};
constexpr int HandledSignals[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void NoteSignal(int signal) {
  const int saved = errno;
  const char number = static_cast<char>(signal);
  if (::write(signalSocket[1], &number, 1) < 0) {
    // Nothing can be done inside the handler.
  }
  errno = saved;
}

}  // namespace

TExitSignals::TExitSignals(std::function<void(int)> beforeExit, QObject* owner)
    : QObject(owner), beforeExit_(std::move(beforeExit)) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSocket) != 0) return;
  notifier_ = new QSocketNotifier(signalSocket[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { Take(); });
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : HandledSignals) {
    // Started with hangups ignored (nohup): they stay ignored.
    struct sigaction before {};
    if (signal == SIGHUP && ::sigaction(SIGHUP, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

TExitSignals::~TExitSignals() {
  for (int signal : HandledSignals) std::signal(signal, SIG_DFL);
}

void TExitSignals::Take() {
  char number = 0;
  if (::read(signalSocket[0], &number, 1) != 1) return;
  notifier_->setEnabled(false);
  if (beforeExit_) beforeExit_(number);
  std::signal(number, SIG_DFL);
  std::raise(number);
}
