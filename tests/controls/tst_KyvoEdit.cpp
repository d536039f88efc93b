// The edit fields driven by real key and focus events on the offscreen
// platform. Where the regional settings matter the rows carry the decimal and
// thousands separators: '.' with ',' and ',' with '.'.

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <bitset>
#include <memory>

#include "controls/KyvoConvert.h"
#include "controls/KyvoEdit.h"
#include "engine/Arithmetic.h"
#include "controls/PreferenceRules.h"
#include "controls/PreferenceValues.h"
#include "tests/support/PlatformKeys.h"

namespace {

// A field that counts its beeps instead of sounding them.
template <class Edit>
class Counting : public Edit {
 public:
  using Edit::Edit;
  // Public, so tests read it directly. It is never reset, which is enough because each test row
  // builds a new field.
  int beeps = 0;

 protected:
  // Does not forward to the base class, so a refused key leaves nothing but the count. The
  // template is also used with TKyvoEdit2, so both classes must keep this as a virtual with the
  // same signature.
  void KeyRejected() override { ++beeps; }
};
using Field = Counting<TKyvoEdit3>;

// The regional separators of one test, put back afterwards.
class Separators {
 public:
  // saved_ is filled in the initialiser list, before the body replaces the settings, so it holds
  // the state from before the test.
  Separators(QChar decimal, QChar thousand) : saved_(CurrentFormatSettings()) {
    // Starts from a default-constructed FormatSettings and not from the saved one, so apart from
    // the two separators a test runs with default settings.
    FormatSettings s;
    s.decimalSeparator = decimal;
    s.thousandSeparator = thousand;
    SetFormatSettings(s);
  }
  // A failing QCOMPARE or QVERIFY returns from the test function early. Restoring in the
  // destructor covers that path too, so one failed row cannot change the separators for the next.
  ~Separators() { SetFormatSettings(saved_); }
  // A copy would restore the settings a second time, at the end of its own lifetime.
  Separators(const Separators&) = delete;
  Separators& operator=(const Separators&) = delete;

 private:
  FormatSettings saved_;
};

// A window with two fields in tab order.
struct Form {
  // Must stay the first member: the initialisers of the two fields take its address as their
  // parent, and members are constructed in the order of declaration.
  QWidget window;
  // Owned by the window through the Qt parent relation, so the raw pointers are not deleted here
  // and are valid just as long as the Form.
  Field* field = new Field(&window);
  Field* next = new Field(&window);

  // Qt's default tab order is the order of construction, so Tab leads from `field` to `next`
  // because of the member order above, not because of the layout.
  Form() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(next);
  }
  // Shows the window with the focus in `field`.
  bool Show() {
    window.show();
    window.activateWindow();
    // Focus events are delivered in the active window, so the test waits for activation before it
    // moves the focus. A timeout is handed back as false, since a QVERIFY here could not end the
    // calling test; callers wrap Show() in QVERIFY instead.
    if (!QTest::qWaitForWindowActive(&window)) return false;
    field->setFocus(Qt::TabFocusReason);
    return field->hasFocus();
  }
};

// Counts the focus changes a widget receives, with their reasons.
class FocusLog : public QObject {
 public:
  // The filter sees each event before the widget does. It needs no removal: Qt drops a filter
  // object from the widget when that object is destroyed.
  explicit FocusLog(QWidget* widget) { widget->installEventFilter(this); }
  QList<Qt::FocusReason> outs, ins;

 protected:
  // Returns false for all events, so the widget still handles them and the log does not alter the
  // behaviour under test.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) outs << static_cast<QFocusEvent*>(event)->reason();
    if (event->type() == QEvent::FocusIn) ins << static_cast<QFocusEvent*>(event)->reason();
    return false;
  }
};

