// Labels (drawn into images and checked pixel by pixel), the math label's
// escapes, the message boxes and the whole-number query (driven while they
// are open), and shell launching through a recording URL opener.

#include "controls/KyvoColours.h"
#include "controls/KyvoLabel.h"
#include "controls/KyvoFonts.h"
#include "controls/KyvoMathLabel.h"
#include "controls/KyvoEffectLabel.h"
#include "controls/KyvoMessages.h"
#include "controls/KyvoStatusBar.h"
#include "controls/KyvoURL.h"
#include "controls/PictureBox.h"
#include "controls/PreferenceRules.h"
#include "controls/PreferenceValues.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// Checks the label, dialog and launching code against tables of expected results. Label tests
// build a widget with MakeLabel, paint it into an image with Render and judge the pixels with
// Stats or InkBox, or compare whole images. Dialog tests must call WhenModalOpens before the
// routine that blocks, because the queued action is what closes the dialog and lets that routine
// return. Launch tests read the addresses from opened, filled by the opener that init installs
// before each data row and that answers with openerSucceeds. The pixel tests depend on the
// application palette set in initTestCase, so that runs before them.
Q_DECLARE_METATYPE(TLabelStyle)
Q_DECLARE_METATYPE(TAddressKind)

namespace {

// Pure colours, so that every drawn pixel tells which copy of the text it
// belongs to (text is drawn without antialiasing).
const QColor Shadow(255, 0, 0);      // clBtnShadow
// The six colours must stay different from one another: Stats matches by exact equality, so two
// equal ones would merge the counts of two copies of the text.
const QColor Highlight(0, 255, 0);   // clBtnHighlight
const QColor Grey(128, 128, 128);    // clGrayText: the classic mid grey, whatever the palette
const QColor Ink(0, 0, 128);         // the labels' font colour
const QColor Paper(255, 255, 0);     // the labels' background colour
const QColor Underlay(255, 0, 255);  // what lies beneath a transparent label

QFont TestFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  // A size in pixels keeps the glyphs the same height whatever the screen's resolution, which the
  // fixed pixel limits in the tests rely on.
  font.setPixelSize(20);
  font.setBold(true);
  // Antialiased edges would be blends of text and background that equal none of the colour
  // constants, so exact counting would miss them.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// Builds an unparented label that is never shown; Render paints it directly. Label can be any
// widget class that also has SetFontColour, SetColor and SetCaption, which lets the plain and the
// math label share the same set-up.
template <class Label>
std::unique_ptr<Label> MakeLabel(const QString& caption, QSize size = QSize(160, 40)) {
  auto label = std::make_unique<Label>();
  label->setFont(TestFont());
  label->SetFontColour(Ink);
  label->SetColor(Paper);
  label->resize(size);
  label->SetCaption(caption);
  return label;
}

// The label as it paints itself, over the underlay (no window background).
QImage Render(QWidget& widget) {
  // RGB32 has no transparency, so a pixel read back is opaque and can be compared directly with
  // the constants.
  QImage image(widget.size(), QImage::Format_RGB32);
  // The fill comes before the painting: a pixel the widget leaves alone keeps the underlay colour,
  // which is how a transparent label is told from an opaque one.
  image.fill(Underlay);
  // Passing DrawChildren alone leaves out DrawWindowBackground, which is on by default and would
  // paint over the underlay.
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// The number of pixels of one colour and their mean position. The centre stays at (0, 0) when
// count is 0, so check count before using it.
struct ColourStats {
  int count = 0;
  QPointF centre;
};

// Adds up the coordinates of the matching pixels and divides by their number. Pixels at (2, 4) and
// (4, 4) give count 2, sum (6, 8) and centre (3, 4).
ColourStats Stats(const QImage& image, const QColor& colour) {
  ColourStats stats;
  QPointF sum;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) {
        ++stats.count;
        sum += QPointF(x, y);
      }
  // Without a matching pixel this would divide by zero.
  if (stats.count > 0) stats.centre = sum / stats.count;
  return stats;
}

// The bounding box of every pixel that is not the background.
QRect InkBox(const QImage& image, const QColor& background) {
  // Starts as a null rectangle, and uniting that with a pixel gives just the pixel, so no special
  // first case is needed. Ink at (3, 5) and (7, 9) gives left 3, right 7 and width 5, since
  // QRect's right is the last column inside. With no ink the box stays empty.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) != background) box |= QRect(x, y, 1, 1);
  return box;
}

// Pieces written compactly: "P|(|{≤}" is P, ( and the symbol ≤.
QString Encode(const QList<TKyvoMathLabel::Piece>& pieces) {
  QStringList parts;
  // Braces mark the pieces flagged as symbols, so a comparison catches a wrong flag as well as a
  // wrong character.
  for (const auto& piece : pieces) parts << (piece.symbol ? QStringLiteral("{%1}").arg(piece.text) : piece.text);
  return parts.join(u'|');
}

// Runs act on the modal dialog once it is open; gives up after about five
// seconds so that a routine that never opens one does not hang the test.
void WhenModalOpens(std::function<void(QWidget*)> act, int triesLeft = 500) {
  // Returns at once; the timer fires later, from the event loop that the open dialog runs. Each
  // miss arms a new timer with one try fewer, so 500 tries mean 501 looks 10 ms apart. The lambda
  // is mutable because act is moved on to the next try. Callers capture their locals by reference,
  // which works because they stay inside the blocking routine while act runs.
  QTimer::singleShot(10, [act = std::move(act), triesLeft]() mutable {
    if (QWidget* modal = QApplication::activeModalWidget())
      act(modal);
    else if (triesLeft > 0)
      WhenModalOpens(std::move(act), triesLeft - 1);
  });
}

// Compares the whole text, mnemonic ampersand included, so "&Yes" is found and "Yes" is not.
// Returns null when no button matches, and the caller has to handle that.
QAbstractButton* ButtonWithText(QWidget* dialog, const QString& text) {
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

// The order matters: cursorRestored_data loops from Confirm to Input and uses the value as an
// index into its array of names.
enum Routine { Confirm, Information, Warning, Error, Input };

// Gives the five routines one signature so that a data row can choose one by number. Each call
// blocks until its dialog is closed, so the action must have been queued with WhenModalOpens
// beforehand.
bool Run(Routine routine, const QString& message) {
  switch (routine) {
    case Confirm: return ConfirmMessage(message);
    case Information: return InformationMessage(message);
    case Warning: return WarningMessage(message);
    case Error: return ErrorMessage(message);
    case Input: {
      // Only the returned bool matters to callers of Run, so the number entered is dropped.
      std::int32_t value = 5;
      return InputInteger(QStringLiteral("Factorials"), message, value);
    }
  }
  // Reached only with a value outside the enum, which a cast from a row's int could produce.
  return false;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, and init and cleanup run around every row, so rows do not see one another's
// launches.
class TestKyvoLabels : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void labelStyles_data();
  void labelStyles();
  void alignment_data();
  void alignment();
  void wordsWrapButMathPiecesStayOnOneLine();
  void accelChar_data();
  void accelChar();
  void accessibleName_data();
  void accessibleName();
  void newLabels();

  void mathPieces_data();
  void mathPieces();
  void mathEscapesDrawTheirCharacters_data();
  void mathEscapesDrawTheirCharacters();
  void mathPiecesAdvanceByTheirWidth_data();
  void mathPiecesAdvanceByTheirWidth();
  void mathAlignment_data();
  void mathAlignment();
  void mathLabelRedrawsAChangedCaptionOrFont();
  void effectLabelFitsItsCaptionWhenDrawn();
  void designedFacesAskForTheirTwins_data();
  void designedFacesAskForTheirTwins();
  void pictureBoxDrawsWhenFirstPainted();
  void statusBarTimeHasNoSeconds_data();
  void statusBarTimeHasNoSeconds();

  void messageBoxes_data();
  void messageBoxes();
  void inputInteger_data();
  void inputInteger();
  void cursorRestored_data();
  void cursorRestored();

  void openInternetAddress_data();
  void openInternetAddress();
  void shellLaunch_data();
  void shellLaunch();

 private:
  // What the code under test asked to open since init last ran, in order of the calls.
  QList<QUrl> opened;
  // The answer the recording opener gives; a test sets it to false to play a system that cannot
  // open the address.
  bool openerSucceeds = true;
};

void TestKyvoLabels::initTestCase() {
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Dark, Shadow);
  palette.setColor(QPalette::Light, Highlight);
  // Set to blue so that a lookup of clGrayText that took the palette's disabled text would fail
  // the last check below.
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0, 0, 255));  // not the grey-text colour
  QApplication::setPalette(palette);
  // These checks tie the constants to the colours the labels look up. Without them a wrong mapping
  // would only show up later as puzzling pixel counts of zero.
  QCOMPARE(ColorFromTColor(clBtnShadow), Shadow);
  QCOMPARE(ColorFromTColor(clBtnHighlight), Highlight);
  QCOMPARE(ColorFromTColor(clGrayText), Grey);
}

