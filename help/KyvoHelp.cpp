#include "help/KyvoHelp.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include "controls/KyvoMessages.h"
#include "help/HelpViewer.h"

namespace {

QString& HelpFilePath() {
  static QString path;
  return path;
}

// The one help window, made on the first request and kept (hidden when it is
// closed) until the help file changes or the program ends.
struct TOpenHelp {
  QPointer<QWidget> window;
  THelpViewer* viewer = nullptr;
};

TOpenHelp& TheHelp() {
  static TOpenHelp help;
  return help;
}

void CloseHelpWindow() { delete TheHelp().window.data(); }

THelpViewer* HelpViewerForFile() {
  TOpenHelp& help = TheHelp();
  if (help.window) return help.viewer;
  QString problem;
  THelpViewer* viewer = OpenHelpViewer(HelpFile(), problem);
  if (!viewer) {
    WarningMessage(problem);
    return nullptr;
  }
  // The window and its help engine go before the application does.
  static const QMetaObject::Connection closeAtExit =
      QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, &CloseHelpWindow);
  help.window = viewer->Window();
  help.viewer = viewer;
  return viewer;
}

}  // namespace

void SetHelpFile(const QString& path) {
  if (path == HelpFilePath()) return;
  HelpFilePath() = path;
  CloseHelpWindow();
}

QString HelpFile() { return HelpFilePath(); }

bool ShowHelpContents() {
  THelpViewer* viewer = HelpViewerForFile();
  if (!viewer) return false;
  viewer->ShowContents();
  return true;
}

bool ShowHelpIndex() {
  THelpViewer* viewer = HelpViewerForFile();
  if (!viewer) return false;
  viewer->ShowIndex();
  return true;
}

bool ShowHelpContext(int context) {
  THelpViewer* viewer = HelpViewerForFile();
  if (!viewer) return false;
  viewer->ShowContext(context);
  return true;
}
