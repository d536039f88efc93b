#pragma once

// The application object: an error that escapes an event handler is shown by
// the default error report and the program goes on.

#include <QApplication>

class TKyvoApplication : public QApplication {
  Q_OBJECT

 public:
  TKyvoApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};