void TestKyvoLabels::init() {
  opened.clear();
  openerSucceeds = true;
  // The opener replaces the real launch, so no browser or mailer starts during the tests. It
  // captures this, which is why cleanup takes it out again.
  SetUrlOpener([this](const QUrl& url) {
    opened << url;
    return openerSucceeds;
  });
}

void TestKyvoLabels::cleanup() { SetUrlOpener(nullptr); }

// ---------------------------------------------------------------- labels

void TestKyvoLabels::labelStyles_data() {
  // The column and the matching QFETCH use the metatype declared for TLabelStyle at the top.
  QTest::addColumn<TLabelStyle>("style");
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<bool>("transparent");
  QTest::addColumn<QColor>("textColour");

  QTest::newRow("flat, opaque: text on the label colour") << lsNormal << true << false << Ink;
  QTest::newRow("flat, transparent: only the text") << lsNormal << true << true << Ink;
  QTest::newRow("raised: shadow below right, highlight above left") << lsRaised << true << false << Ink;
  QTest::newRow("recessed: highlight below right, shadow above left") << lsRecessed << true << false << Ink;
  // Disabling changes only the text colour: the row still expects both shifted copies, as for an
  // enabled label.
  QTest::newRow("recessed, disabled: copies stay, text grey") << lsRecessed << false << false << Grey;
  QTest::newRow("raised, transparent") << lsRaised << true << true << Ink;
}

void TestKyvoLabels::labelStyles() {
  QFETCH(TLabelStyle, style);
  QFETCH(bool, enabled);
  QFETCH(bool, transparent);
  QFETCH(QColor, textColour);

  auto label = MakeLabel<TKyvoLabel>(QStringLiteral("Mean"));
  label->SetLabelStyle(style);
  label->setEnabled(enabled);
  label->SetTransparent(transparent);
  const QImage image = Render(*label);

  // The short caption starts at the top left and does not reach the bottom right corner, so that
  // pixel shows the background alone.
  QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), transparent ? Underlay : Paper);
  // The text itself is drawn last: none of it is hidden under the copies.
  auto flat = MakeLabel<TKyvoLabel>(QStringLiteral("Mean"));
  // The comparison label keeps the normal style, so its text has no copies around it. If a copy
  // were drawn over the text of the styled label, that label would show fewer pixels in the text
  // colour.
  flat->setEnabled(enabled);
  const int textPixels = Stats(image, textColour).count;
  QVERIFY(textPixels > 0);
  QCOMPARE(textPixels, Stats(Render(*flat), textColour).count);
  // Text drawn once in the normal colour and again in grey would leave some ink behind.
  if (!enabled) QCOMPARE(Stats(image, Ink).count, 0);

  const ColourStats shadow = Stats(image, Shadow);
  const ColourStats highlight = Stats(image, Highlight);
  if (style == lsNormal) {
    QCOMPARE(shadow.count, 0);
    QCOMPARE(highlight.count, 0);
    // A flat label has no copies, so there are no centres to compare.
    return;
  }
  QVERIFY(shadow.count > 0);
  QVERIFY(highlight.count > 0);
  // The copy moved right and down lies below and to the right of the other.
  const ColourStats& belowRight = style == lsRaised ? shadow : highlight;
  // The raised style swaps the roles of the two colours compared with the recessed one. Rows count
  // downwards, so the larger y is the lower copy. The text covers parts of both copies, which is
  // why their centres are compared and not their exact offsets.
  const ColourStats& aboveLeft = style == lsRaised ? highlight : shadow;
  QVERIFY(belowRight.centre.x() > aboveLeft.centre.x());
  QVERIFY(belowRight.centre.y() > aboveLeft.centre.y());
}

