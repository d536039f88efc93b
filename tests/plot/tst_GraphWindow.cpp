// The graph window on its own, driven through real events on the offscreen
// platform: what it shows before, with and after an answer, Copy, Save... in
// each format and its errors, its size, place and "Include in Report" kept in
// the settings store, its keys, and where it goes beside its owner.

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

#include "controls/PreferenceValues.h"
#include "help/HelpContext.h"
#include "plot/GraphWindow.h"
#include "tests/support/WhenShown.h"

// Tests a graph window from the outside: real clicks and key presses go in, and the results are
// read back from the widgets, the pixels, the clipboard, the saved files and the stored settings.
// Each test starts with a fresh settings folder, a shown owner window and a new graph window, and
// deleting the owner deletes the graph window too. Answers come from one helper that builds a
// question and evaluates it, so expected texts can be taken from the same graph model the window
// uses. Tests that open a modal dialog register a callback first, because the call that opens it
// returns only once the dialog is done.
Q_DECLARE_METATYPE(HelpRequest)

namespace {

// The names mean and sdev fit only some distributions; the two values are simply the first and
// second parameters. Answered(Binomial, XLtA, 0.5L, 20, 7) puts 0.5 in the first, the integer 20
// in the second and 7 in a. The casts to integer drop any fraction. For a range with one bound, b
// keeps its default of 0.
AnsweredQuestion Answered(int distribution, int range, long double mean, long double sdev, long double a,
                          long double b = 0, int decimals = 4) {
  Question q;
  q.distribution = distribution;
  q.range = range;
  // Binomial and Poisson count things, so their bounds are passed as integers; the other
  // distributions get floating values.
  const bool whole = distribution == Binomial || distribution == Poisson;
  q.parameters[0] = distribution == StudentT ? FieldValue::Integer(static_cast<std::int32_t>(mean)) : FieldValue::Float(mean);
  q.parameters[1] = distribution == Binomial ? FieldValue::Integer(static_cast<std::int32_t>(sdev)) : FieldValue::Float(sdev);
  q.a = whole ? FieldValue::Integer(static_cast<std::int32_t>(a)) : FieldValue::Float(a);
  q.b = whole ? FieldValue::Integer(static_cast<std::int32_t>(b)) : FieldValue::Float(b);
  return {q, EvaluateQuestion(q), decimals};
}

// Pixels of a picture much nearer the colour's hue than grey: the shading.
int PixelsOf(const QImage& image, const QColor& colour) {
  // One known format first, so the pixel reads below do not depend on how the picture was stored.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) {
      const QColor c = QColor::fromRgb(rgb.pixel(x, y));
      const int spread = std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
      // Grey, black and white have nearly equal channels and are skipped here, which leaves out
      // axes, text and background.
      if (spread < 30) continue;
      // Only whether the wanted colour leans to blue or to red matters, so Qt::blue also finds
      // navy shading and its lighter tints. A pixel of (200, 200, 255) has a spread of 55 and blue
      // exceeds red by 55, so it counts; pure green has a large spread but a difference of 0, so
      // it does not.
      const int strongest = colour.blue() > colour.red() ? c.blue() : c.red();
      const int other = colour.blue() > colour.red() ? c.red() : c.blue();
      n += strongest - other > 25;
    }
  return n;
}

// The distinct colours of a picture, up to a few.
int Colours(const QImage& image) {
  QSet<QRgb> seen;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  // Both loops stop at the third colour, since callers only ask whether there is more than one: a
  // result of 1 means a blank, flat picture.
  for (int y = 0; y < rgb.height() && seen.size() < 3; ++y)
    for (int x = 0; x < rgb.width() && seen.size() < 3; ++x) seen.insert(rgb.pixel(x, y));
  return static_cast<int>(seen.size());
}

