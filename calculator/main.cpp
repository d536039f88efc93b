/*
 * Starts the program in one of two modes: arguments go to the command line, whose result becomes
 * the exit status, and without them the calculator window opens. The window path checks the
 * display, sets up the application and its help, creates the shared data objects, and shows the
 * form last.
 */
#include <QScreen>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "calculator/DisplayCheck.h"
#include "calculator/KyvoApplication.h"
#include "calculator/PDFMain.h"
#include "cli/CommandLine.h"
#include "cli/ReportCommand.h"
#include "controls/HelpContext.h"
#include "controls/KyvoConvert.h"
#include "controls/KyvoHelp.h"
#include "controls/KyvoIcon.h"
#include "controls/KyvoFonts.h"
#include "reports/KyvoDM.h"

int main(int argc, char* argv[]) {
  // With a command the program answers on the command line, without a display.
  if (argc > 1) {
    // Answers are written through the stream's own buffer, not flushed line
    // by line through the C library.
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    InstallReportCommand(RunReportCommand);
    return RunCommandLine(args, STDIN_FILENO, std::cout, std::cerr);
  }

  std::string reason;
  // Tested before the application object exists, because Qt aborts the process when it cannot
  // reach a display, and the reason could not be reported here.
  if (!DisplayAvailable(reason)) {
    std::cerr << "kyvopdf: cannot open the calculator window: " << reason
              << "; the commands of 'kyvopdf --help' work without a display.\n";
    return 1;
  }

  TKyvoApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kyvo PDF Analysis"));
  SetFormatSettings(SystemFormatSettings());
  InstallFontSubstitutions();
  QApplication::setFont(WindowFont());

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

  // Declared after the application, so it is destroyed first; PDFMainForm points to this local and
  // must not be used after main returns.
  TPDFMainForm form;
  PDFMainForm = &form;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // A 400x300 form in a 1920x1040 area at 0,0 has centre 959,519 and moves to 759,369.
    form.move(area.center() - QPoint(form.frameGeometry().width() / 2, form.frameGeometry().height() / 2));
  }
  form.show();
  return QApplication::exec();
}
