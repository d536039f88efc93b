// The part of kyvopdf that needs the toolkit: the calculator window and the
// "report" and "plot" commands. The program loads it only for these; the other commands
// run without it.

#include <QAccessible>
#include <QEvent>
#include <QFontDatabase>
#include <QSessionManager>
#include <QTimer>

#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/DisplayCheck.h"
#include "app/ExitSignals.h"
#include "app/KyvoApplication.h"
#include "app/StartupTrace.h"
#include "app/WindowPart.h"
#include "calculator/PDFMain.h"
#include "cli/HistoryCommand.h"
#include "cli/PlotCommand.h"
#include "cli/ReportCommand.h"
#include "controls/KyvoConvert.h"
#include "controls/KyvoFonts.h"
#include "controls/KyvoIcon.h"
#include "controls/KyvoStyle.h"
#include "controls/KyvoWindows.h"
#include "help/HelpContext.h"
#include "help/KyvoHelp.h"
#include "reports/KyvoDM.h"

namespace {

// Traces the first time the window is painted: when its painting starts and
// when it is done. It watches the window's events until then only.
class TFirstPaintTrace final : public QObject {
 public:
  explicit TFirstPaintTrace(QWidget* window) : window_(window) { window->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Paint) {
      window_->removeEventFilter(this);
      StartupTrace("first paint");
      // Run once the window and its children are painted and flushed.
      QTimer::singleShot(0, [] { StartupTrace("first paint done"); });
    }
    return false;
  }

 private:
  QWidget* window_;
};

}  // namespace

extern "C" int KyvoWindowMain(int argc, char** argv) {
  std::string reason;
  std::string x11LeftToToolkit;
  if (!DisplayAvailable(reason, OptionArgument(argc, argv, "platform"), OptionArgument(argc, argv, "display"),
                        &x11LeftToToolkit)) {
    std::cerr << CannotOpenWindowLine(reason);
    return 1;
  }

  StartupTrace("display checked");
  // The menu bars belong inside their windows (the window's layout counts
  // on it), so the desktop is not asked for a global menu.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  auto startGuard = std::make_unique<TToolkitStartGuard>(x11LeftToToolkit);
  TKyvoApplication application(argc, argv);
  startGuard.reset();
  StartupTrace("application made");
  // Qt's accessibility connects to the session bus the first time a widget
  // tells it anything, and waits for the bus daemon's answers. Made here,
  // before the threads below start, the connection has the processors to
  // itself; made while the window was built, it waited behind those threads.
  QAccessible::isActive();
  StartupTrace("accessibility ready");
  QApplication::setApplicationName(QStringLiteral("Kyvo PDF Analysis"));
  InstallDeferredIconStyle();
  SetFormatSettings(SystemFormatSettings());
  InstallFontSubstitutions();
  QApplication::setFont(WindowFont());
  // The font database is filled on first use, which takes a few
  // milliseconds; a second thread fills it while the window is being built.
  std::thread fontDatabase([] { QFontDatabase::families(); });

  // The icon's sizes are drawn while the window is being made.
  DrawProgramIconInBackground();
  QApplication::setWindowIcon(KyvoProgramIcon());
  InstallHelpKey();
  SetHelpRequestHandler([](const HelpRequest& request) {
    switch (request.kind) {
      case HelpRequest::Contents: ShowHelpContents(); break;
      case HelpRequest::Index: ShowHelpIndex(); break;
      case HelpRequest::Topic: ShowHelpContext(request.context); break;
    }
  });
  KyvoDataLite = new TKyvoDataLite(&application);
  KyvoData = new TKyvoData(&application);

  StartupTrace("fonts and data ready");
  TPDFMainForm form;
  PDFMainForm = &form;
  StartupTrace("calculator built");
  // In the middle of the screen, its menu on the screen even when the window
  // is the larger (a place given with -qwindowgeometry wins when it shows).
  CentreOnScreen(&form);
  // A signal, or the desktop ending the session, stores the settings as the
  // window's close does; there is no one to read a box then, so a store that
  // cannot be written is told on standard error.
  const auto storeSettings = [&form] {
    if (const QString problem = form.StoreWindowSettings(); !problem.isEmpty())
      std::cerr << "kyvopdf: " << problem.toStdString() << '\n';
  };
  TExitSignals exitSignals([&](int) { storeSettings(); });
  QObject::connect(&application, &QGuiApplication::commitDataRequest, [&](QSessionManager&) { storeSettings(); });
  TFirstPaintTrace firstPaint(&form);
  form.show();
  StartupTrace("calculator shown");
  fontDatabase.join();
  return QApplication::exec();
}

extern "C" int KyvoReportMain(const std::vector<std::string>* args, std::ostream* err) {
  return RunReportCommand(*args, *err);
}

extern "C" int KyvoHistoryMain(const std::vector<std::string>* args, std::ostream* out, std::ostream* err) {
  return RunHistoryCommand(*args, *out, *err);
}

extern "C" int KyvoPlotMain(const std::vector<std::string>* args, std::ostream* err) {
  return RunPlotCommand(*args, *err);
}
