#include "controls/KyvoHelp.h"

#include <QCoreApplication>
#include <QHelpEngine>
#include <QPointer>

#include "controls/KyvoHelpWindow.h"
#include "controls/KyvoMessages.h"

namespace {

QString& HelpFilePath() {
  static QString path;
  return path;
}

// The one help window, made on the first request and kept (hidden when it is
// closed) until the help file changes or the program ends.
QPointer<THelpWindow>& TheHelpWindow() {
  static QPointer<THelpWindow> window;
  return window;
}

void CloseHelpWindow() { delete TheHelpWindow().data(); }

THelpWindow* HelpWindowForFile() {
  QPointer<THelpWindow>& window = TheHelpWindow();
  if (window) return window;
  QString problem;
  std::unique_ptr<QHelpEngine> engine = OpenHelpCollection(HelpFile(), problem);
  if (!engine) {
    WarningMessage(problem);
    return nullptr;
  }
  // The window and its help engine go before the application does.
  static const QMetaObject::Connection closeAtExit =
      QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, &CloseHelpWindow);
  window = new THelpWindow(std::move(engine));
  return window;
}

}  // namespace

void SetHelpFile(const QString& path) {
  if (path == HelpFilePath()) return;
  HelpFilePath() = path;
  CloseHelpWindow();
}

QString HelpFile() { return HelpFilePath(); }

bool ShowHelpContents() {
  THelpWindow* window = HelpWindowForFile();
  if (!window) return false;
  window->ShowContents();
  return true;
}

bool ShowHelpIndex() {
  THelpWindow* window = HelpWindowForFile();
  if (!window) return false;
  window->ShowIndex();
  return true;
}

bool ShowHelpContext(int context) {
  THelpWindow* window = HelpWindowForFile();
  if (!window) return false;
  if (const QUrl topic = window->TopicOfContext(context); topic.isValid()) window->ShowTopic(topic);
  else window->ShowContents();
  return true;
}