// Types each character as a key of its own; a character outside ASCII goes as
// a key event carrying just its text.
void Type(QWidget* widget, const QString& keys) {
  for (QChar c : keys) {
    // For characters from 128 up the event has an unknown key code, and its text alone identifies
    // the character. Both ÿ (255) and € go this way.
    if (c.unicode() < 128) QTest::keyClick(widget, c.toLatin1());
    else QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// The characters OnKeyPress reported, a swallowed key as '#'.
QString Seen(const QSignalSpy& spy) {
  QString seen;
  for (const QList<QVariant>& arguments : spy) {
    // A swallowed key arrives as a null QChar. A variant that holds no QChar also yields a null
    // one, and a typed '#' would look the same as a swallowed key, so rows should not type '#'.
    const QChar c = arguments.at(0).value<QChar>();
    seen += c.isNull() ? QChar(u'#') : c;
  }
  return seen;
}

// Display flags named in a row: "blank commas zeropad monetary".
void ApplyFlags(TKyvoEdit3& field, const QString& flags) {
  // Skipping empty parts turns "" into an empty list. All four setters still run then, each with
  // false, so a flag that is not named is switched off and not left as it was.
  const QStringList words = flags.split(u' ', Qt::SkipEmptyParts);
  field.SetBlankIfZero(words.contains(QLatin1String("blank")));
  field.SetCommas(words.contains(QLatin1String("commas")));
  field.SetZeroPad(words.contains(QLatin1String("zeropad")));
  field.SetMonetary(words.contains(QLatin1String("monetary")));
}

}  // namespace

// QTest calls the private slots by itself: a slot ending in _data fills a table, and the slot of
// the same name without the suffix runs once for each row. The class has no data members, so tests
// share nothing but process-wide state: the format settings, the clipboard and
// ReadOnlyColourSetting.
class tst_KyvoEdit : public QObject {
  Q_OBJECT

 private slots:
  void newFields();
  void keyFilter_data();
  void keyFilter();
  void controlKeysPass_data();
  void controlKeysPass();
  void choiceKeepsThePreviousSet_data();
  void choiceKeepsThePreviousSet();
  void enterMovesFocus_data();
  void enterMovesFocus();
  void focusExitCommits_data();
  void focusExitCommits();
  void focusEntrySelectsAll();
  void windowSwitchIsNoExit();
  void textWriteComparesWithTheStore();
  void useValues();
  void valueAssignment_data();
  void valueAssignment();
  void flagsRerender_data();
  void flagsRerender();
  void typeSwitch_data();
  void typeSwitch();
  void errorsReachTheCaller_data();
  void errorsReachTheCaller();
  void readOnlyColours();
};

void tst_KyvoEdit::newFields() {
  const TColor setting = ReadOnlyColourSetting;
  // Changed just while the two fields are constructed and put back before the first comparison. A
  // failing QCOMPARE would otherwise leave teal behind for later tests, and the early restore also
  // shows that the fields keep the colour and do not look up the setting again.
  ReadOnlyColourSetting = clTeal;
  TKyvoEdit2 edit2;
  TKyvoEdit3 edit3;
  ReadOnlyColourSetting = setting;

  // The read-only colour is the setting at construction.
  QCOMPARE(edit2.ReadOnlyOnColour(), clTeal);
  QCOMPARE(edit3.ReadOnlyOnColour(), clTeal);

  QVERIFY(edit2.EditType() == etPositive);
  // The classes start differently: colouring is off in a new TKyvoEdit2 and on in a new
  // TKyvoEdit3. readOnlyColours relies on both defaults.
  QVERIFY(!edit2.UseReadOnlyColours());
  QCOMPARE(edit2.AllowedChars().count(), std::size_t(10));
  QVERIFY(edit2.AllowedChars().test('0') && edit2.AllowedChars().test('9'));

  QVERIFY(edit3.EditType() == etString);
  QVERIFY(edit3.UseReadOnlyColours());
  QVERIFY(edit3.UseValues());
  // This default explains the four decimals in tests that never call SetDecimals, such as "1.5000"
  // in windowSwitchIsNoExit and "7.0000" in typeSwitch.
  QCOMPARE(edit3.Decimals(), 4);
  // 255 - 32 + 1 = 224, so the count together with both ends checked below fixes the range.
  QCOMPARE(edit3.AllowedChars().count(), std::size_t(224));  // 32..255
  QVERIFY(!edit3.AllowedChars().test(31) && edit3.AllowedChars().test(255));
  QCOMPARE(edit3.Text(), QString());
  // Colouring is on, but the colour stays the construction colour until a
  // colour setter runs.
  QCOMPARE(edit3.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

void tst_KyvoEdit::keyFilter_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QChar>("decimal");
  QTest::addColumn<QChar>("thousand");
  QTest::addColumn<QString>("initial");  // selected when the keys are typed
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("seen");  // by OnKeyPress, '#' for a swallowed key
  QTest::addColumn<int>("beeps");

  const QChar dot = u'.', comma = u',';
  QTest::newRow("positive: digits") << int(etPositive) << dot << comma << "" << "0123456789" << "0123456789"
                                    << "0123456789" << 0;
  // The four refused characters give four '#' and four beeps. In this table the beep count equals
  // the number of '#' in each row; enterMovesFocus has the case of a swallowed key without a beep.
  QTest::newRow("positive: letter, signs, point rejected")
      << int(etPositive) << dot << comma << "" << "1a-.+2" << "12" << "1####2" << 4;
  // newFields finds ten characters in the etPositive set, the digits, so the space gets through by
  // a rule of its own and not by membership.
  QTest::newRow("positive: space always passes") << int(etPositive) << dot << comma << "" << "1 2" << "1 2" << "1 2" << 0;
  QTest::newRow("integer: signs pass") << int(etInteger) << dot << comma << "" << "-+5x" << "-+5" << "-+5#" << 1;
  // The minus is refused at once. The first point is taken, the second is refused because the text
  // already holds one.
  QTest::newRow("posreal: one point, no sign") << int(etPosReal) << dot << comma << "" << "-1.5." << "1.5" << "#1.5#" << 2;
  // Typing would replace the selected "1.5" and leave a single point, yet the key is refused: the
  // check looks at the present text and takes no account of the selection. The next row shows that
  // the selection itself is replaced as usual.
  QTest::newRow("real: point again, whole text selected")
      << int(etReal) << dot << comma << "1.5" << "." << "1.5" << "#" << 1;
  QTest::newRow("real: digit replaces the selection") << int(etReal) << dot << comma << "1.5" << "2" << "2" << "2" << 0;
  // With ',' as the decimal separator the '.' is refused, the first ',' is taken and the second
  // refused, so "-1.5,2,3" leaves "-15,23".
  QTest::newRow("real, comma decimals: point rejected, one comma")
      << int(etReal) << comma << dot << "" << "-1.5,2,3" << "-15,23" << "-1#5,2#3" << 2;
  // Thousands separators may repeat and their positions are not checked; just the second decimal
  // point is dropped, and the 9 after it joins the 8.
  QTest::newRow("currency: groups repeat, one decimal")
      << int(etCurrency) << dot << comma << "" << "$1,234,567.8.9" << "$1,234,567.89" << "$1,234,567.8#9" << 1;
  QTest::newRow("currency, comma decimals") << int(etCurrency) << comma << dot << "" << "(1.234,5,6)x"
                                            << "(1.234,56)" << "(1.234,5#6)#" << 2;
  // The filter judges characters, not the grammar of a number, so "+-" at the start stays. Making
  // sense of the text is left to the commit on exit.
  QTest::newRow("currency: signs") << int(etCurrency) << dot << comma << "" << "+-12" << "+-12" << "+-12" << 0;
  QTest::newRow("date: both separators and @") << int(etDate) << dot << comma << "" << "31-12/1999 @x"
                                               << "31-12/1999 @" << "31-12/1999 @#" << 1;
  QTest::newRow("time: both separators and @") << int(etTime) << dot << comma << "" << "9.30:15 @am" << "9.30:15 @"
                                               << "9.30:15 @##" << 2;
  QTest::newRow("hex: a-f either case") << int(etHex) << dot << comma << "" << "1fA9gG" << "1fA9" << "1fA9##" << 2;
  QTest::newRow("avetmiss: digits and @") << int(etAVETMISS) << dot << comma << "" << "@12x." << "@12" << "@12##" << 2;
  QTest::newRow("string: Latin-1 passes") << int(etString) << dot << comma << "" << QString::fromUtf8("Hé! ~ÿ")
                                          << QString::fromUtf8("Hé! ~ÿ") << QString::fromUtf8("Hé! ~ÿ") << 0;
  // The euro sign is U+20AC, far above the 256 entries of the allowed set, so it has to be refused
  // without being looked up there.
  QTest::newRow("string: above 255 rejected") << int(etString) << dot << comma << "" << QString::fromUtf8("a€b")
                                              << "ab" << "a#b" << 1;
}

void tst_KyvoEdit::keyFilter() {
  QFETCH(int, type);
  QFETCH(QChar, decimal);
  QFETCH(QChar, thousand);
  QFETCH(QString, initial);
  QFETCH(QString, keys);
  QFETCH(QString, text);
  QFETCH(QString, seen);
  QFETCH(int, beeps);

  // Declared before the form, so it is destroyed after it: the fields live wholly under the
  // separators of the row.
  const Separators separators(decimal, thousand);
  Form form;
  form.field->SetEditType(TEditType(type));
  form.field->SetText(initial);
  QVERIFY(form.Show());
  form.field->selectAll();
  // Created after the set-up, so it records just the keys typed below.
  QSignalSpy keyPresses(form.field, &TKyvoEdit2::OnKeyPress);

  Type(form.field, keys);
  QCOMPARE(form.field->text(), text);
  QCOMPARE(Seen(keyPresses), seen);
  QCOMPARE(form.field->beeps, beeps);
}

void tst_KyvoEdit::controlKeysPass_data() {
  QTest::addColumn<QString>("initial");
  QTest::addColumn<QString>("clipboard");
  QTest::addColumn<QStringList>("keys");  // key sequences, each sent with the text X11 gives it
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("seen");

  QTest::newRow("backspace") << "12" << "" << QStringList{"End", "Backspace"} << "1" << "\b";
  // Ctrl with a letter is reported as the letter's place in the alphabet: A is 1, C is 3, V is 22,
  // or 0x16. End drops the selection and reports nothing, so the paste appends "12" and does not
  // replace it.
  QTest::newRow("ctrl+a, ctrl+c, ctrl+v") << "12" << "" << QStringList{"Ctrl+A", "Ctrl+C", "End", "Ctrl+V"} << "1212"
                                          << "\x01\x03\x16";
  // The filter works on typed characters. A paste is judged by its Ctrl+V key alone, so letters
  // and signs enter even an etPositive field; focusExitCommits shows what the commit makes of such
  // text.
  QTest::newRow("pasted text is not filtered") << "" << "x-1.5" << QStringList{"Ctrl+V"} << "x-1.5" << "\x16";
  // Del at the start leaves "23", Right steps over the 2, and the second Del removes the 3. None
  // of these keys carries a character, so OnKeyPress stays silent.
  QTest::newRow("home, delete, arrows: no characters")
      << "123" << "" << QStringList{"Home", "Del", "Right", "Del"} << "2" << "";
  QTest::newRow("delete twice from the start") << "123" << "" << QStringList{"Home", "Del", "Del"} << "3" << "";
  // Shift+Right selects the 1, Shift+Del moves it to the clipboard and leaves "23", and pasting at
  // the end gives "231". The cut is not reported, the Ctrl+V is.
  QTest::newRow("shift+delete cuts the selection")
      << "123" << "" << QStringList{"Home", "Shift+Right", "Shift+Del", "End", "Ctrl+V"} << "231" << "\x16";
  QTest::newRow("ctrl+delete deletes a word") << "123" << "" << QStringList{"Home", "Ctrl+Del"} << "" << "";
  QTest::newRow("escape is reported, changes nothing") << "12" << "" << QStringList{"Escape"} << "12" << "\x1b";
}

void tst_KyvoEdit::controlKeysPass() {
  QFETCH(QString, initial);
  QFETCH(QString, clipboard);
  QFETCH(QStringList, keys);
  QFETCH(QString, text);
  QFETCH(QString, seen);

  Form form;
  form.field->SetEditType(etPositive);
  form.field->SetText(initial);
  QVERIFY(form.Show());
  // Gaining the focus has selected the text. Each row starts without a selection, so its keys
  // alone decide what is deleted or copied.
  form.field->deselect();
  // The clipboard outlives the row, so it is set for each one, also to empty. Otherwise a paste
  // could insert what an earlier row copied.
  QApplication::clipboard()->setText(clipboard);
  QSignalSpy keyPresses(form.field, &TKyvoEdit2::OnKeyPress);

  for (const QString& keyName : keys) {
    const QKeyCombination combination = QKeySequence(keyName)[0];
    platform_keys::Click(form.field, combination.key(), combination.keyboardModifiers());
  }
  QCOMPARE(form.field->text(), text);
  QCOMPARE(Seen(keyPresses), seen);
  QCOMPARE(form.field->beeps, 0);
}

void tst_KyvoEdit::choiceKeepsThePreviousSet_data() {
  QTest::addColumn<bool>("edit3");
  QTest::addColumn<int>("before");  // the type set before etChoice, -1 for none
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("text");

  QTest::newRow("new TKyvoEdit2: digits") << false << -1 << "a5-" << "5";
  QTest::newRow("new TKyvoEdit3: every character from 32") << true << -1 << "a5-" << "a5-";
  QTest::newRow("after etHex: hex digits") << true << int(etHex) << "g5f-" << "5f";
}

void tst_KyvoEdit::choiceKeepsThePreviousSet() {
  QFETCH(bool, edit3);
  QFETCH(int, before);
  QFETCH(QString, keys);
  QFETCH(QString, text);

  // Held as the base class, so both kinds of field go through the TKyvoEdit2 interface, and
  // deletion relies on the virtual destructor every QObject has.
  std::unique_ptr<TKyvoEdit2> field;
  if (edit3) field = std::make_unique<Counting<TKyvoEdit3>>();
  else field = std::make_unique<Counting<TKyvoEdit2>>();
  if (before >= 0) field->SetEditType(TEditType(before));
  // A copy taken before the switch. The first comparison checks the set itself, the typing below
  // checks that the filter really works by it.
  const std::bitset<256> previous = field->AllowedChars();
  field->SetEditType(etChoice);
  QCOMPARE(field->AllowedChars(), previous);

  // The field is never shown or focused here; the key events are sent straight to it.
  Type(field.get(), keys);
  QCOMPARE(field->text(), text);
}

void tst_KyvoEdit::enterMovesFocus_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<int>("enter");
  QTest::addColumn<QString>("text");  // after the focus moved

  QTest::newRow("real, Return: committed") << int(etReal) << "1.5" << int(Qt::Key_Return) << "1.5000000";
  QTest::newRow("real, keypad Enter") << int(etReal) << "-2" << int(Qt::Key_Enter) << "-2.0000000";
  QTest::newRow("string: nothing inserted") << int(etString) << "ab" << int(Qt::Key_Return) << "ab";
}

void tst_KyvoEdit::enterMovesFocus() {
  QFETCH(int, type);
  QFETCH(QString, keys);
  QFETCH(int, enter);
  QFETCH(QString, text);

  Form form;
  form.field->SetEditType(TEditType(type));
  // Matters for the real rows only. The string row keeps "ab", which shows that its exit renders
  // nothing.
  form.field->SetDecimals(7);
  QVERIFY(form.Show());
  QSignalSpy keyPresses(form.field, &TKyvoEdit2::OnKeyPress);
  QSignalSpy exits(form.field, &TKyvoEdit3::OnExit);
  QSignalSpy returns(form.field, &QLineEdit::returnPressed);

  Type(form.field, keys);
  // Enter on the keypad comes with the keypad modifier, so the field must accept it in that form
  // as well as plain Return.
  const Qt::KeyboardModifiers modifiers = enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
  QTest::keyClick(form.field, Qt::Key(enter), modifiers);

  QVERIFY(form.next->hasFocus());
  QCOMPARE(exits.count(), 1);
  QCOMPARE(form.field->text(), text);
  // Enter is reported as one swallowed key after the typed ones. It is not a refused key: the beep
  // count below stays 0.
  QCOMPARE(Seen(keyPresses), keys + u'#');
  QCOMPARE(returns.count(), 0);  // the line edit never saw the key
  QCOMPARE(form.field->beeps, 0);
}

void tst_KyvoEdit::focusExitCommits_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QChar>("decimal");
  QTest::addColumn<QChar>("thousand");
  QTest::addColumn<int>("decimals");
  QTest::addColumn<QString>("flags");
  QTest::addColumn<QString>("typed");  // inserted past the filter, as a paste does
  QTest::addColumn<QString>("shown");
  QTest::addColumn<double>("value");   // AsFloat

  const QChar dot = u'.', comma = u',';
  QTest::newRow("real: 1.5") << int(etReal) << dot << comma << 7 << "" << "1.5" << "1.5000000" << 1.5;
  // Text that does not parse counts as 0 and is replaced by the rendered 0 on exit, so the typed
  // letters are lost.
  QTest::newRow("real: abc is 0") << int(etReal) << dot << comma << 7 << "" << "abc" << "0.0000000" << 0.0;
  // The sign is kept out of etPosReal by the key filter alone; the commit does not check the
  // range.
  QTest::newRow("posreal: a negative stays") << int(etPosReal) << dot << comma << 7 << "" << "-3" << "-3.0000000" << -3.0;
  QTest::newRow("real, comma decimals: 1,5") << int(etReal) << comma << dot << 4 << "" << "1,5" << "1,5000" << 1.5;
  // The point is the thousands separator here, and a real does not accept it when parsing, so the
  // whole text counts as 0 instead of 1 or 15.
  QTest::newRow("real, comma decimals: 1.5 is 0") << int(etReal) << comma << dot << 4 << "" << "1.5" << "0,0000" << 0.0;
  QTest::newRow("positive: 007") << int(etPositive) << dot << comma << 4 << "" << "007" << "7" << 7.0;
  // The space passes the key filter, but a number with a space inside does not parse.
  QTest::newRow("positive: 1 2 is 0") << int(etPositive) << dot << comma << 4 << "" << "1 2" << "0" << 0.0;
  // The grouped rendering is shown, and parsed back like any shown text: a
  // whole number with separators reads as 0.
  QTest::newRow("integer, commas: shown grouped, parsed back as 0")
      << int(etInteger) << dot << comma << 4 << "commas" << "-1234567" << "-1,234,567" << 0.0;
  QTest::newRow("currency: brackets are negative")
      << int(etCurrency) << dot << comma << 4 << "" << "(12.34)" << "-12.34" << -12.34;
  // Unlike the integer row above, currency reads its own grouped rendering back: "$1,234,567.80"
  // still gives 1234567.8.
  QTest::newRow("currency: monetary, grouped")
      << int(etCurrency) << dot << comma << 4 << "monetary commas" << "1234567.8" << "$1,234,567.80" << 1234567.8;
  // The point is accepted as a thousands separator when parsing but not written again, because the
  // commas flag is off.
  QTest::newRow("currency, comma decimals")
      << int(etCurrency) << comma << dot << 4 << "" << "1.234,5" << "1234,50" << 1234.5;
  QTest::newRow("date: dashes") << int(etDate) << dot << comma << 4 << "" << "31-12-1999" << "31/12/1999" << 36525.0;
  // A time is the fraction of a day: 9:30 is 9.5 hours, so 9.5 / 24.
  QTest::newRow("time: point") << int(etTime) << dot << comma << 4 << "" << "9.30" << "9:30" << 9.5 / 24;
  QTest::newRow("hex: text stays") << int(etHex) << dot << comma << 4 << "" << "1fz" << "1fz" << 0.0;
  QTest::newRow("string: AsFloat parses the text") << int(etString) << dot << comma << 4 << "" << "2.5" << "2.5" << 2.5;
}

