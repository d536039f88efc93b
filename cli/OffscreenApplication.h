#pragma once

// The display-free application the commands that draw need for fonts,
// printers and files: Qt's offscreen platform, quiet about anything below a
// critical message.

#include <QGuiApplication>
#include <cstdio>
#include <memory>

class OffscreenApplication {
 public:
  OffscreenApplication() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The toolkit's own chatter (missing runtime folders and the like) is no
    // business of the command line; critical messages still show.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
      if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }

 private:
  int argc_ = 1;
  char name_[8] = "kyvopdf";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};
