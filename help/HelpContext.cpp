/*
 * Passes help requests to one replaceable handler and turns F1 into such a request. The handler
 * sits in a function-local static, so setting it during start-up does not depend on initialisation
 * order. The key filter hangs on the application object and therefore sees key events before the
 * widgets do.
 */
#include "help/HelpContext.h"

namespace {
std::function<void(const HelpRequest&)>& Handler() {
  static std::function<void(const HelpRequest&)> handler;
  return handler;
}
}  // namespace

void SetHelpRequestHandler(std::function<void(const HelpRequest&)> handler) { Handler() = std::move(handler); }

void RequestHelp(const HelpRequest& request) {
  if (Handler()) Handler()(request);
}

#include <QApplication>
#include <QKeyEvent>

namespace {

class HelpKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is masked out, so it alone does not disqualify F1.
    if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    // The event reaches every widget from the focus up; answer it once, for
    // the open menu or the focused control.
    QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
    if (target && watched != target) return false;
    RequestHelpFor(target ? target : static_cast<QWidget*>(watched));
    return true;
  }
};

}  // namespace

void InstallHelpKey() {
  static HelpKeyFilter* filter = nullptr;
  if (!filter && qApp) {
    filter = new HelpKeyFilter(qApp);
    qApp->installEventFilter(filter);
  }
}

