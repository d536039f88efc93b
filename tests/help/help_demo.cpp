// Opens the help window on a context number (5040 when none is given) with
// the built help collection, or with the help file named second.

#include <QApplication>
#include <QWidget>

#include "help/KyvoHelp.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const int context = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5040;
  SetHelpFile(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(KYVO_HELP_COLLECTION));
  if (!ShowHelpContext(context)) return 1;
  // In the program the help window leaves ending to the calculator window;
  // here it is the only window, so closing it ends the demo.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == QLatin1String("HelpWindow")) window->setAttribute(Qt::WA_QuitOnClose, true);
  return QApplication::exec();
}