void tst_KyvoEdit::focusExitCommits() {
  QFETCH(int, type);
  QFETCH(QChar, decimal);
  QFETCH(QChar, thousand);
  QFETCH(int, decimals);
  QFETCH(QString, flags);
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  QFETCH(double, value);

  const Separators separators(decimal, thousand);
  Form form;
  form.field->SetEditType(TEditType(type));
  form.field->SetDecimals(decimals);
  ApplyFlags(*form.field, flags);
  QVERIFY(form.Show());
  form.field->selectAll();
  // insert() replaces the selection and sends no key event, so the filter is bypassed; the check
  // below confirms that the raw text arrived.
  form.field->insert(typed);
  QCOMPARE(form.field->text(), typed);

  // A text that no row expects, so a missing OnExit fails the comparison instead of passing
  // unnoticed.
  QString shownAtExit = u"(no exit)"_qs;
  connect(form.field, &TKyvoEdit3::OnExit, form.field, [&] { shownAtExit = form.field->text(); });
  QTest::keyClick(form.field, Qt::Key_Tab);

  QVERIFY(form.next->hasFocus());
  QCOMPARE(shownAtExit, shown);  // OnExit comes after the re-rendering
  QCOMPARE(form.field->text(), shown);
  // QCOMPARE on doubles allows a tiny relative difference, which suits values such as 9.5 / 24.
  // Against 0.0 the match has to be exact.
  QCOMPARE(double(form.field->AsFloat()), value);
}

