// The check box: read-only mode against real clicks and keys, and where the
// caption or the picture lands (drawn into images).

#include "controls/KyvoCheckBox.h"

#include <QImage>
#include <QStyle>
#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(THorizontalAlignment)
Q_DECLARE_METATYPE(TVerticalAlignment)

namespace {

// The box of grey pixels darker than the background, from column fromX and
// inside the inset: where the caption was drawn.
QRect InkBox(const QImage& image, int fromX, int inset = 0) {
  QRect box;
  for (int y = inset; y < image.height() - inset; ++y)
    for (int x = std::max(fromX, inset); x < image.width() - inset; ++x) {
      const QRgb p = image.pixel(x, y);
      const bool grey = std::abs(qRed(p) - qGreen(p)) < 30 && std::abs(qGreen(p) - qBlue(p)) < 30;
      if (grey && qGray(p) < 100) box |= QRect(x, y, 1, 1);
    }
  return box;
}

QImage Drawn(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace

class TestKyvoCheckBox : public QObject {
  Q_OBJECT

 private slots:
  void defaults() {
    TKyvoCheckBox box;
    QCOMPARE(box.HorAlignment(), haLeft);
    QCOMPARE(box.VerAlignment(), vaCenter);
    QVERIFY(!box.WordWrap());
    QVERIFY(!box.LikeButton());
    QVERIFY(box.Picture().isNull());
    QVERIFY(!box.ReadOnly());
    QVERIFY(!box.isChecked());
  }

  void userToggles_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("click") << false << false;
    QTest::newRow("space") << false << true;
    QTest::newRow("read-only click") << true << false;
    QTest::newRow("read-only space") << true << true;
  }
  void userToggles() {
    QFETCH(bool, readOnly);
    QFETCH(bool, byKey);
    TKyvoCheckBox box;
    box.setText(QStringLiteral("C&ollate"));
    box.resize(120, 24);
    box.SetReadOnly(readOnly);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy clicks(&box, &TKyvoCheckBox::OnClick);
    QSignalSpy presses(&box, &QAbstractButton::pressed);
    if (byKey) {
      box.setFocus();
      QTest::keyClick(&box, Qt::Key_Space);
    } else {
      QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(60, 12));
    }
    QCOMPARE(box.isChecked(), !readOnly);
    QCOMPARE(clicks.count(), readOnly ? 0 : 1);
    QCOMPARE(presses.count(), 1);  // the mouse and key events themselves still arrive

    // The program can always set the state, and that is a click as well.
    box.setChecked(!box.isChecked());
    QCOMPARE(clicks.count(), readOnly ? 1 : 2);
  }