void TestKyvoLabels::alignment_data() {
  QTest::addColumn<int>("alignment");
  QTest::addColumn<QString>("where");

  QTest::newRow("left") << int(Qt::AlignLeft | Qt::AlignVCenter) << "left";
  QTest::newRow("right") << int(Qt::AlignRight | Qt::AlignVCenter) << "right";
  // Combined with AlignBottom on purpose: the text must still start at the top.
  QTest::newRow("centred") << int(Qt::AlignHCenter | Qt::AlignBottom) << "centre";
}

void TestKyvoLabels::alignment() {
  QFETCH(int, alignment);
  QFETCH(QString, where);

  auto label = MakeLabel<TKyvoLabel>(QStringLiteral("A :"), QSize(200, 80));
  label->setAlignment(Qt::Alignment(alignment));
  const QRect ink = InkBox(Render(*label), Paper);

  QVERIFY(!ink.isEmpty());
  // In a label 80 pixels high, centred text of 20 pixels would start near row 30 and bottom text
  // lower still, so a first row under 10 rules out both.
  QVERIFY2(ink.top() < 10, "the text starts at the top whatever the vertical alignment");
  if (where == "left") QVERIFY(ink.left() < 5);
  // The label is 200 wide, so the last ink column must be 195 or more.
  if (where == "right") QVERIFY(ink.right() > label->width() - 6);
  // The middle of the ink may be up to 3 pixels off column 100, as glyphs do not fill their
  // advance evenly on both sides.
  if (where == "centre") QVERIFY(qAbs(ink.center().x() - label->width() / 2) <= 3);
}

void TestKyvoLabels::wordsWrapButMathPiecesStayOnOneLine() {
  const QString caption = QStringLiteral("MMM MMM MMM");
  // Too narrow for the whole caption on one line, yet high enough for several lines.
  const QSize narrow(45, 100);
  const int lineHeight = QFontMetrics(TestFont()).height();

  auto label = MakeLabel<TKyvoLabel>(caption, narrow);
  // Ink taller than one line can only come from text on more than one line.
  QVERIFY(InkBox(Render(*label), Paper).height() > lineHeight);

  auto math = MakeLabel<TKyvoMathLabel>(caption, narrow);
  const QRect ink = InkBox(Render(*math), Paper);
  QVERIFY(ink.height() <= lineHeight);
  // The last column is 44, so ink must reach column 43 or later: the row of pieces is cut off by
  // the edge, neither wrapped nor shrunk to fit.
  QVERIFY2(ink.right() >= narrow.width() - 2, "pieces are drawn up to the right edge");
}

void TestKyvoLabels::accelChar_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<bool>("showAccelChar");
  QTest::addColumn<QString>("sameAsCaption");  // drawn with ShowAccelChar off
  QTest::addColumn<bool>("same");

  QTest::newRow("on: && draws one &") << "A&&B" << true << "A&B" << true;
  // Expects a difference: with the marker on no ampersand is drawn, while the reference label
  // draws it as a character.
  QTest::newRow("on: & is a marker, not drawn") << "A&B" << true << "A&B" << false;
  QTest::newRow("off: & drawn as it is") << "A&B" << false << "A&B" << true;
}

void TestKyvoLabels::accelChar() {
  QFETCH(QString, caption);
  QFETCH(bool, showAccelChar);
  QFETCH(QString, sameAsCaption);
  QFETCH(bool, same);

  auto label = MakeLabel<TKyvoLabel>(caption);
  label->SetShowAccelChar(showAccelChar);
  auto reference = MakeLabel<TKyvoLabel>(sameAsCaption);
  reference->SetShowAccelChar(false);
  // Compares the equality of the images with the expected answer, so one check serves both the
  // rows that must match and the one that must differ.
  QCOMPARE(Render(*label) == Render(*reference), same);
}

void TestKyvoLabels::accessibleName_data() {
  QTest::addColumn<bool>("math");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<bool>("showAccelChar");
  QTest::addColumn<QString>("name");

  QTest::newRow("plain caption") << false << "Choose Distribution" << true << "Choose Distribution";
  QTest::newRow("accelerator marker dropped") << false << "&Accuracy" << true << "Accuracy";
  QTest::newRow("doubled ampersand read as one") << false << "A && B" << true << "A & B";
  QTest::newRow("accelerators off: ampersand kept") << false << "A & B" << false << "A & B";
  QTest::newRow("math: less or equal") << true << "P(A ^L X < B)" << true << "P(A ≤ X < B)";
  QTest::newRow("math: greater or equal") << true << "P(X < A or X ^G B)" << true << "P(X < A or X ≥ B)";
  QTest::newRow("math: mu") << true << "Mean (^m):" << true << "Mean (μ):";
  QTest::newRow("math: sigma") << true << "Standard Dev (^s):" << true << "Standard Dev (σ):";
}

