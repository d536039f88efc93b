// The application's style as the program installs it: a window with a menu
// bar and a group box is drawn without loading any image format plugin (they
// would bring Qt SVG into the window's start), and the group box looks as the
// style itself draws it.

#include "controls/KyvoStyle.h"

#include <memory>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <QtTest>

#include "tests/support/LoadedLibraries.h"

class TestKyvoStyle : public QObject {
  Q_OBJECT

 private slots:
  void windowIsDrawnWithoutImagePlugins() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    InstallDeferredIconStyle();
    QCOMPARE(ApplicationStyleName(), QStringLiteral("fusion"));

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* menuBar = new QMenuBar;
    menuBar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    layout->setMenuBar(menuBar);
    auto* group = new QGroupBox(QStringLiteral("Range"));
    (new QVBoxLayout(group))->addWidget(new QLineEdit(QStringLiteral("1.5")));
    layout->addWidget(group);
    window.resize(200, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage drawn = window.grab().toImage().convertToFormat(QImage::Format_RGB32);

    QVERIFY2(!Loaded("imageformats/"), "an image format plugin was loaded");
    QVERIFY(!Loaded("libQt6Svg"));

    // The group box looks as Fusion itself draws it (which loads the plugins).
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    group->setStyle(fusion.get());
    const QImage byFusion = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(Loaded("imageformats/"));
    QCOMPARE(drawn.copy(group->geometry()), byFusion.copy(group->geometry()));
    group->setStyle(nullptr);
  }
};

QTEST_MAIN(TestKyvoStyle)
#include "tst_KyvoStyle.moc"
