/*
 * Runs Qt's event dispatch inside a try block; an event whose handler throws a std::exception
 * returns false.
 */
#include "app/KyvoApplication.h"

#include "controls/KyvoErrors.h"

TKyvoApplication::TKyvoApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TKyvoApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ReportApplicationError(error);
    return false;
  }
}