void TestKyvoLabels::accessibleName() {
  QFETCH(bool, math);
  QFETCH(QString, caption);
  QFETCH(bool, showAccelChar);
  QFETCH(QString, name);

  std::unique_ptr<TKyvoLabel> label = math ? std::unique_ptr<TKyvoLabel>(new TKyvoMathLabel) : std::make_unique<TKyvoLabel>();
  // Starts from the opposite setting and another caption, so the name has to be brought up to date
  // by both setters. For "&Accuracy" the caption is set while markers are off, and only the final
  // SetShowAccelChar can turn the name into "Accuracy".
  label->SetShowAccelChar(!showAccelChar);
  label->SetCaption(QStringLiteral("before"));
  label->SetCaption(caption);
  label->SetShowAccelChar(showAccelChar);
  QCOMPARE(label->accessibleName(), name);
  // The static function must agree with the name the label gives itself.
  if (math) QCOMPARE(TKyvoMathLabel::PlainCaption(caption), name);
}

void TestKyvoLabels::newLabels() {
  // The setting is global. It is put back before the first check, because a failing QCOMPARE
  // returns at once and would otherwise leave red behind for later tests.
  const TColor heading = HeadingColourSetting;
  HeadingColourSetting = clRed;
  TKyvoLabel2 label2;
  HeadingColourSetting = heading;

  QCOMPARE(label2.LabelStyle(), lsRecessed);
  QVERIFY(label2.font().bold());
  QCOMPARE(label2.FontColour(), QColor(255, 0, 0));  // the setting as it was when made

  TKyvoLabel label;
  TKyvoMathLabel math;
  QCOMPARE(label.LabelStyle(), lsNormal);
  QCOMPARE(math.LabelStyle(), lsNormal);
  QVERIFY(!label.Transparent());
  QVERIFY(label.ShowAccelChar());
  QVERIFY(!label.font().bold());
}

// ---------------------------------------------------------------- math label

void TestKyvoLabels::mathPieces_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("pieces");

  // Each plain character is a piece of its own, spaces included, while ^L becomes a single symbol
  // piece. The nine characters of this caption therefore give eight pieces.
  QTest::newRow("range caption") << "P(X ^L A)" << "P|(|X| |{≤}| |A|)";
  QTest::newRow("two symbols") << "A ^L X ^G B" << "A| |{≤}| |X| |{≥}| |B";
  QTest::newRow("mu and sigma") << "^m^s" << "{μ}|{σ}";
  // The first caret uses up the second, so the L after them has no caret left and stays a letter.
  QTest::newRow("doubled caret is a caret, L follows plain") << "^^L" << "^|L";
  QTest::newRow("caret escapes any other character as itself") << "^x^M^(" << "x|M|(";
  QTest::newRow("trailing caret draws nothing") << "A^" << "A";
  QTest::newRow("escape letters are case sensitive") << "^l^g^S" << "l|g|S";
  // This character takes two UTF-16 units. Splitting between them would leave two halves that
  // cannot be drawn.
  QTest::newRow("character beyond the basic plane is one piece") << "a\U0001D465b" << "a|\U0001D465|b";
  QTest::newRow("empty") << "" << "";
}

void TestKyvoLabels::mathPieces() {
  QFETCH(QString, caption);
  QFETCH(QString, pieces);
  QCOMPARE(Encode(TKyvoMathLabel::Pieces(caption)), pieces);
}

void TestKyvoLabels::mathEscapesDrawTheirCharacters_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("looksLike");
  QTest::addColumn<TLabelStyle>("style");

  QTest::newRow("^L") << "P(X ^L A)" << "P(X ≤ A)" << lsNormal;
  QTest::newRow("^G, recessed") << "P(X ^G A)" << "P(X ≥ A)" << lsRecessed;
  QTest::newRow("^m, raised") << "Mean (^m):" << "Mean (μ):" << lsRaised;
  QTest::newRow("^s") << "SD (^s):" << "SD (σ):" << lsNormal;
  QTest::newRow("other escaped character") << "^x" << "x" << lsRecessed;
  QTest::newRow("trailing caret") << "A^" << "A" << lsNormal;
}

void TestKyvoLabels::mathEscapesDrawTheirCharacters() {
  QFETCH(QString, caption);
  QFETCH(QString, looksLike);
  QFETCH(TLabelStyle, style);

  auto escaped = MakeLabel<TKyvoMathLabel>(caption);
  // Here the special character is typed directly, without an escape. Both labels must give the
  // same picture, copies included.
  auto literal = MakeLabel<TKyvoMathLabel>(looksLike);
  escaped->SetLabelStyle(style);
  literal->SetLabelStyle(style);
  const QImage image = Render(*escaped);
  // Two blank images would also be equal, so make sure something was drawn.
  QVERIFY(!InkBox(image, Paper).isEmpty());
  QCOMPARE(image, Render(*literal));
}

void TestKyvoLabels::mathPiecesAdvanceByTheirWidth_data() {
  QTest::addColumn<QString>("one");
  QTest::addColumn<QString>("repeated");
  QTest::addColumn<int>("count");

  QTest::newRow("letters") << "M" << "MMMM" << 4;
  QTest::newRow("symbols") << "^L" << "^L^L^L" << 3;
}

void TestKyvoLabels::mathPiecesAdvanceByTheirWidth() {
  QFETCH(QString, one);
  QFETCH(QString, repeated);
  QFETCH(int, count);

  // Measures the character that is drawn, not the escape: for "^L" this is the width of ≤.
  const int advance = QFontMetrics(TestFont()).horizontalAdvance(TKyvoMathLabel::PlainCaption(one));
  auto single = MakeLabel<TKyvoMathLabel>(one);
  auto row = MakeLabel<TKyvoMathLabel>(repeated);
  const QRect first = InkBox(Render(*single), Paper);
  const QRect all = InkBox(Render(*row), Paper);
  QCOMPARE(all.left(), first.left());
  // Each further piece must move the right edge by one full advance. If a single M ended at column
  // 17 with an advance of 17, four of them would end at 17 + 3 * 17 = 68.
  QCOMPARE(all.right(), first.right() + (count - 1) * advance);
  // An unchanged height shows that the repeated pieces stayed on the same line.
  QCOMPARE(all.height(), first.height());
}

