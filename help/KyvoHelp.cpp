#include "help/KyvoHelp.h"

#include <QApplication>
#include <QEvent>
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

// Help asked for while a modal dialog is open must be usable beside it: the
// toolkit blocks every window but the dialog's own, so for that time the help
// window belongs to the dialog (kept above it by the window manager). When
// the dialog goes, the help window is a window of its own again, where it was.
class THelpOwner : public QObject {
 public:
  static THelpOwner& Get() {
    static THelpOwner* owner = new THelpOwner(qApp);
    return *owner;
  }

  void OwnBy(QWidget* help, QWidget* owner) {
    if (!help || help == owner || help->parentWidget() == owner) return;
    Reparent(help, owner);
    if (!owner) return;
    owner->installEventFilter(this);
    connect(owner, &QObject::destroyed, this, [this, help = QPointer<QWidget>(help)] {
      if (help) Reparent(help, nullptr);
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
      watched->removeEventFilter(this);
      QWidget* help = TheHelp().window;
      if (help && help->parentWidget() == watched) Reparent(help, nullptr);
    }
    return false;
  }

 private:
  using QObject::QObject;

  static void Reparent(QWidget* help, QWidget* owner) {
    const bool shown = help->isVisible() && !help->isMinimized();
    const QRect geometry = help->geometry();
    help->setParent(owner, help->windowFlags() | Qt::Window);
    if (!shown) return;
    help->setGeometry(geometry);
    help->show();
  }
};

// The window the help is for: the modal dialog on top, or none.
void OwnHelpWindow(THelpViewer* viewer) { THelpOwner::Get().OwnBy(viewer->Window(), QApplication::activeModalWidget()); }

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
  OwnHelpWindow(viewer);
  viewer->ShowContents();
  return true;
}

bool ShowHelpIndex() {
  THelpViewer* viewer = HelpViewerForFile();
  if (!viewer) return false;
  OwnHelpWindow(viewer);
  viewer->ShowIndex();
  return true;
}

bool ShowHelpContext(int context) {
  THelpViewer* viewer = HelpViewerForFile();
  if (!viewer) return false;
  OwnHelpWindow(viewer);
  viewer->ShowContext(context);
  return true;
}
