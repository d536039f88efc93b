// Time from confirming N in the input box to the tables window on screen:
// the rows computed behind the wait window, the window built and shown. Runs
// the Factorials command's path for N = 1547 several times and prints the
// median. Uses the platform Qt picks (run it under Xvfb for a real display,
// or with QT_QPA_PLATFORM=offscreen).

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "controls/KyvoFonts.h"
#include "reports/KyvoDM.h"
#include "tables/StatList.h"

namespace {

// Notes when the tables window is first exposed, then closes it.
class ShownWatch : public QObject {
 public:
  QElapsedTimer clock;
  qint64 shownAfter = -1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && shownAfter < 0) {
      if (auto* window = qobject_cast<QWindow*>(watched); window && window->isExposed()) {
        if (window->objectName().startsWith(QLatin1String("StatListForm"))) {
          shownAfter = clock.nsecsElapsed();
          QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
          });
        }
      }
    }
    return false;
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  InstallFontSubstitutions();
  QApplication::setFont(WindowFont());
  KyvoDataLite = new TKyvoDataLite(&application);
  KyvoData = new TKyvoData(&application);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

  std::vector<double> milliseconds;
  for (int run = 0; run < runs; ++run) {
    ShownWatch watch;
    application.installEventFilter(&watch);
    watch.clock.start();
    ShowFactorialList(1547);
    application.removeEventFilter(&watch);
    if (watch.shownAfter >= 0) milliseconds.push_back(watch.shownAfter / 1e6);
  }
  if (milliseconds.empty()) {
    std::fprintf(stderr, "the tables window was never shown\n");
    return 1;
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  std::printf("Factorials, N = 1547, confirm to window shown (%s, %zu runs): median %.1f ms, min %.1f ms, max %.1f ms\n",
              qPrintable(QGuiApplication::platformName()), milliseconds.size(), milliseconds[milliseconds.size() / 2],
              milliseconds.front(), milliseconds.back());
  return 0;
}
