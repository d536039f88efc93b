// The floor of bench/compare.sh's window figures: a Qt Widgets program that
// shows one label in a window of the calculator's size and nothing else.

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QLabel label(QStringLiteral("Empty Qt window"));
  label.setWindowTitle(QStringLiteral("Empty Qt window"));
  label.resize(571, 430);
  label.show();
  return QApplication::exec();
}
