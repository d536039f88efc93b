#pragma once

// Answers the modal windows a command opens, one step for each in turn: a
// step gets the window when it has come up (and is the active modal window)
// and does what a user would, such as pressing a button.

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <queue>

class ModalScript {
 public:
  using Step = std::function<void(QWidget*)>;

  ModalScript() : state_(std::make_shared<State>()) { Arm(state_); }
  ~ModalScript() { state_->stopped = true; }
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  ModalScript& Then(Step step) {
    state_->steps.push(std::move(step));
    return *this;
  }
  // The steps not run (because their window never came).
  std::size_t Left() const { return state_->steps.size(); }
  // The captions of the windows the steps were given, in order.
  const QStringList& Seen() const { return state_->seen; }

 private:
  struct State {
    std::queue<Step> steps;
    QPointer<QWidget> last;
    QStringList seen;
    bool stopped = false;
  };

  static void Arm(const std::shared_ptr<State>& state) {
    QTimer::singleShot(10, [state] {
      if (state->stopped) return;
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal != state->last && modal->isVisible() && !state->steps.empty()) {
        state->last = modal;
        state->seen.append(modal->windowTitle());
        Step step = std::move(state->steps.front());
        state->steps.pop();
        step(modal);
      } else if (!modal) {
        state->last = nullptr;
      }
      Arm(state);
    });
  }

  std::shared_ptr<State> state_;
};
