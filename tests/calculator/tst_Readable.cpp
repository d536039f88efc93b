// Every caption and field text reads on its background: the calculator
// window, the Preferences dialog and the tables window are drawn under a light
// and a dark desktop palette with each default preference set, and for each
// caption or field the colour of its text and of its background are taken
// from the drawn pixels. Their contrast must be at least 4.5 : 1. The test
// runs with fonts drawn without antialiasing (no-antialias.conf), so that
// every pixel of a letter has the text's own colour.

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <functional>
#include <QRadioButton>
#include <QSpinBox>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QTableView>
#include <QtTest>
#include <memory>

#include "calculator/PDFMain.h"
#include "controls/KyvoButton.h"
#include "controls/KyvoColours.h"
#include "controls/KyvoEdit.h"
#include "controls/KyvoLabel.h"
#include "controls/KyvoMathLabel.h"
#include "controls/KyvoPopupBox.h"
#include "controls/KyvoSpinEdit.h"
#include "controls/PreferenceValues.h"
#include "engine/Types.h"
#include "preferences/PrefForm.h"
#include "reports/KyvoDM.h"
#include "tables/StatList.h"
#include "tables/TablePrinting.h"

Q_DECLARE_METATYPE(PreferenceSet)

namespace {

// A dark desktop (the colours of KDE's Breeze Dark).
QPalette DarkPalette() {
  QPalette p;
  const QColor window(0x31, 0x36, 0x3B), text(0xEF, 0xF0, 0xF1), base(0x23, 0x26, 0x29);
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Window, window);
    p.setColor(group, QPalette::WindowText, text);
    p.setColor(group, QPalette::Base, base);
    p.setColor(group, QPalette::AlternateBase, window);
    p.setColor(group, QPalette::Text, text);
    p.setColor(group, QPalette::Button, window);
    p.setColor(group, QPalette::ButtonText, text);
    p.setColor(group, QPalette::BrightText, Qt::white);
    p.setColor(group, QPalette::Light, QColor(0x40, 0x46, 0x4C));
    p.setColor(group, QPalette::Midlight, QColor(0x3A, 0x40, 0x45));
    p.setColor(group, QPalette::Mid, QColor(0x25, 0x29, 0x2C));
    p.setColor(group, QPalette::Dark, QColor(0x1B, 0x1E, 0x20));
    p.setColor(group, QPalette::Shadow, QColor(0x12, 0x14, 0x15));
    p.setColor(group, QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
    p.setColor(group, QPalette::HighlightedText, text);
    p.setColor(group, QPalette::ToolTipBase, window);
    p.setColor(group, QPalette::ToolTipText, text);
    p.setColor(group, QPalette::PlaceholderText, QColor(0xA1, 0xA9, 0xB1));
  }
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6E, 0x71, 0x75));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6E, 0x71, 0x75));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x6E, 0x71, 0x75));
  for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::Light, QPalette::Dark,
                          QPalette::Mid, QPalette::Midlight, QPalette::Shadow, QPalette::Highlight})
    p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
  return p;
}

// A caption or field: the widget, and how its text is taken away and put
// back.
struct Caption {
  QString name;
  QWidget* widget;
  std::function<void(bool hidden)> hide;
  QRect area = QRect();  // none: the whole widget
};

// The caption drawn with its text and without: the pixels that differ are
// the text's (its letters, and the embossed copies of a recessed label). The
// text's colour is the commonest of them; each pixel in it must contrast
// enough with what the control draws there without the text (a flat colour,
// or a button's shaded face).
struct Drawn {
  QColor text;
  double worst = 0;  // the lowest contrast of a text pixel with its background
  QColor background;  // where it is lowest
};

Drawn Sample(const Caption& caption) {
  const QRect area = caption.area.isNull() ? caption.widget->rect() : caption.area;
  const QImage with = caption.widget->grab(area).toImage();
  caption.hide(true);
  const QImage without = caption.widget->grab(area).toImage();
  caption.hide(false);
  QHash<QRgb, int> counts;
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x)
      if (with.pixel(x, y) != without.pixel(x, y)) ++counts[with.pixel(x, y)];
  Drawn drawn;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) most = it.value(), drawn.text = QColor(it.key());
  if (!drawn.text.isValid()) return drawn;
  drawn.worst = 21;
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x)
      if (with.pixel(x, y) == drawn.text.rgb() && without.pixel(x, y) != drawn.text.rgb()) {
        const QColor beneath = without.pixelColor(x, y);
        if (const double contrast = ContrastRatio(drawn.text, beneath); contrast < drawn.worst)
          drawn.worst = contrast, drawn.background = beneath;
      }
  return drawn;
}