void tst_KyvoEdit::focusEntrySelectsAll() {
  Form form;
  form.field->SetText(u"123"_qs);
  QVERIFY(form.Show());
  // The focus has to leave first; calling setFocus on the widget that already has it would be no
  // entry.
  form.next->setFocus(Qt::OtherFocusReason);

  QString selectedAtEnter = u"(no enter)"_qs;
  connect(form.field, &TKyvoEdit3::OnEnter, form.field, [&] { selectedAtEnter = form.field->selectedText(); });
  // A reason for which the line edit itself would not select anything.
  form.field->setFocus(Qt::OtherFocusReason);
  // The handler already sees the whole text selected, so the selection is made before OnEnter is
  // emitted.
  QCOMPARE(selectedAtEnter, u"123"_qs);
  QTest::keyClicks(form.field, "4");
  QCOMPARE(form.field->text(), u"4"_qs);
}

void tst_KyvoEdit::windowSwitchIsNoExit() {
  Form form;
  form.field->SetEditType(etReal);
  QVERIFY(form.Show());
  QTest::keyClicks(form.field, "1.5");
  // Both spies start after Show(), so the first entry into the field is not counted.
  QSignalSpy enters(form.field, &TKyvoEdit3::OnEnter);
  QSignalSpy exits(form.field, &TKyvoEdit3::OnExit);
  // Evidence that the focus really left and came back. Without it, zero enters and exits could
  // also mean that nothing had happened.
  const FocusLog log(form.field);

  // Another window takes the focus and gives it back.
  QWidget other;
  other.show();
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  form.window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form.window));
  QVERIFY(form.field->hasFocus());

  // A popup menu opens over the field and closes.
  QMenu menu;
  menu.addAction(u"Paste"_qs);
  menu.popup(form.field->mapToGlobal(QPoint(5, 5)));
  QVERIFY(QTest::qWaitForWindowExposed(&menu));
  menu.close();
  // Polls, because the focus may return only after further events have been processed.
  QTRY_VERIFY(form.field->hasFocus());
  const QList<Qt::FocusReason> away{Qt::ActiveWindowFocusReason, Qt::PopupFocusReason};
  QCOMPARE(log.outs, away);
  QCOMPARE(log.ins, away);

  // Still "1.5" and not "1.5000", and with nothing selected: neither the commit of an exit nor the
  // select-all of an entry took place.
  QCOMPARE(form.field->text(), u"1.5"_qs);
  QCOMPARE(form.field->selectedText(), QString());
  QCOMPARE(enters.count(), 0);
  QCOMPARE(exits.count(), 0);

  // Moving on to the next control is the exit.
  QTest::keyClick(form.field, Qt::Key_Tab);
  QCOMPARE(exits.count(), 1);
  QCOMPARE(form.field->text(), u"1.5000"_qs);
}