// A math label keeps its characters laid out between paints; a new caption
// or font is laid out afresh.
void TestKyvoLabels::mathLabelRedrawsAChangedCaptionOrFont() {
  auto label = MakeLabel<TKyvoMathLabel>(QStringLiteral("P(X ^L A)"));
  label->SetLabelStyle(lsRecessed);
  const QImage first = Render(*label);
  // The second paint of an unchanged label has to give the same picture as the first.
  QCOMPARE(Render(*label), first);

  label->SetCaption(QStringLiteral("P(X ^G B)"));
  // A label that never had another caption serves as the reference; a layout kept from the old
  // caption would make the two pictures differ.
  auto fresh = MakeLabel<TKyvoMathLabel>(QStringLiteral("P(X ^G B)"));
  fresh->SetLabelStyle(lsRecessed);
  const QImage changed = Render(*label);
  QVERIFY(changed != first);
  QCOMPARE(changed, Render(*fresh));

  QFont bigger = label->font();
  bigger.setPointSize(bigger.pointSize() + 4);
  label->setFont(bigger);
  fresh->setFont(bigger);
  const QImage larger = Render(*label);
  QVERIFY(larger != changed);
  QCOMPARE(larger, Render(*fresh));
}

// The logo's caption: as large as asked where it fits, smaller where the
// label is narrow.
void TestKyvoLabels::effectLabelFitsItsCaptionWhenDrawn() {
  const auto inkOf = [](int width) {
    TKyvoEffectLabel label;
    label.setText(QStringLiteral("Kyvo"));
    label.resize(width, 40);
    // Render leaves out the window background, so the label must fill itself with the paper
    // colour. Otherwise InkBox would count the whole underlay as ink.
    label.setAutoFillBackground(true);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Paper);
    label.setPalette(palette);
    label.SetColours(Ink, Ink, Ink);
    QFont face(QStringLiteral("Liberation Serif"));
    face.setStyleStrategy(QFont::NoAntialias);
    label.FitFont(face, 27);
    return InkBox(Render(label), Paper);
  };
  QFont largest(QStringLiteral("Liberation Serif"));
  largest.setPixelSize(27);
  // The caption's width at the full 27 pixels decides both test widths. If it were 60, the labels
  // would be 80 and 30 wide.
  const int fullWidth = QFontMetrics(largest).horizontalAdvance(QStringLiteral("Kyvo"));
  const QRect wide = inkOf(fullWidth + 20);
  const QRect narrow = inkOf(fullWidth / 2);
  QVERIFY(!wide.isEmpty() && !narrow.isEmpty());
  QVERIFY(narrow.height() < wide.height());
  // Ink is a little narrower than the advance, hence the margin of a quarter; with a full width of
  // 60 it must exceed 45. Text shrunk without need would fail here.
  QVERIFY(wide.width() > fullWidth * 3 / 4);
}

void TestKyvoLabels::designedFacesAskForTheirTwins_data() {
  QTest::addColumn<QString>("face");
  QTest::addColumn<QString>("installed");

  // The expected names are Liberation families, which must be installed on the machine for the
  // last check of the test to hold.
  QTest::newRow("MS Sans Serif") << "MS Sans Serif" << "Liberation Sans";
  QTest::newRow("arial, any case") << "arial" << "Liberation Sans";
  QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
  // A face without a twin is returned unchanged.
  QTest::newRow("a face of its own") << "Liberation Mono" << "Liberation Mono";
}

void TestKyvoLabels::designedFacesAskForTheirTwins() {
  QFETCH(QString, face);
  QFETCH(QString, installed);

  QCOMPARE(InstalledFace(face), installed);
  const QFont font = KyvoFont(face, 8, true);
  QCOMPARE(font.family(), installed);
  QCOMPARE(font.pointSize(), 8);
  QVERIFY(font.bold());
  // The face the font matching settles on is the one asked for.
  QCOMPARE(QFontInfo(font).family(), installed);
}

void TestKyvoLabels::pictureBoxDrawsWhenFirstPainted() {
  TPictureBox box;
  box.resize(40, 30);
  box.setFrameStyle(QFrame::Panel | QFrame::Sunken);
  int drawn = 0;
  // Makes a function that draws a picture and counts its own calls. The colour is copied because
  // the box calls the function after this one has returned; drawn is captured by reference so that
  // all pictures share one counter.
  const auto picture = [&drawn](const QColor& colour) {
    return [&drawn, colour] {
      ++drawn;
      QPixmap pixmap(10, 10);
      pixmap.fill(colour);
      return pixmap;
    };
  };
  box.SetPicture(picture(Qt::red));
  // Setting the picture must not run the function yet.
  QCOMPARE(drawn, 0);
  QImage shown = box.grab().toImage();
  QCOMPARE(drawn, 1);
  // The middle of the 40 by 30 box. A 10 by 10 picture left in the top left corner would not reach
  // this point.
  QCOMPARE(shown.pixelColor(20, 15), QColor(Qt::red));
  box.grab();
  QCOMPARE(drawn, 1);  // drawn once

  // A new picture replaces the old one, again drawn when it is shown.
  box.SetPicture(picture(Qt::green));
  QCOMPARE(drawn, 1);
  // Asking for the pixmap counts as a need for it too: the function runs here, and the grab that
  // follows must reuse the result.
  QCOMPARE(box.pixmap().toImage().pixelColor(0, 0), QColor(Qt::green));
  QCOMPARE(drawn, 2);
  shown = box.grab().toImage();
  QCOMPARE(drawn, 2);
  QCOMPARE(shown.pixelColor(20, 15), QColor(Qt::green));
}