template <class Widget, class Get, class Set>
Caption TextOf(const QString& name, Widget* widget, Get get, Set set) {
  const auto text = (widget->*get)();
  return {name, widget, [=](bool hidden) { (widget->*set)(hidden ? decltype(text)() : text); }};
}

// Blanks as wide as the text in the font, for controls whose layout follows
// their text (the line of a group box's frame, the picture beside a
// button's caption): without the text they are drawn as with it.
QString BlanksFor(const QString& text, const QFont& font) {
  const QFontMetrics metrics(font);
  QString blanks;
  while (metrics.horizontalAdvance(blanks + u' ') <= metrics.horizontalAdvance(QString(text).remove(u'&')))
    blanks += u' ';
  return blanks;
}

}  // namespace

class TestReadable : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The windows read their preferences from a store of their own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
    KyvoDataLite = new TKyvoDataLite(qApp);
    KyvoData = new TKyvoData(qApp);
    light = QApplication::style()->standardPalette();
  }
  void cleanup() {
    QApplication::setPalette(light);
    SetPreferences(EnhancedDefaults);
  }

  void captionsAndFields_data();
  void captionsAndFields();
  void tableGridLinesShow_data() { captionsAndFields_data(); }
  void tableGridLinesShow();

 private:
  QTemporaryDir store;
  QPalette light;
};

void TestReadable::captionsAndFields_data() {
  QTest::addColumn<bool>("dark");
  QTest::addColumn<PreferenceSet>("set");
  QTest::newRow("light desktop, Enhanced set") << false << EnhancedDefaults;
  QTest::newRow("light desktop, Conservative set") << false << ConservativeDefaults;
  QTest::newRow("dark desktop, Enhanced set") << true << EnhancedDefaults;
  QTest::newRow("dark desktop, Conservative set") << true << ConservativeDefaults;
}