void tst_KyvoEdit::textWriteComparesWithTheStore() {
  Form form;
  form.field->SetEditType(etReal);
  form.field->SetText(u"2"_qs);
  QCOMPARE(form.field->text(), u"2"_qs);  // shown as assigned, not re-rendered
  QCOMPARE(double(form.field->AsFloat()), 2.0);

  QVERIFY(form.Show());
  QTest::keyClicks(form.field, "7");  // replaces the selected text
  QCOMPARE(double(form.field->AsFloat()), 2.0);  // typing alone changes no value

  // The text store still holds 2: assigning 2 changes nothing.
  form.field->SetText(u"2"_qs);
  // The comparison is made with the stored text, not with the window. The store says "2", so the
  // call does nothing and the typed 7 stays visible.
  QCOMPARE(form.field->text(), u"7"_qs);
  // Reading Text takes in the typed text; now assigning 2 shows it.
  QCOMPARE(form.field->Text(), u"7"_qs);
  // The read above moved "7" into the store, so "2" is now a real change and reaches the window.
  form.field->SetText(u"2"_qs);
  QCOMPARE(form.field->text(), u"2"_qs);
}

void tst_KyvoEdit::useValues() {
  TKyvoEdit3 field;
  field.SetEditType(etReal);
  field.SetUseValues(false);

  field.SetText(u"3"_qs);
  // With values off, SetText does not parse, so the float stays at 0 while the window shows 3.
  QCOMPARE(double(field.AsFloat()), 0.0);
  field.SetAsFloat(5);  // not stored, text left alone
  QCOMPARE(field.text(), u"3"_qs);
  // With values on, this call would turn the 3 of a real field into "3.00".
  field.SetDecimals(2);  // renders the window text as it is
  QCOMPARE(field.text(), u"3"_qs);

  field.SetUseValues(true);  // parses, does not render
  QCOMPARE(double(field.AsFloat()), 3.0);
  QCOMPARE(field.text(), u"3"_qs);
}