void TestKyvoLabels::mathAlignment_data() {
  QTest::addColumn<int>("alignment");
  QTest::addColumn<bool>("drawsCaption");

  QTest::newRow("left: caption drawn") << int(Qt::AlignLeft | Qt::AlignVCenter) << true;
  QTest::newRow("right: background only") << int(Qt::AlignRight | Qt::AlignVCenter) << false;
  QTest::newRow("centred: background only") << int(Qt::AlignHCenter | Qt::AlignTop) << false;
}

void TestKyvoLabels::mathAlignment() {
  QFETCH(int, alignment);
  QFETCH(bool, drawsCaption);

  auto label = MakeLabel<TKyvoMathLabel>(QStringLiteral("P(X ^L A)"));
  label->SetLabelStyle(lsRecessed);
  label->setAlignment(Qt::Alignment(alignment));
  const QImage image = Render(*label);

  if (!drawsCaption) {
    // Every one of the 160 * 40 = 6400 pixels must be paper, so neither the text nor its copies
    // may leave a trace.
    QCOMPARE(Stats(image, Paper).count, image.width() * image.height());
    return;
  }
  QVERIFY(Stats(image, Ink).count > 0);
  QVERIFY(Stats(image, Shadow).count > 0);
  QVERIFY(Stats(image, Highlight).count > 0);
  const QRect ink = InkBox(image, Paper);
  QVERIFY(ink.left() < 5);
  QVERIFY(ink.top() < 10);
}

// ---------------------------------------------------------------- message boxes

void TestKyvoLabels::messageBoxes_data() {
  QTest::addColumn<int>("routine");
  QTest::addColumn<QString>("action");  // a button's text, "escape" or "close box"
  QTest::addColumn<bool>("result");
  QTest::addColumn<QString>("title");
  QTest::addColumn<int>("icon");
  QTest::addColumn<QStringList>("buttons");

  // Kept with their mnemonic ampersands, since the buttons are found and compared by their exact
  // text.
  const QStringList yesNo{"&Yes", "&No"};
  const QStringList ok{"OK"};
  QTest::newRow("confirm: Yes") << int(Confirm) << "&Yes" << true << "Confirm" << int(QMessageBox::Question) << yesNo;
  QTest::newRow("confirm: No") << int(Confirm) << "&No" << false << "Confirm" << int(QMessageBox::Question) << yesNo;
  // Leaving the question without choosing counts as No.
  QTest::newRow("confirm: Escape") << int(Confirm) << "escape" << false << "Confirm" << int(QMessageBox::Question) << yesNo;
  QTest::newRow("confirm: close box") << int(Confirm) << "close box" << false << "Confirm" << int(QMessageBox::Question) << yesNo;
  QTest::newRow("information: OK") << int(Information) << "OK" << true << "Information" << int(QMessageBox::Information) << ok;
  // QMessageBox takes a lone button as its escape button, so its plain result would be the same as
  // for OK. The routine must still tell the two apart and return false.
  QTest::newRow("information: Escape") << int(Information) << "escape" << false << "Information" << int(QMessageBox::Information) << ok;
  QTest::newRow("warning: OK") << int(Warning) << "OK" << true << "Warning" << int(QMessageBox::Warning) << ok;
  QTest::newRow("warning: close box") << int(Warning) << "close box" << false << "Warning" << int(QMessageBox::Warning) << ok;
  QTest::newRow("error: OK") << int(Error) << "OK" << true << "Error" << int(QMessageBox::Critical) << ok;
  QTest::newRow("error: Escape") << int(Error) << "escape" << false << "Error" << int(QMessageBox::Critical) << ok;
}

void TestKyvoLabels::messageBoxes() {
  QFETCH(int, routine);
  QFETCH(QString, action);
  QFETCH(bool, result);
  QFETCH(QString, title);
  QFETCH(int, icon);
  QFETCH(QStringList, buttons);

  const QString message = QStringLiteral("p must be in [0, 1]");
  QString seenTitle, seenText;
  QStringList seenButtons;
  // No icon has this value, so a box that was never seen cannot match by chance.
  int seenIcon = -1;
  bool acted = false;
  WhenModalOpens([&](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    // Some other dialog is closed as well, because the routine would otherwise block for good.
    // acted stays false, and the test fails on that.
    if (!box) {
      dialog->close();
      return;
    }
    seenTitle = box->windowTitle();
    seenText = box->text();
    seenIcon = box->icon();
    for (QAbstractButton* button : box->buttons()) seenButtons << button->text();
    if (action == "escape")
      QTest::keyClick(box, Qt::Key_Escape);
    else if (action == "close box")
      box->close();
    else if (QAbstractButton* button = ButtonWithText(box, action))
      button->click();
    else {
      box->close();
      return;
    }
    acted = true;
  });

  // Blocks until the queued action has closed the box, so the values it collected can be checked
  // only after this line.
  QCOMPARE(Run(Routine(routine), message), result);
  QVERIFY(acted);
  QCOMPARE(seenTitle, title);
  QCOMPARE(seenText, message);
  QCOMPARE(seenIcon, icon);
  // The order of the buttons follows the platform's layout, so both lists are sorted before they
  // are compared.
  seenButtons.sort();
  buttons.sort();
  QCOMPARE(seenButtons, buttons);
}

void TestKyvoLabels::inputInteger_data() {
  QTest::addColumn<int>("start");
  QTest::addColumn<QString>("shownAtStart");
  QTest::addColumn<bool>("retype");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("pressOk");
  QTest::addColumn<bool>("result");
  QTest::addColumn<int>("value");

  QTest::newRow("0 starts empty, 12 typed") << 0 << "" << true << "12" << true << true << 12;
  QTest::newRow("25 starts as 25, OK keeps it") << 25 << "25" << false << "" << true << true << 25;
  QTest::newRow("negative start and entry") << -5 << "-5" << true << "-300" << true << true << -300;
  // Text that is no number still counts as an entry: the result is true and the value becomes 0,
  // unlike the empty entry below, which keeps the old value.
  QTest::newRow("not a number gives 0") << 7 << "7" << true << "abc" << true << true << 0;
  QTest::newRow("empty entry: false, value kept") << 25 << "25" << true << "" << true << false << 25;
  // A start of 0 is shown as an empty field, so pressing OK at once amounts to an empty entry.
  QTest::newRow("0 and OK untouched: false") << 0 << "" << false << "" << true << false << 0;
  QTest::newRow("Cancel: false, value kept") << 25 << "25" << true << "99" << false << false << 25;
}