void TestReadable::captionsAndFields() {
  QFETCH(bool, dark);
  QFETCH(PreferenceSet, set);
  QApplication::setPalette(dark ? DarkPalette() : light);
  SetPreferences(set);

  // The calculator with every kind of caption on show: the inverse normal
  // with two bounds shows the fixed-end group; an answer is calculated.
  TPDFMainForm form;
  form.SelectDistribution(InverseNormal);
  form.SetRangeIndex(ALtXLtB);
  form.SDev->SetText(QStringLiteral("1"));
  form.A->SetText(QStringLiteral("0.5"));
  form.B->SetText(QStringLiteral("-1"));
  form.CalcBtnClick();
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QVERIFY(!form.Answer->text().isEmpty());

  QList<Caption> captions;
  const auto label = [&captions](TKyvoLabel* l) {
    captions.append(TextOf(l->accessibleName(), l, &TKyvoLabel::Caption, &TKyvoLabel::SetCaption));
  };
  const auto button = [&captions](QAbstractButton* b) {
    captions.append(TextOf(b->text(), b, &QAbstractButton::text, &QAbstractButton::setText));
  };
  const auto group = [&captions](QGroupBox* g) {
    const QString title = g->title(), blanks = BlanksFor(title, g->font());
    captions.append({title, g, [g, title, blanks](bool hidden) { g->setTitle(hidden ? blanks : title); }});
  };
  const auto field = [&captions](QLineEdit* e, const QString& name) {
    captions.append(TextOf(name, e, &QLineEdit::text, &QLineEdit::setText));
  };
  const auto list = [&captions](QComboBox* c) {
    const QString text = c->currentText();
    captions.append({c->objectName(), c, [c, text](bool hidden) {
                       c->setItemText(c->currentIndex(), hidden ? QString() : text);
                     }});
  };
  for (TKyvoLabel* l : std::initializer_list<TKyvoLabel*>{form.KyvoLabel1, form.MeanLabel, form.SigmaLabel,
                                                         form.LabelA, form.LabelB, form.ResultLabel, form.KyvoLabel2})
    label(l);
  for (TKyvoMathLabel* l : form.RangeLabels) label(l);
  group(form.FixType);
  for (QAbstractButton* b : form.FixTypeButtons->buttons()) button(b);
  for (TKyvoEdit3* e : {form.Mean, form.SDev, form.A, form.B, form.Answer}) field(e, e->objectName());
  list(form.PDFType);
  field(form.Accuracy->findChild<QLineEdit*>(), QStringLiteral("Accuracy"));
  // The caption of Calculate, right of its picture.
  {
    TKyvoButton* calc = form.CalcBtn;
    const QString text = calc->text(), blanks = BlanksFor(text, calc->font());
    const int textWidth = calc->fontMetrics().horizontalAdvance(QString(text).remove(u'&'));
    const int pictureRight = (calc->width() - calc->iconSize().width() - 4 - textWidth) / 2 + calc->iconSize().width();
    captions.append({text, calc, [calc, text, blanks](bool hidden) { calc->setText(hidden ? blanks : text); },
                     calc->rect().adjusted(pictureRight + 4, 3, -3, -3)});
  }

  // The Preferences dialog's captions and its test list.
  TPrefForm preferences;
  preferences.show();
  QVERIFY(QTest::qWaitForWindowExposed(&preferences));
  for (TKyvoLabel* l : {preferences.ROLabel, preferences.HeadingLabel, preferences.ListLabel, preferences.SelLabel,
                        preferences.SelBGLabel, preferences.TestLabel})
    label(l);
  group(preferences.ToolTipRG);
  for (QAbstractButton* b : preferences.ToolTipButtons->buttons()) button(b);
  button(preferences.FlatCB);
  list(preferences.TestBox);

  // The rows of the tables window.
  TStatListForm tables;
  tables.SetListColour(ReadOnlyColourSetting);
  const QStringList rows = TableRowList(lkFactorials, 30);
  tables.Items->SetRows(rows);
  tables.show();
  QVERIFY(QTest::qWaitForWindowExposed(&tables));
  captions.append({QStringLiteral("table rows"), tables.LB->viewport(), [&tables, rows](bool hidden) {
                     tables.Items->SetRows(hidden ? QStringList(rows.size(), QStringLiteral("|")) : rows);
                   }});

  QStringList unreadable;
  for (const Caption& caption : captions) {
    const Drawn drawn = Sample(caption);
    if (!drawn.text.isValid()) {
      unreadable.append(caption.name + QStringLiteral(": no text drawn"));
    } else if (drawn.worst < ReadableContrast - 0.05) {
      unreadable.append(QStringLiteral("%1: %2 on %3, %4 : 1")
                            .arg(caption.name, drawn.text.name(), drawn.background.name())
                            .arg(drawn.worst, 0, 'f', 2));
    }
  }
  for (const QString& line : unreadable) qInfo("%s", qPrintable(line));
  QVERIFY2(unreadable.isEmpty(), qPrintable(QStringLiteral("%1 captions or fields do not read (listed above)")
                                                .arg(unreadable.size())));
}

// The lines between the rows and columns of the tables window are drawn in
// the grey-text colour, a mid grey that stands out from the rows' background
// whatever it is (the disabled-text grey hardly showed on the read-only
// colour).
void TestReadable::tableGridLinesShow() {
  QFETCH(bool, dark);
  QFETCH(PreferenceSet, set);
  QApplication::setPalette(dark ? DarkPalette() : light);
  SetPreferences(set);
  TStatListForm tables;
  tables.SetListColour(ReadOnlyColourSetting);
  tables.Items->SetRows(TableRowList(lkFactorials, 30));
  tables.show();
  QVERIFY(QTest::qWaitForWindowExposed(&tables));
  const QImage image = tables.LB->viewport()->grab().toImage();
  const QRect cell = tables.LB->visualRect(tables.Items->index(3, 1));
  const QColor background = image.pixelColor(cell.right() - 3, cell.top() + 2);
  const QColor below = image.pixelColor(cell.right() - 3, cell.bottom() + 1);   // the line under the row
  const QColor between = image.pixelColor(cell.left() - 1, cell.center().y());  // the line between the columns
  QCOMPARE(background, ColorFromTColor(ReadOnlyColourSetting));
  for (const QColor& line : {below, between})
    QVERIFY2(ContrastRatio(line, background) >= 2.0,
             qPrintable(QStringLiteral("%1 on %2").arg(line.name(), background.name())));
}

QTEST_MAIN(TestReadable)
#include "tst_Readable.moc"