void tst_KyvoEdit::valueAssignment_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<int>("decimals");
  QTest::addColumn<QString>("flags");
  QTest::addColumn<int>("maxLength");
  QTest::addColumn<QString>("initial");
  QTest::addColumn<QString>("property");      // Float, Integer, Currency or DateTime
  QTest::addColumn<QList<double>>("values");  // assigned in turn
  QTest::addColumn<QString>("shown");
  QTest::addColumn<double>("value");  // AsFloat afterwards

  using V = QList<double>;
  // An assigned value is rendered first. If that changes the text, the new text is parsed back
  // into the store, so digits beyond the seventh decimal are lost.
  QTest::newRow("real, 7 decimals: the store takes the value shown")
      << int(etReal) << 7 << "" << 0 << "" << "Float" << V{0.123456789} << "0.1234568" << 0.1234568;
  // 1.234 is shown as "1.23". 1.2301 renders to the same text, so nothing is parsed back and the
  // store keeps 1.2301.
  QTest::newRow("real, 2 decimals: unchanged text keeps the value unrounded")
      << int(etReal) << 2 << "" << 0 << "" << "Float" << V{1.234, 1.2301} << "1.23" << 1.2301;
  QTest::newRow("posreal: a negative assigned stays")
      << int(etPosReal) << 4 << "" << 0 << "" << "Float" << V{-3} << "-3.0000" << -3.0;
  // Blank before and blank after: the text is unchanged, so the store keeps
  // the value assigned.
  QTest::newRow("real, blank: below the tolerance")
      << int(etReal) << 7 << "blank" << 0 << "" << "Float" << V{5e-7} << "" << 5e-7;
  // Together with the row above this puts the limit for blanking between 5e-7 and 2e-6; a value
  // need not be exactly 0 to be blank.
  QTest::newRow("real, blank: above the tolerance")
      << int(etReal) << 7 << "blank" << 0 << "" << "Float" << V{2e-6} << "0.0000020" << 2e-6;
  QTest::newRow("positive, blank: at 0") << int(etPositive) << 4 << "blank" << 0 << "" << "Integer" << V{1, 0} << "" << 0.0;
  QTest::newRow("zero pad to width 5") << int(etPositive) << 4 << "zeropad" << 5 << "" << "Integer" << V{42} << "00042"
                                       << 42.0;
  // The maximum length is both the padding width and a hard cut. "12345" keeps its first three
  // characters, and as the text changed, the store becomes 123.
  QTest::newRow("zero pad cuts to width 3") << int(etPositive) << 4 << "zeropad" << 3 << "" << "Integer" << V{12345}
                                            << "123" << 123.0;
  // Width 0 gives an empty text, the same as before, so nothing is parsed back and the store keeps
  // 42.
  QTest::newRow("zero pad to width 0 is empty") << int(etPositive) << 4 << "zeropad" << 0 << "" << "Integer" << V{42}
                                                << "" << 42.0;
  QTest::newRow("zero pad wins over commas") << int(etInteger) << 4 << "zeropad commas" << 8 << "" << "Integer"
                                             << V{1234567} << "01234567" << 1234567.0;
  // The grouped text is parsed back and reads as 0, as in focusExitCommits. The next row has no
  // separator in "-123" and keeps its value.
  QTest::newRow("integer, commas: grouped") << int(etInteger) << 4 << "commas" << 0 << "" << "Integer" << V{1234567}
                                            << "1,234,567" << 0.0;
  QTest::newRow("integer, commas: small negative") << int(etInteger) << 4 << "commas" << 0 << "" << "Integer" << V{-123}
                                                   << "-123" << -123.0;
  // AsCurrency counts in cents while AsFloat reads whole units: 123456789 becomes 1234567.89.
  QTest::newRow("currency: monetary, grouped") << int(etCurrency) << 4 << "monetary commas" << 0 << "" << "Currency"
                                               << V{123456789} << "$1,234,567.89" << 1234567.89;
  QTest::newRow("currency: monetary negative") << int(etCurrency) << 4 << "monetary" << 0 << "" << "Currency" << V{-5}
                                               << "-$0.05" << -0.05;
  QTest::newRow("currency: plain") << int(etCurrency) << 4 << "" << 0 << "" << "Currency" << V{-150} << "-1.50" << -1.5;
  QTest::newRow("currency, blank: at 0") << int(etCurrency) << 4 << "blank" << 0 << "" << "Currency" << V{150, 0} << ""
                                         << 0.0;
  // The date text holds no time of day, so parsing it back drops the .75.
  QTest::newRow("date: the day shown is the day kept")
      << int(etDate) << 4 << "" << 0 << "" << "DateTime" << V{36525.75} << "31/12/1999" << 36525.0;
  QTest::newRow("time") << int(etTime) << 4 << "" << 0 << "" << "DateTime" << V{0.5} << "12:00" << 0.5;
  QTest::newRow("string: AsFloat stores nothing")
      << int(etString) << 4 << "" << 0 << "2.5" << "Float" << V{9} << "2.5" << 2.5;
  // Assigning through a property of another kind leaves the text alone but resets the integer, so
  // the field shows 42 while AsFloat gives 0. The next row is the same case for the cents.
  QTest::newRow("integer: AsCurrency clears the integer")
      << int(etInteger) << 4 << "" << 0 << "42" << "Currency" << V{500} << "42" << 0.0;
  QTest::newRow("currency: AsInteger clears the cents")
      << int(etCurrency) << 4 << "" << 0 << "1.50" << "Integer" << V{7} << "1.50" << 0.0;
  QTest::newRow("real: AsDateTime clears nothing of the float")
      << int(etReal) << 4 << "" << 0 << "1.5" << "DateTime" << V{3} << "1.5" << 1.5;
}