void TestKyvoLabels::inputInteger() {
  QFETCH(int, start);
  QFETCH(QString, shownAtStart);
  QFETCH(bool, retype);
  QFETCH(QString, typed);
  QFETCH(bool, pressOk);
  QFETCH(bool, result);
  QFETCH(int, value);

  QString seenTitle, seenPrompt, seenStart;
  QStringList seenButtons;
  bool acted = false;
  int width = 0, titleWidth = 0;
  WhenModalOpens([&](QWidget* dialog) {
    auto* query = qobject_cast<QInputDialog*>(dialog);
    // Sizes are taken while the dialog is open; after the routine returns it may be gone.
    width = dialog->width();
    QFont bold = dialog->font();
    bold.setBold(true);
    titleWidth = QFontMetrics(bold).horizontalAdvance(dialog->windowTitle());
    auto* edit = dialog->findChild<QLineEdit*>();
    auto* box = dialog->findChild<QDialogButtonBox*>();
    // Closes a dialog that lacks the expected parts, which avoids using null pointers below and
    // keeps the test from hanging.
    if (!query || !edit || !box) {
      dialog->close();
      return;
    }
    seenTitle = query->windowTitle();
    seenPrompt = query->labelText();
    seenStart = edit->text();
    for (QAbstractButton* button : box->buttons()) seenButtons << button->text();
    if (retype) {
      edit->selectAll();
      // Deletes the selected text explicitly. Typing would replace it, but a row with nothing to
      // type sends no keys and would leave the old number in place.
      QTest::keyClick(edit, Qt::Key_Backspace);
      QTest::keyClicks(edit, typed);
    }
    box->button(pressOk ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    acted = true;
  });

  // Passed by reference: it goes in as the start value and comes back as the entry, or unchanged
  // when the result is false.
  std::int32_t number = start;
  QCOMPARE(InputInteger(QStringLiteral("Binomial Coefficients"), QStringLiteral("Up to N = "), number), result);
  QVERIFY(acted);
  QCOMPARE(number, value);
  QCOMPARE(seenStart, shownAtStart);
  QCOMPARE(seenTitle, QStringLiteral("Binomial Coefficients"));
  QCOMPARE(seenPrompt, QStringLiteral("Up to N = "));
  seenButtons.sort();
  QCOMPARE(seenButtons, QStringList({"Cancel", "OK"}));
  // Wide enough for the window manager to show the whole title in a bold
  // face, beside the title bar's icon and buttons.
  QVERIFY2(width >= titleWidth + 100, qPrintable(QStringLiteral("%1 for a title of %2").arg(width).arg(titleWidth)));
}

void TestKyvoLabels::cursorRestored_data() {
  QTest::addColumn<int>("routine");
  QTest::addColumn<bool>("overrideBefore");

  // Must be in the order of the Routine enum, which indexes it. With five routines and two states
  // the loop makes ten rows.
  const char* names[] = {"confirm", "information", "warning", "error", "input integer"};
  for (int routine = Confirm; routine <= Input; ++routine) {
    QTest::addRow("%s, no override before", names[routine]) << routine << false;
    QTest::addRow("%s, wait cursor before", names[routine]) << routine << true;
  }
}

void TestKyvoLabels::cursorRestored() {
  QFETCH(int, routine);
  QFETCH(bool, overrideBefore);

  // Override cursors form a stack, so the routine has to put its arrow on top of this one and take
  // only its own off again.
  if (overrideBefore) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Stays at -1 if no override cursor is set while the dialog is open, which then fails the
  // comparison with the arrow.
  int shapeWhileOpen = -1;
  WhenModalOpens([&](QWidget* dialog) {
    if (const QCursor* cursor = QGuiApplication::overrideCursor()) shapeWhileOpen = cursor->shape();
    dialog->close();
  });
  Run(Routine(routine), QStringLiteral("Set Preferences to Enhanced Defaults?"));

  QCOMPARE(shapeWhileOpen, int(Qt::ArrowCursor));
  if (overrideBefore) {
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Removes the cursor this test pushed. If the routine had left one of its own below or above
    // it, the check that follows would find it.
    QGuiApplication::restoreOverrideCursor();
  }
  QVERIFY2(!QGuiApplication::overrideCursor(), "no override cursor is left behind");
}

// ---------------------------------------------------------------- shell launching

void TestKyvoLabels::openInternetAddress_data() {
  QTest::addColumn<TAddressKind>("kind");
  QTest::addColumn<QString>("address");
  QTest::addColumn<bool>("openerSucceeds");
  QTest::addColumn<QString>("launched");  // empty: nothing launched
  QTest::addColumn<bool>("result");

  QTest::newRow("file") << akFile << "/tmp/Readme.Txt" << true << "file:///tmp/Readme.Txt" << true;
  QTest::newRow("ftp") << akFtp << "ftp.kyvo.com" << true << "ftp://ftp.kyvo.com" << true;
  QTest::newRow("gopher") << akGopher << "gopher.kyvo.com" << true << "gopher://gopher.kyvo.com" << true;
  QTest::newRow("http added") << akHttp << "www.kyvo.com" << true << "http://www.kyvo.com" << true;
  QTest::newRow("http present, any case: unchanged") << akHttp << "HtTp://www.kyvo.com" << true << "HtTp://www.kyvo.com" << true;
  QTest::newRow("http before an https address") << akHttp << "https://kyvo.com" << true << "http://https://kyvo.com" << true;
  QTest::newRow("https added") << akHttps << "www.kyvo.com" << true << "https://www.kyvo.com" << true;
  // QUrl turns the scheme into lower case, so the capitals in the address make no difference when
  // the URLs are compared.
  QTest::newRow("https present: unchanged") << akHttps << "HTTPS://www.kyvo.com" << true << "https://www.kyvo.com" << true;
  QTest::newRow("mailto added") << akMailTo << "kyvo@example.com" << true << "mailto:kyvo@example.com" << true;
  // This prefix is added without looking for an existing one, unlike those for http and https.
  QTest::newRow("mailto added even when present") << akMailTo << "mailto:kyvo@example.com" << true << "mailto:mailto:kyvo@example.com" << true;
  QTest::newRow("news") << akNews << "comp.lang.c" << true << "news:comp.lang.c" << true;
  QTest::newRow("telnet") << akTelnet << "kyvo.com" << true << "telnet:kyvo.com" << true;
  QTest::newRow("wais") << akWais << "kyvo.com" << true << "wais:kyvo.com" << true;
  // The launch is still attempted and recorded; only the result tells that it failed.
  QTest::newRow("no mailer: false") << akMailTo << "kyvo@example.com" << false << "mailto:kyvo@example.com" << false;
  QTest::newRow("empty address: nothing launched") << akHttp << "" << true << "" << false;
}

void TestKyvoLabels::openInternetAddress() {
  QFETCH(TAddressKind, kind);
  QFETCH(QString, address);
  QFETCH(bool, openerSucceeds);
  QFETCH(QString, launched);
  QFETCH(bool, result);

  // The fetched local hides the member of the same name. The recording opener reads the member, so
  // the value has to be copied over.
  this->openerSucceeds = openerSucceeds;
  QCOMPARE(OpenInternetAddress(kind, address), result);
  if (launched.isEmpty()) {
    QVERIFY(opened.isEmpty());
    return;
  }
  // Exactly one launch: a second attempt after a failure would be caught here too.
  QCOMPARE(opened.size(), 1);
  QCOMPARE(opened.first(), QUrl(launched));
}

void TestKyvoLabels::shellLaunch_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("parameters");
  QTest::addColumn<QString>("directory");
  QTest::addColumn<QString>("launched");  // empty: refused, nothing launched

  // 20 characters plus 100 more make 120, well over the 79 in the row's name, so an address cut
  // short would not match.
  const QString longAddress = "http://www.kyvo.com/" + QString(100, u'x');
  QTest::newRow("address with a scheme") << "mailto:kyvo@example.com" << "" << "" << "mailto:kyvo@example.com";
  QTest::newRow("address over 79 characters passed whole") << longAddress << "" << "" << longAddress;
  QTest::newRow("relative path from the directory") << "Readme.Txt" << "" << "/opt/kyvo" << "file:///opt/kyvo/Readme.Txt";
  // The directory is joined only to relative paths.
  QTest::newRow("absolute path ignores the directory") << "/tmp/License.Txt" << "" << "/opt" << "file:///tmp/License.Txt";
  QTest::newRow("empty file refused") << "" << "" << "/opt" << "";
  QTest::newRow("parameters refused") << "http://www.kyvo.com" << "-new-window" << "" << "";
  // The last three rows put a control character into the file or the directory: a line feed, an
  // escape and a DEL. Each must be refused before the opener is called.
  QTest::newRow("line feed in file refused") << "http://a\nb" << "" << "" << "";
  QTest::newRow("escape character in file refused") << "file:///tmp/\x1b[0m" << "" << "" << "";
  QTest::newRow("DEL in directory refused") << "Readme.Txt" << "" << "/opt/\x7f" << "";
}