// A file that cannot be opened gives an empty array, so comparing it with a signature fails
// instead of needing a separate check.
QByteArray Head(const QString& path, int bytes) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

}  // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each one, and
// again for every row that a slot ending in _data supplies.
class TestGraphWindow : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    InstallHelpKey();
    // The handler stays in place for the whole run and only appends to the list; init() empties
    // the list so that one test never sees the requests of another.
    SetHelpRequestHandler([this](const HelpRequest& request) { requested.append(request); });
  }

  void init() {
    store = std::make_unique<QTemporaryDir>();
    // Must come before the window is made, because setPath does not affect QSettings objects that
    // already exist. On Unix the native format is an INI text file, which is why tests below can
    // open the .conf file in this folder directly.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store->path());
    // A global that one test changes to red, so it is set back before each test.
    HeadingColourSetting = clNavy;
    requested.clear();
    owner = std::make_unique<QWidget>();
    owner->setWindowTitle(QStringLiteral("Owner"));
    owner->resize(300, 200);
    owner->move(20, 20);
    owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner.get()));
    window = new TGraphWindow(owner.get());
  }

  // Deletes the graph window as well, as a child of the owner. The window pointer is stale from
  // here until init() assigns it again.
  void cleanup() { owner.reset(); }

  void emptyAnsweredCleared() {
    window->Open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->CloseBtn->setFocus();  // the graph's focus frame stays out of the pictures
    QCOMPARE(window->windowTitle(), QStringLiteral("Graph"));
    QVERIFY(!window->isModal());
    QCOMPARE(window->Canvas->accessibleDescription(), QStringLiteral("No answer yet"));
    QVERIFY(Colours(window->Canvas->grab().toImage()) > 1);  // the words
    QCOMPARE(PixelsOf(window->Canvas->grab().toImage(), Qt::blue), 0);
    QVERIFY(!window->CopyBtn->isEnabled());
    QVERIFY(!window->SaveBtn->isEnabled());
    window->ClearAnswer();  // nothing to clear yet
    QCOMPARE(window->Canvas->accessibleDescription(), QStringLiteral("No answer yet"));

    // For a standard normal, P(X <= 1.96) is 0.9750 to four places, the text looked for below.
    const AnsweredQuestion first = Answered(Normal, XLeA, 0, 1, 1.96L);
    window->ShowAnswer(first);
    QCOMPARE(window->Canvas->accessibleDescription(), MakeGraphModel(first).description);
    QVERIFY(window->Canvas->accessibleDescription().contains(QStringLiteral("a probability of 0.9750")));
    QVERIFY(PixelsOf(window->Canvas->grab().toImage(), Qt::blue) > 1000);
    QVERIFY(window->CopyBtn->isEnabled());
    QVERIFY(window->SaveItem->isEnabled());

    // Each answer redraws it.
    const AnsweredQuestion second = Answered(Binomial, XLtA, 0.5L, 20, 7);
    window->ShowAnswer(second);
    QCOMPARE(window->Canvas->accessibleDescription(), MakeGraphModel(second).description);
    // Rewrites the answer already shown, with no new ShowAnswer. P(X < 7) for 20 trials at 0.5
    // covers 0 to 6 successes: 60460 / 1048576 = 0.0577, which is 0.06 at two places. The full
    // stop in the expected text proves that no further digits follow.
    window->SetDecimals(2);
    QVERIFY(window->Canvas->accessibleDescription().contains(QStringLiteral("a probability of 0.06.")));

    // Shaded in the heading colour of the preferences.
    HeadingColourSetting = clRed;
    window->ApplyPreferences();
    const QImage red = window->Canvas->grab().toImage();
    QVERIFY(PixelsOf(red, Qt::red) > 500);
    // No bluish pixel may remain, so the old shading was replaced and not merely painted over in
    // part.
    QCOMPARE(PixelsOf(red, Qt::blue), 0);

    window->ClearAnswer();
    QVERIFY(!window->Answered());
    // Different words from the first state: an answer existed and no longer applies, where before
    // there had been none.
    QCOMPARE(window->Canvas->accessibleDescription(), QStringLiteral("The question has changed: press Calculate"));
    QVERIFY(Colours(window->Canvas->grab().toImage()) > 1);  // the words, no graph
    QCOMPARE(PixelsOf(window->Canvas->grab().toImage(), Qt::red), 0);
    QVERIFY(!window->CopyItem->isEnabled());
  }

  void hiddenWindowDrawsTheLastAnswerWhenOpened() {
    const AnsweredQuestion answered = Answered(Poisson, ALeXLeB, 1000, 0, 980, 1030);
    // Given while the window is still hidden; Open() must then show this answer and not the empty
    // state.
    window->ShowAnswer(answered);
    window->Open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->Canvas->accessibleDescription(), MakeGraphModel(answered).description);
  }

  void copyPutsThePictureOnTheClipboard() {
    window->Open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->ShowAnswer(Answered(Normal, XLtAOrXGtB, 0, 1, -1.5L, 2));
    for (const bool byKey : {false, true}) {
      // Emptied on each pass, so the second way of copying cannot succeed on the picture left by
      // the first.
      QGuiApplication::clipboard()->clear();
      QVERIFY(QGuiApplication::clipboard()->image().isNull());
      if (byKey) QTest::keyClick(window->Canvas, Qt::Key_C, Qt::ControlModifier);
      else QTest::mouseClick(window->CopyBtn, Qt::LeftButton);
      const QImage copied = QGuiApplication::clipboard()->image();
      QVERIFY2(!copied.isNull(), byKey ? "Ctrl+C" : "Copy");
      // The copy has twice the canvas's resolution in each direction, in device pixels: a 400 x
      // 300 canvas at a ratio of 1 gives 800 x 600, and at a ratio of 2 gives 1600 x 1200.
      QCOMPARE(copied.size(), window->Canvas->size() * 2 * window->Canvas->devicePixelRatio());
      QVERIFY(PixelsOf(copied, Qt::blue) > 1000);
      // A pixel near the corner must be opaque white, so the picture does not arrive with a
      // transparent background.
      QCOMPARE(copied.pixelColor(1, 1), QColor(Qt::white));
      // The same drawing as SVG, and the answer as a line of text.
      const QMimeData* data = QGuiApplication::clipboard()->mimeData();
      const QString answer = window->Model().answer.join(u' ');
      // The two tails are P(X < -1.5) = 0.0668 and P(X > 2) = 0.0228, about 0.09 together, hence
      // the 0.0 at the start.
      QVERIFY2(answer.startsWith(QStringLiteral("P(X < A or X > B) = 0.0")), qPrintable(answer));
      // The answer contains < and >, which XML stores as entities, so it is escaped before the
      // search. The > and < around it require the answer to be the whole text of one element.
      QVERIFY(QString::fromUtf8(data->data(QStringLiteral("image/svg+xml"))).contains(u'>' + answer.toHtmlEscaped() + u'<'));
      QCOMPARE(data->text(), answer);
    }
  }

  // Pointing at the plot reads the curve there; off the plot, nothing.
  void pointerReadsTheCurve() {
    window->Open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->ShowAnswer(Answered(Normal, XLeA, 0, 1, 1.5L));
    // The test lays out the graph itself to learn which pixel stands for x = 0. The 4 pixel margin
    // and the font must match the canvas's own, or the point would fall at another x.
    const GraphLayout layout =
        LayOutGraph(window->Model(), QRectF(window->Canvas->rect()).adjusted(4, 4, -4, -4),
                    GraphFontMetrics(window->Canvas->ScreenStyle().font, window->Canvas));
    const QPoint atZero(qRound(layout.X(0, 0)), qRound(layout.plot.center().y()));
    const QString reading = window->Canvas->ReadingUnder(atZero);
    QVERIFY2(reading.startsWith(QStringLiteral("x = ")), qPrintable(reading));
    // The density and P(X <= x) near 0: 0.3989... and 0.5...
    QVERIFY2(reading.contains(QStringLiteral("f(x) = 0.39")), qPrintable(reading));
    // Rounding to a whole pixel can put x slightly to either side of 0, so the probability may
    // read just under or just over one half.
    QVERIFY2(reading.contains(QStringLiteral("P(X \u2264 x) = 0.49")) || reading.contains(QStringLiteral("P(X \u2264 x) = 0.50")),
             qPrintable(reading));
    // This point lies inside the 4 pixel margin, so it can never be on the plot.
    QVERIFY(window->Canvas->ReadingUnder(QPoint(1, 1)).isEmpty());
  }

  // The first three rows leave the file type alone and name the format by the extension. The last
  // two type a bare name, so the chosen type must supply both the format and the extension.
  void saveWritesEachFormat_data() {
    QTest::addColumn<QString>("name");    // typed into the file dialog
    QTest::addColumn<int>("filterDowns");  // Down presses on the file type list
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("png") << "g.png" << 0 << "g.png" << QByteArray("\x89PNG");
    QTest::newRow("svg") << "g.svg" << 0 << "g.svg" << QByteArray("<?xml");
    QTest::newRow("pdf") << "g.pdf" << 0 << "g.pdf" << QByteArray("%PDF");
    QTest::newRow("svg by its type") << "drawing" << 1 << "drawing.svg" << QByteArray("<?xml");
    QTest::newRow("pdf by its type") << "document" << 2 << "document.pdf" << QByteArray("%PDF");
  }
  void saveWritesEachFormat() {
    QFETCH(QString, name);
    QFETCH(int, filterDowns);
    QFETCH(QString, written);
    QFETCH(QByteArray, magic);
    QTemporaryDir folder;
    window->Open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const AnsweredQuestion answered = Answered(Normal, ALtXLeB, 0, 1, -1, 1);
    window->ShowAnswer(answered);
    bool asked = false;
    // Registered before the click, because the dialog runs inside it. The asked flag shows that
    // the callback ran at all.
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
      asked = true;
      dialog->setDirectory(folder.path());
      // These are the object names inside Qt's own file dialog, so the lookup works only when that
      // dialog is used and not a native one.
      auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      QVERIFY(types);
      for (int i = 0; i < filterDowns; ++i) QTest::keyClick(types, Qt::Key_Down);
      auto* entry = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(entry);
      entry->setText(name);
      QTest::keyClick(entry, Qt::Key_Return);
    });
    QTest::mouseClick(window->SaveBtn, Qt::LeftButton);
    QVERIFY(asked);
    const QString path = folder.filePath(written);
    QCOMPARE(Head(path, magic.size()), magic);
    // Exactly one file, under the expected name: nothing was also written under the bare name.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
    if (written.endsWith(u".png")) {
      // A saved PNG has the canvas's own device pixels, without the doubling that Copy applies.
      QCOMPARE(QImage(path).size(), window->Canvas->size() * window->Canvas->devicePixelRatio());
    } else if (written.endsWith(u".svg")) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      const QString svg = QString::fromUtf8(file.readAll());
      QXmlStreamReader xml(svg);
      while (!xml.atEnd()) xml.readNext();
      QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
      QVERIFY(svg.contains(QStringLiteral(">P(A &lt; X \u2264 B) = 0.6827<")));
      // The view box is in logical pixels, so the device pixel ratio plays no part here.
      QVERIFY(svg.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(window->Canvas->width()).arg(window->Canvas->height())));
    }
  }

  void saveErrorIsShownAndLeavesNoFile() {
    QTemporaryDir folder;
    window->Open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->ShowAnswer(Answered(Exponential, XGtA, 2, 0, 3));
    // The folder named missing is never created, so opening the file for writing has to fail.
    const QString path = folder.filePath(QStringLiteral("missing/graph.png"));
    QString message;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
      message = box->text();
      box->close();
    });
    // Called directly, without the file dialog; the message box appears during the call, so its
    // callback is registered above.
    QVERIFY(!window->SaveGraphFile(path));
    QVERIFY2(message.startsWith(QStringLiteral("cannot write '") + path), qPrintable(message));
    QVERIFY(!QFile::exists(path));
  }

  void sizePlaceAndIncludeInReportAreKept() {
    QVERIFY(window->IncludeInReport());  // ticked at first
    window->Open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect area = window->screen()->availableGeometry();
    // Well inside the available area, so that nothing has reason to move the window when it is
    // restored.
    const QRect placed(QPoint(area.left() + 40, area.top() + 50), QSize(430, 310));
    window->resize(placed.size());
    window->move(placed.topLeft());
    QTest::mouseClick(window->IncludeInReportBox, Qt::LeftButton);
    QVERIFY(!window->IncludeInReport());
    QTest::keyClick(window->Canvas, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    {
      // Read while the window still exists, so the values must reach the disk by the time Escape
      // has closed it, not only on destruction.
      QSettings stored(store->path() + QStringLiteral("/Kyvo Consultancy/KyvoStats.conf"), QSettings::IniFormat);
      QCOMPARE(stored.value(QStringLiteral("KyvoPDF/Graph/Include in Report")).toString(), QStringLiteral("0"));
      QCOMPARE(stored.value(QStringLiteral("KyvoPDF/Graph/Width")).toString(), QStringLiteral("430"));
      QCOMPARE(stored.value(QStringLiteral("KyvoPDF/Graph/Height")).toString(), QStringLiteral("310"));
    }
    // Deleting a child takes it off its parent's list, so the owner will not delete it a second
    // time.
    delete window;

    window = new TGraphWindow(owner.get());
    QVERIFY(!window->IncludeInReport());
    window->Open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->size(), placed.size());
    QCOMPARE(window->pos(), placed.topLeft());
  }

  void storedPlaceOffTheScreenComesBackOnIt() {
    QSettings stored(store->path() + QStringLiteral("/Kyvo Consultancy/KyvoStats.conf"), QSettings::IniFormat);
    // One bad value of each kind: too far right, above the top, far too wide, and a height that is
    // not a number.
    stored.setValue(QStringLiteral("KyvoPDF/Graph/Left"), QStringLiteral("30000"));
    stored.setValue(QStringLiteral("KyvoPDF/Graph/Top"), QStringLiteral("-4000"));
    stored.setValue(QStringLiteral("KyvoPDF/Graph/Width"), QStringLiteral("100000"));
    stored.setValue(QStringLiteral("KyvoPDF/Graph/Height"), QStringLiteral("zzz"));
    // Writes the values to disk before Open(). init() has already made the window, so they can
    // only affect what is read from here on.
    stored.sync();
    window->Open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect area = window->screen()->availableGeometry();
    QVERIFY2(area.contains(window->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(window->x()).arg(
                                                        window->y()).arg(window->width()).arg(window->height())));
  }

  // The largest numbers a setting can hold, and no place: the window is no
  // larger than the screen, and cannot be made larger by hand either.
  void storedHugeSizeStaysWithinTheScreen() {
    QSettings stored(store->path() + QStringLiteral("/Kyvo Consultancy/KyvoStats.conf"), QSettings::IniFormat);
    stored.remove(QStringLiteral("KyvoPDF/Graph/Left"));
    stored.remove(QStringLiteral("KyvoPDF/Graph/Top"));
    // The largest 32-bit signed integer; adding even 1 to it in an int would overflow.
    stored.setValue(QStringLiteral("KyvoPDF/Graph/Width"), QStringLiteral("2147483647"));
    stored.setValue(QStringLiteral("KyvoPDF/Graph/Height"), QStringLiteral("2147483647"));
    stored.sync();
    window->Open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The space of all screens that form one virtual desktop, which may be more than the screen
    // the window is on.
    const QSize screen = window->screen()->availableVirtualSize();
    QVERIFY(window->width() <= screen.width() && window->height() <= screen.height());
    window->resize(32767, 32767);
    QVERIFY(window->width() <= screen.width() && window->height() <= screen.height());
  }

  void keys() {
    window->Open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // QApplication::focusWidget() is null unless a window of the application is active, and the
    // loop below uses its result directly.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Copy and Save are disabled without an answer, and Tab skips disabled widgets, so the order
    // below needs one.
    window->ShowAnswer(Answered(StudentT, XGtA, 1, 0, 2));

    // Tab reaches the graph, the box and every button, in that order.
    window->Canvas->setFocus();
    QStringList order;
    // Each name is noted before Tab is pressed, so the fifth press must lead from the last button
    // back to the graph.
    for (int i = 0; i < 5; ++i) {
      order << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order, (QStringList{"Canvas", "IncludeInReportBox", "CopyBtn", "SaveBtn", "CloseBtn"}));
    QCOMPARE(QApplication::focusWidget(), window->Canvas);

    // Alt and the underlined letter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(!window->IncludeInReport());  // pressed a moment later, as it shows

    // F1: the window's own topic, wherever the focus is in it.
    for (QWidget* focus : std::initializer_list<QWidget*>{window->Canvas, window->SaveBtn}) {
      focus->setFocus();
      requested.clear();
      QTest::keyClick(focus, Qt::Key_F1);
      // The whole list is compared, so a key press that sent its request twice would fail too.
      QCOMPARE(requested, (QList<HelpRequest>{{HelpRequest::Topic, GraphHelpContext}}));
    }

    // Enter presses no button by itself; Escape closes.
    window->Canvas->setFocus();
    QTest::keyClick(window->Canvas, Qt::Key_Return);
    QVERIFY(window->isVisible());
    QTest::keyClick(window->Canvas, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    // Closing only hides the window, so the same object can be opened again.
    window->Open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::mouseClick(window->CloseBtn, Qt::LeftButton);
    QVERIFY(!window->isVisible());
  }

  // Each row gives the owner's rectangle, the wanted frame size and the expected result. The rows
  // show the order of choice: right, left, below, then a narrowed frame, then overlapping the
  // owner.
  void placeBeside_data() {
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("placed");
    // In an available area of 1600 x 900, the frame no smaller than 300 x 200.
    QTest::newRow("right") << QRect(100, 100, 600, 450) << QSize(500, 400) << QRect(700, 100, 500, 400);
    // The frame would end at 700 + 400 = 1100, past the bottom at 900, so its top moves up to 900
    // - 400 = 500.
    QTest::newRow("right, moved up into the area") << QRect(100, 700, 600, 150) << QSize(500, 400)
                                                    << QRect(700, 500, 500, 400);
    // The owner ends at 1600, which leaves nothing on the right, so the frame goes to 1000 - 500 =
    // 500.
    QTest::newRow("left") << QRect(1000, 100, 600, 450) << QSize(500, 400) << QRect(500, 100, 500, 400);
    // There are 500 pixels free on either side, too few for 560, but the 450 below the owner hold
    // a height of 400.
    QTest::newRow("below") << QRect(500, 0, 600, 450) << QSize(560, 400) << QRect(500, 450, 560, 400);
    // The right has 1600 - 1080 = 520 free, the left 500, and below only 225. No side takes the
    // full frame, so it is narrowed to 520, still above the minimum of 300.
    QTest::newRow("narrowed to the room on the right") << QRect(500, 225, 580, 450) << QSize(560, 400)
                                                        << QRect(1080, 225, 520, 400);
    // Only 100 pixels are free on either side, under the minimum width, so the frame overlaps the
    // owner and ends at the area's right edge: 1600 - 560 = 1040.
    QTest::newRow("no room: over the right side") << QRect(100, 100, 1400, 800) << QSize(560, 400)
                                                   << QRect(1040, 100, 560, 400);
    // The height is cut from 1000 to 900, which forces the top to 0, and the width from 2000 to
    // the 1600 - 900 = 700 free on the right.
    QTest::newRow("larger than the area: beside, as high as the area")
        << QRect(300, 100, 600, 450) << QSize(2000, 1000) << QRect(900, 0, 700, 900);
  }
  void placeBeside() {
    QFETCH(QRect, owner);
    QFETCH(QSize, frame);
    QFETCH(QRect, placed);
    QCOMPARE(PlaceBeside(owner, frame, QSize(300, 200), QRect(0, 0, 1600, 900)), placed);
  }

 private:
  // Replacing it in init() deletes the previous test's folder; cleanup() has deleted that test's
  // window by then.
  std::unique_ptr<QTemporaryDir> store;
  std::unique_ptr<QWidget> owner;
  TGraphWindow* window = nullptr;  // owned by owner
  QList<HelpRequest> requested;
};

// Creates the QApplication that widgets need before any test runs.
QTEST_MAIN(TestGraphWindow)
#include "tst_GraphWindow.moc"