void tst_KyvoEdit::valueAssignment() {
  QFETCH(int, type);
  QFETCH(int, decimals);
  QFETCH(QString, flags);
  QFETCH(int, maxLength);
  QFETCH(QString, initial);
  QFETCH(QString, property);
  QFETCH(QList<double>, values);
  QFETCH(QString, shown);
  QFETCH(double, value);

  TKyvoEdit3 field;
  field.SetEditType(TEditType(type));
  field.SetMaxLength(maxLength);
  field.SetDecimals(decimals);
  ApplyFlags(field, flags);
  // Comes after the type, length and flags, so those setters have no text of this row to
  // re-render.
  field.SetText(initial);
  for (double v : values) {
    if (property == u"Float") field.SetAsFloat(v);
    else if (property == u"Integer") field.SetAsInteger(std::int32_t(v));
    else if (property == u"Currency") field.SetAsCurrency(std::int32_t(v));
    else field.SetAsDateTime(v);
  }
  QCOMPARE(field.text(), shown);
  QCOMPARE(double(field.AsFloat()), value);
}

void tst_KyvoEdit::flagsRerender_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("flag");
  QTest::addColumn<QString>("shown");

  // The texts differ from their own rendering, such as "007" against "7" or "1.5" against
  // "1.5000", so it is visible whether a setter rendered the field.
  QTest::newRow("decimals render a real") << int(etReal) << "1.5" << "decimals" << "1.50";
  QTest::newRow("decimals leave an integer") << int(etInteger) << "007" << "decimals" << "007";
  QTest::newRow("commas render an integer") << int(etInteger) << "007" << "commas" << "7";
  QTest::newRow("commas render currency") << int(etCurrency) << "12.5" << "commas" << "12.50";
  QTest::newRow("commas leave a real") << int(etReal) << "1.5" << "commas" << "1.5";
  QTest::newRow("zero pad renders an integer") << int(etPositive) << "7" << "zeropad" << "007";
  QTest::newRow("zero pad leaves currency") << int(etCurrency) << "1.5" << "zeropad" << "1.5";
  QTest::newRow("monetary renders currency") << int(etCurrency) << "12.5" << "monetary" << "$12.50";
  QTest::newRow("monetary leaves an integer") << int(etInteger) << "007" << "monetary" << "007";
  QTest::newRow("blank renders any number") << int(etPositive) << "000" << "blank" << "";
}

void tst_KyvoEdit::flagsRerender() {
  QFETCH(int, type);
  QFETCH(QString, text);
  QFETCH(QString, flag);
  QFETCH(QString, shown);

  TKyvoEdit3 field;
  field.SetEditType(TEditType(type));
  // Zero padding takes its width from the maximum length, so this has to be set before the flag.
  if (flag == u"zeropad") field.SetMaxLength(3);
  field.SetText(text);
  if (flag == u"decimals") field.SetDecimals(2);
  else ApplyFlags(field, flag);
  QCOMPARE(field.text(), shown);
}

void tst_KyvoEdit::typeSwitch_data() {
  QTest::addColumn<int>("from");
  QTest::addColumn<QString>("text");      // assigned in the first type
  QTest::addColumn<QList<int>>("types");  // switched to in turn
  QTest::addColumn<QString>("shown");
  QTest::addColumn<double>("value");  // AsFloat afterwards

  using T = QList<int>;
  // A tie goes to the even neighbour: 2.5 becomes 2, while 3.5 in the next row becomes 4.
  QTest::newRow("real 2.5 to positive: ties to even") << int(etReal) << "2.5" << T{etPositive} << "2" << 2.0;
  QTest::newRow("real 3.5 to integer") << int(etReal) << "3.5" << T{etInteger} << "4" << 4.0;
  QTest::newRow("real -2.5 to integer") << int(etReal) << "-2.5" << T{etInteger} << "-2" << -2.0;
  // 0.125 is 12.5 cents, again a tie, and goes to the even 12.
  QTest::newRow("real 0.125 to currency: 12 cents") << int(etReal) << "0.125" << T{etCurrency} << "0.12" << 0.12;
  QTest::newRow("currency 1.50 to real") << int(etCurrency) << "1.50" << T{etReal} << "1.5000" << 1.5;
  // The stored cents are taken over as a plain number without dividing by 100, so 12.34 becomes
  // 1234. The next row is the reverse.
  QTest::newRow("currency to integer: the cents") << int(etCurrency) << "12.34" << T{etInteger} << "1234" << 1234.0;
  QTest::newRow("integer to currency: read as cents") << int(etInteger) << "1234" << T{etCurrency} << "12.34" << 12.34;
  QTest::newRow("integer to real") << int(etInteger) << "7" << T{etReal} << "7.0000" << 7.0;
  QTest::newRow("integer to date: cleared") << int(etInteger) << "5" << T{etDate} << "" << 0.0;
  QTest::newRow("real to date: the day") << int(etReal) << "36525.25" << T{etDate} << "31/12/1999" << 36525.0;
  QTest::newRow("date to real") << int(etDate) << "31/12/1999" << T{etReal} << "36525.0000" << 36525.0;
  QTest::newRow("real to string: the text stays") << int(etReal) << "1.5" << T{etString} << "1.5" << 1.5;
  // The switch to etString keeps the text but drops the number, and the switch back renders the
  // store without parsing the text, so 1.5 ends as 0.
  QTest::newRow("real to string and back: the value is gone")
      << int(etReal) << "1.5" << T{etString, etReal} << "0.0000" << 0.0;
  QTest::newRow("string to real: the text is not parsed") << int(etString) << "2.5" << T{etReal} << "0.0000" << 0.0;
  // Beyond the 32-bit range the store saturates; cents stop at the lowest
  // amount that can be shown.
  QTest::newRow("real 3e9 to integer: saturates") << int(etReal) << "3e9" << T{etInteger} << "2147483647"
                                                  << 2147483647.0;
  QTest::newRow("real -1e10 to integer: saturates") << int(etReal) << "-1e10" << T{etInteger} << "-2147483648"
                                                    << -2147483648.0;
  // -3e7 is -3e9 cents. The result stops at -2147483647 cents, one above the lowest 32-bit value,
  // unlike the integer row before it.
  QTest::newRow("real -3e7 to currency: saturates") << int(etReal) << "-3e7" << T{etCurrency} << "-21474836.47"
                                                    << -21474836.47;
  QTest::newRow("real 1e300 to currency: saturates") << int(etReal) << "1e300" << T{etCurrency} << "21474836.47"
                                                     << 21474836.47;
}

