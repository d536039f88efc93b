// Writes the program's icon as PNG files of the hicolor theme's sizes:
//   kyvo_render_icon FOLDER   ->  FOLDER/NxN/apps/kyvopdf.png
// The icon is drawn by the same code as the window's icon.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "controls/KyvoIcon.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString sub = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    if (!QDir().mkpath(sub) || !KyvoProgramIconImage(size).save(sub + QStringLiteral("/kyvopdf.png"))) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(sub));
      return 1;
    }
  }
  return 0;
}