  void grayedCycle() {
    TKyvoCheckBox box;
    box.setTristate(true);
    box.resize(120, 24);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QList<Qt::CheckState> states;
    for (int i = 0; i < 3; ++i) {
      QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(60, 12));
      states.append(box.checkState());
    }
    QCOMPARE(states, (QList<Qt::CheckState>{Qt::PartiallyChecked, Qt::Checked, Qt::Unchecked}));
  }

  void captionPlacement_data() {
    QTest::addColumn<THorizontalAlignment>("horizontal");
    QTest::addColumn<TVerticalAlignment>("vertical");
    QTest::newRow("left, centre") << haLeft << vaCenter;
    QTest::newRow("right, top") << haRight << vaTop;
    QTest::newRow("centre, bottom") << haCenter << vaBottom;
  }
  void captionPlacement() {
    QFETCH(THorizontalAlignment, horizontal);
    QFETCH(TVerticalAlignment, vertical);
    TKyvoCheckBox box;
    box.setText(QStringLiteral("WWW"));
    box.setFixedSize(300, 90);
    box.SetHorAlignment(horizontal);
    box.SetVerAlignment(vertical);
    const QRect ink = InkBox(Drawn(box), 40);  // right of the check mark
    QVERIFY(!ink.isEmpty());
    const int x = ink.center().x(), y = ink.center().y();
    switch (horizontal) {
      case haLeft: QVERIFY2(x < 100, qPrintable(QString::number(x))); break;
      case haCenter: QVERIFY2(x > 120 && x < 220, qPrintable(QString::number(x))); break;
      case haRight: QVERIFY2(x > 240, qPrintable(QString::number(x))); break;
    }
    switch (vertical) {
      case vaTop: QVERIFY2(y < 25, qPrintable(QString::number(y))); break;
      case vaCenter: QVERIFY2(y > 35 && y < 55, qPrintable(QString::number(y))); break;
      case vaBottom: QVERIFY2(y > 65, qPrintable(QString::number(y))); break;
    }
  }

  // Alignment taLeftJustify puts the caption left of the check mark, which
  // sits at the right-hand edge; the caption keeps its placement within the
  // rest, and the focus frame round a caption against an edge is whole.
  void captionLeftOfTheMark() {
    TKyvoCheckBox box;
    box.setText(QStringLiteral("WWW"));
    box.setFixedSize(300, 30);
    box.setChecked(true);
    const int mark = box.style()->pixelMetric(QStyle::PM_IndicatorWidth);
    const QRect rightAligned = InkBox(Drawn(box), 0);
    box.SetAlignment(taLeftJustify);
    QCOMPARE(box.Alignment(), taLeftJustify);
    const QImage drawn = Drawn(box);
    const QRect caption = InkBox(drawn, 0);
    QVERIFY2(caption.left() < 20, qPrintable(QString::number(caption.left())));
    QVERIFY(!InkBox(drawn, 300 - mark).isEmpty());  // the check mark
    QVERIFY(rightAligned.left() < mark);              // by default the mark comes first
    box.SetHorAlignment(haRight);
    const QRect right = InkBox(Drawn(box), 0).intersected(QRect(0, 0, 300 - mark - 4, 30));
    QVERIFY2(right.right() < 300 - mark - 4 && right.right() > 300 - mark - 60, qPrintable(QString::number(right.right())));
    box.SetAlignment(taCenter);  // not a side: ignored
    QCOMPARE(box.Alignment(), taLeftJustify);
  }

  void wordWrapBreaksTheCaption() {
    TKyvoCheckBox box;
    box.setText(QStringLiteral("WWWW WWWW WWWW"));
    box.setFixedSize(110, 90);
    const int oneLine = InkBox(Drawn(box), 30).height();
    box.SetWordWrap(true);
    const int wrapped = InkBox(Drawn(box), 30).height();
    QVERIFY2(wrapped > 2 * oneLine, qPrintable(QStringLiteral("%1 %2").arg(oneLine).arg(wrapped)));
  }

  void pictureReplacesTheCaption() {
    TKyvoCheckBox box;
    box.setText(QStringLiteral("WWW"));
    box.setFixedSize(120, 40);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    box.SetPicture(red);
    red.fill(Qt::blue);  // the box keeps its own copy
    QImage image = Drawn(box);
    int redPixels = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) redPixels += image.pixel(x, y) == qRgb(255, 0, 0);
    QCOMPARE(redPixels, 256);
    QVERIFY(InkBox(image, 30).isEmpty());  // no caption

    box.SetPicture(QPixmap());
    image = Drawn(box);
    QVERIFY(!InkBox(image, 30).isEmpty());  // the caption is back
  }

  void likeButtonStaysInWhileChecked() {
    TKyvoCheckBox box;
    box.setText(QStringLiteral("Duplex"));
    box.setFixedSize(100, 30);
    box.SetLikeButton(true);
    const QImage out = Drawn(box);
    box.setChecked(true);
    const QImage in = Drawn(box);
    QVERIFY(out != in);
    // No check mark: the caption starts where a check box's mark would be.
    TKyvoCheckBox plain;
    plain.setText(QStringLiteral("Duplex"));
    plain.setFixedSize(100, 30);
    const QRect button = InkBox(out, 0, 4);  // inside the bevel
    const QRect caption = InkBox(Drawn(plain), 14, 4);  // right of the mark
    QVERIFY(!button.isEmpty());
    QVERIFY2(button.left() + 8 < caption.left(),
             qPrintable(QStringLiteral("%1 %2").arg(button.left()).arg(caption.left())));
  }
};

QTEST_MAIN(TestKyvoCheckBox)
#include "tst_KyvoCheckBox.moc"