void tst_KyvoEdit::typeSwitch() {
  QFETCH(int, from);
  QFETCH(QString, text);
  QFETCH(QList<int>, types);
  QFETCH(QString, shown);
  QFETCH(double, value);

  TKyvoEdit3 field;
  field.SetEditType(TEditType(from));
  field.SetText(text);
  for (int type : types) field.SetEditType(TEditType(type));
  QCOMPARE(field.text(), shown);
  QCOMPARE(double(field.AsFloat()), value);
}

void tst_KyvoEdit::errorsReachTheCaller_data() {
  QTest::addColumn<QString>("operation");
  QTest::addColumn<int>("kind");

  // 21474836.48 is 2147483648 cents, one more than a signed 32-bit number holds. Parsed text
  // raises an error here, where a type switch in typeSwitch saturates.
  QTest::newRow("currency text beyond the cent range") << "cents" << int(ArithmeticErrorKind::IntegerOverflow);
  QTest::newRow("currency text of 256 characters") << "long" << int(ArithmeticErrorKind::RangeCheck);
  QTest::newRow("zero pad wider than 255") << "zeropad" << int(ArithmeticErrorKind::RangeCheck);
}

void tst_KyvoEdit::errorsReachTheCaller() {
  QFETCH(QString, operation);
  QFETCH(int, kind);

  TKyvoEdit3 field;
  try {
    if (operation == u"cents") {
      field.SetEditType(etCurrency);
      field.SetText(u"21474836.48"_qs);
    } else if (operation == u"long") {
      field.SetEditType(etCurrency);
      // All zeros, so the amount itself is in range and just the length can cause the error.
      field.SetText(QString(256, u'0'));
    } else {
      field.SetEditType(etPositive);
      field.SetMaxLength(256);
      field.SetZeroPad(true);
    }
  } catch (const ArithmeticError& e) {
    // A wrong kind fails and returns here; the right one goes on to the plain return, which passes
    // the row. Falling out of the try block means that nothing was thrown and ends at QFAIL.
    QCOMPARE(int(e.kind()), kind);
    return;
  }
  QFAIL("no error reached the caller");
}

void tst_KyvoEdit::readOnlyColours() {
  const auto base = [](const QWidget& w) { return w.palette().color(QPalette::Base); };
  const QColor window = ColorFromTColor(clWindow);
  // TColor holds red in its lowest byte, while QColor takes red first, so the bytes appear in
  // reverse order.
  const QColor enhanced(0xB5, 0xBD, 0xCC);  // $00CCBDB5

  // A result field: coloured by its read-only state.
  TKyvoEdit3 answer;
  answer.SetReadOnlyOnColour(EnhancedReadOnlyColour);
  answer.SetText(u"0.25"_qs);
  answer.SetReadOnly(true);
  QVERIFY(answer.isReadOnly());
  QCOMPARE(base(answer), enhanced);
  // The field is read-only at this point, so the new colour has to show at once and not at the
  // next change of state.
  answer.SetReadOnlyOnColour(clYellow);
  QCOMPARE(base(answer), QColor(Qt::yellow));
  answer.SetReadOnly(false);
  QVERIFY(!answer.isReadOnly());
  QCOMPARE(base(answer), window);
  answer.SetReadOnlyOffColour(clAqua);
  QCOMPARE(base(answer), QColor(Qt::cyan));
  // Switched off: the colour the field had when colouring was switched on,
  // which for a new TKyvoEdit3 is its construction colour.
  answer.SetUseReadOnlyColours(false);
  // The aqua set as the off colour does not remain: switching off goes back to the saved colour.
  QCOMPARE(base(answer), window);
  QCOMPARE(answer.text(), u"0.25"_qs);

  // The normal colour is saved when colouring is switched on, and is the
  // colour every later change goes back to while colouring is off.
  TKyvoEdit2 edit;
  edit.SetReadOnlyOnColour(clRed);
  edit.SetColor(clYellow);
  edit.SetUseReadOnlyColours(true);
  // Switching on applies the off colour to a writable field, which replaces the yellow by the
  // window colour; the yellow is what gets saved.
  QCOMPARE(base(edit), window);
  edit.SetReadOnly(true);
  QVERIFY(edit.isReadOnly());
  QCOMPARE(base(edit), QColor(Qt::red));
  edit.SetUseReadOnlyColours(false);
  QCOMPARE(base(edit), QColor(Qt::yellow));
  edit.SetColor(clAqua);
  // SetColor while colouring is off does not update the saved colour, so this call brings back
  // yellow and not the aqua set just before.
  edit.SetReadOnly(false);
  QCOMPARE(base(edit), QColor(Qt::yellow));
}

// Creates the QApplication that widgets need and runs the slots. The .moc include below has to
// stay, because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(tst_KyvoEdit)
#include "tst_KyvoEdit.moc"