void TestKyvoLabels::shellLaunch() {
  QFETCH(QString, file);
  QFETCH(QString, parameters);
  QFETCH(QString, directory);
  QFETCH(QString, launched);

  // The result follows the convention of the Windows ShellExecute call: values above 32 mean
  // success and anything up to 32 is an error.
  const int code = ShellLaunch(file, parameters, directory, ShowNormalWindow);
  if (launched.isEmpty()) {
    QVERIFY(code <= 32);
    QVERIFY(opened.isEmpty());
    return;
  }
  QVERIFY(code > 32);
  QCOMPARE(opened.size(), 1);
  QCOMPARE(opened.first(), QUrl(launched));
}

// The status bar's time: the locale's short format without its seconds and
// the separator before them; everything else is kept.
void TestKyvoLabels::statusBarTimeHasNoSeconds_data() {
  QTest::addColumn<QString>("format");
  QTest::addColumn<QString>("shown");
  QTest::newRow("24 hours") << "HH:mm:ss" << "HH:mm";
  // Only ":ss" goes; the space and the AM/PM marker after it stay.
  QTest::newRow("12 hours") << "h:mm:ss AP" << "h:mm AP";
  QTest::newRow("one s") << "h.mm.s" << "h.mm";
  QTest::newRow("no seconds") << "HH:mm" << "HH:mm";
  QTest::newRow("AM/PM first") << "AP h:mm:ss" << "AP h:mm";
  // There is no separator before the seconds here, and nothing remains.
  QTest::newRow("only seconds") << "ss" << "";
  QTest::newRow("time zone kept") << "HH:mm:ss t" << "HH:mm t";
}

void TestKyvoLabels::statusBarTimeHasNoSeconds() {
  QFETCH(QString, format);
  QFETCH(QString, shown);
  // Works on the format string alone, so neither a status bar nor a particular locale is needed.
  QCOMPARE(TKyvoStatusBar::WithoutSeconds(format), shown);
}

// Supplies main with the application object that widgets need. The moc output is included after it
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestKyvoLabels)
#include "tst_KyvoLabels.moc"
