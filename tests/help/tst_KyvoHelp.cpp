// The help layer over the built help collection: context numbers to topics,
// contents and index, links and history, the answers the topics quote, and
// help files that are missing or broken. Real key and mouse events on the
// offscreen platform.

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <sstream>

#include "cli/CommandLine.h"
#include "help/KyvoHelp.h"
#include "help/KyvoHelpWindow.h"

namespace {

// The path comes in as a macro that must expand to a string literal, because QStringLiteral takes
// nothing else. The same path serves the help layer, through SetHelpFile, and the second engine
// some tests open beside it, so a window and the engine it is checked against read the same
// topics.
const QString Collection = QStringLiteral(KYVO_HELP_COLLECTION);

// Looks through the top-level widgets, which include hidden ones. A null result therefore means
// that the help window is destroyed, not just closed, and a window closed with Escape can still be
// found here. With more than one help window it returns whichever comes first, so a test that
// needs exactly one has to count them itself.
THelpWindow* OpenHelpWindow() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* help = qobject_cast<THelpWindow*>(window)) return help;
  return nullptr;
}

// Answers every modal message box with its first button and keeps its title
// and text.
class MessageBoxWatcher : public QObject {
 public:
  // The watcher has to exist before the call that may show a box. A modal box runs an event loop
  // of its own while that call blocks, and only this timer, firing every 20 ms inside that loop,
  // can press the button and let the call return. The slot is a lambda, so the class needs no
  // Q_OBJECT.
  MessageBoxWatcher() {
    connect(&timer_, &QTimer::timeout, this, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        texts.append(box->windowTitle() + QStringLiteral(": ") + box->text());
        box->buttons().first()->click();
      }
    });
    timer_.start(20);
  }
  // One entry for each box answered, as "title: text", so the size of the list also tells how many
  // boxes came up.
  QStringList texts;

 private:
  QTimer timer_;
};

// Goes through each text fragment of each block, since Qt keeps an anchor's name in the character
// format of the text it marks. Returns false for an empty document.
bool HasAnchor(const QTextDocument& document, const QString& name) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().anchorNames().contains(name)) return true;
  return false;
}

// An anchor format stands for a named place as well as for a link, so fragments without an href
// are passed over. A link whose text changes format halfway, for example with one bold word, is
// made of several fragments and is listed once for each. That is harmless to the callers' checks
// but does raise the count.
QStringList LinksOf(const QTextDocument& document) {
  QStringList links;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isAnchor() && !it.fragment().charFormat().anchorHref().isEmpty())
        links.append(it.fragment().charFormat().anchorHref());
  return links;
}

// Reads the first registered documentation only, without a filter, and keeps the html files, so
// pictures and style sheets are not taken for topics. The engine must have at least one
// documentation registered, because first() may not be called on an empty list.
QList<QUrl> Topics(QHelpEngine& engine) {
  return engine.files(engine.registeredDocumentations().first(), QString(), QStringLiteral("html"));
}

// The text of the topic with that file name; empty when there is none.
QString TopicText(QHelpEngine& engine, const QString& fileName) {
  for (const QUrl& topic : Topics(engine)) {
    if (topic.fileName() != fileName) continue;
    // The HTML goes through a QTextDocument so that the text compared is what a reader sees: tags
    // are gone, entities such as &lt; are plain characters, and paragraphs and line breaks are
    // separated by a newline.
    QTextDocument document;
    document.setHtml(QString::fromUtf8(engine.fileData(topic)));
    return document.toPlainText();
  }
  return {};
}

// Collects the URLs depth first, a parent before its children: an entry with two subentries gives
// its own URL, then theirs. An invalid parent index starts at the top level. Both model arguments
// have to be the same object, since the indexes made by the first are looked up in the second.
QList<QUrl> ContentsEntries(const QAbstractItemModel& model, const QModelIndex& parent, const QHelpContentModel& help) {
  QList<QUrl> entries;
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex index = model.index(row, 0, parent);
    entries.append(help.contentItemAt(index)->url());
    entries += ContentsEntries(model, index, help);
  }
  return entries;
}

}  // namespace

// Qt Test finds the private slots by name. A slot ending in _data fills the rows for the test with
// the same name before the ending, so the two have to be renamed together. init and cleanup run
// around each row, not just once for a test, so no row inherits a window or its page history from
// the row before.
class TestKyvoHelp : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void contextOpensItsTopic_data();
  void contextOpensItsTopic();
  void contentsListEveryTopic();
  void indexFindsByKeyword();
  void linksLeadToExistingTopicsAndAnchors();
  void keyboardFollowsLinksAndGoesBack();
  void oneWindowReusedAndEscapeCloses();
  void quotedAnswersAreTheProgramsAnswers_data();
  void quotedAnswersAreTheProgramsAnswers();
  void brokenHelpFileGivesMessageAndNoWindow_data();
  void brokenHelpFileGivesMessageAndNoWindow();
};

void TestKyvoHelp::init() { SetHelpFile(Collection); }

// A new help file closes the window showing the old one.
void TestKyvoHelp::cleanup() {
  // Runs after a failed test too, so a window left open by a failure does not reach the next row.
  // The check below fails if the window was only hidden, as OpenHelpWindow would still find it.
  SetHelpFile(QString());
  QVERIFY(!OpenHelpWindow());
}

// The context numbers are a contract between the program's controls and the help. An empty anchor
// means that the topic's URL must have no fragment at all. The heading is text that must stand
// somewhere on the page; for rows with the "fields" anchor it is the page's title, not the heading
// of the section.
void TestKyvoHelp::contextOpensItsTopic_data() {
  QTest::addColumn<int>("context");
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("anchor");
  QTest::addColumn<QString>("heading");

  QTest::newRow("5000 calculator window") << 5000 << "calculator.html" << "" << "The calculator window";
  QTest::newRow("5010 distribution list") << 5010 << "distributions.html" << "" << "Choosing a distribution";
  QTest::newRow("5020 range types") << 5020 << "ranges.html" << "" << "Range types";
  QTest::newRow("5030 accuracy") << 5030 << "accuracy.html" << "" << "Accuracy";
  QTest::newRow("5040 fields") << 5040 << "fields.html" << "" << "Parameter and bound fields";
  // The fields of the kinds with pages of their own open those pages.
  QTest::newRow("5041 chi-square fields") << 5041 << "chi-square.html" << "fields" << "Chi-square distribution";
  QTest::newRow("5042 F fields") << 5042 << "f.html" << "fields" << "F distribution";
  QTest::newRow("5043 inverse t fields") << 5043 << "inverse-student-t.html" << "fields"
                                         << "Inverse Student t distribution";
  QTest::newRow("5044 inverse chi-square fields") << 5044 << "inverse-chi-square.html" << "fields"
                                                  << "Inverse chi-square distribution";
  QTest::newRow("5045 inverse F fields") << 5045 << "inverse-f.html" << "fields" << "Inverse F distribution";
  QTest::newRow("5050 calculate") << 5050 << "calculate.html" << "" << "Calculate and the answer";
  QTest::newRow("5060 fixed end") << 5060 << "fixed-end.html" << "" << "Fix End: Fix A and Fix B";
  QTest::newRow("5065 find the bound") << 5065 << "bounds.html" << "" << "Find the Bound";
  QTest::newRow("5070 uniform fields") << 5070 << "uniform.html" << "fields" << "Uniform distribution";
  QTest::newRow("5071 log-normal fields") << 5071 << "log-normal.html" << "fields" << "Log-normal distribution";
  QTest::newRow("5072 gamma fields") << 5072 << "gamma.html" << "fields" << "Gamma distribution";
  QTest::newRow("5073 beta fields") << 5073 << "beta.html" << "fields" << "Beta distribution";
  QTest::newRow("5074 Weibull fields") << 5074 << "weibull.html" << "fields" << "Weibull distribution";
  QTest::newRow("5075 logistic fields") << 5075 << "logistic.html" << "fields" << "Logistic distribution";
  QTest::newRow("5076 Cauchy fields") << 5076 << "cauchy.html" << "fields" << "Cauchy distribution";
  QTest::newRow("5077 geometric fields") << 5077 << "geometric.html" << "fields" << "Geometric distribution";
  QTest::newRow("5078 negative binomial fields") << 5078 << "negative-binomial.html" << "fields"
                                                 << "Negative binomial distribution";
  QTest::newRow("5079 hypergeometric fields") << 5079 << "hypergeometric.html" << "fields"
                                              << "Hypergeometric distribution";
  QTest::newRow("5100 menu bar") << 5100 << "menu.html" << "" << "Menu bar";
  QTest::newRow("5200 toolbar") << 5200 << "toolbar.html" << "" << "Toolbar";
  QTest::newRow("5300 status bar") << 5300 << "statusbar.html" << "" << "Status bar";
  QTest::newRow("5400 graph window") << 5400 << "graph.html" << "" << "The graph window";
  QTest::newRow("5500 distribution table") << 5500 << "distribution-table.html" << "" << "The distribution table";
  QTest::newRow("5510 statistical tables") << 5510 << "statistical-tables.html" << "" << "The statistical tables";
  QTest::newRow("5511 z table") << 5511 << "z-table.html" << "" << "Standard normal table";
  QTest::newRow("5512 t table") << 5512 << "t-table.html" << "" << "Critical values of t";
  // The escapes reach the row as UTF-8, and Qt Test turns a char literal streamed into a row into
  // a QString by reading it as UTF-8, so the Greek letter and the raised 2 compare equal to the
  // topic's text.
  QTest::newRow("5513 chi-square table") << 5513 << "chi-square-table.html" << "" << "Critical values of \u03c7\u00b2";
  QTest::newRow("5514 F table") << 5514 << "f-table.html" << "" << "Critical values of F";
  QTest::newRow("5520 history window") << 5520 << "history.html" << "" << "The history of answers";
  QTest::newRow("6000 preferences") << 6000 << "preferences.html" << "" << "Preferences";
  // From here to 6050 the rows share one page and differ in the anchor, so the heading is that of
  // the section. A context that opened the right page without its section would fail on the anchor
  // comparison.
  QTest::newRow("6010 tool tips") << 6010 << "preferences.html" << "tooltips" << "Tool tips";
  QTest::newRow("6020 flat buttons") << 6020 << "preferences.html" << "flat" << "Flat toolbar buttons";
  QTest::newRow("6030 colours") << 6030 << "preferences.html" << "colours" << "Colours and the test box";
  QTest::newRow("6040 default 1") << 6040 << "preferences.html" << "default1" << "Default 1 (Enhanced)";
  QTest::newRow("6050 default 2") << 6050 << "preferences.html" << "default2" << "Default 2 (Conservative)";
  QTest::newRow("7000 tutorial") << 7000 << "tutorial.html" << "" << "Tutorial";
  // Numbers the help does not know show the contents.
  QTest::newRow("0 no context") << 0 << "index.html" << "" << "Kyvo PDF Analysis Help";
  QTest::newRow("4999 unknown") << 4999 << "index.html" << "" << "Kyvo PDF Analysis Help";
  QTest::newRow("-1 unknown") << -1 << "index.html" << "" << "Kyvo PDF Analysis Help";
}

void TestKyvoHelp::contextOpensItsTopic() {
  QFETCH(int, context);
  QFETCH(QString, page);
  QFETCH(QString, anchor);
  QFETCH(QString, heading);

  QVERIFY(ShowHelpContext(context));
  THelpWindow* window = OpenHelpWindow();
  QVERIFY(window);
  QVERIFY(window->isVisible());
  QCOMPARE(window->windowTitle(), QStringLiteral("Kyvo PDF Analysis Help"));
  // For a URL ending in "preferences.html#flat", fileName() gives "preferences.html" and
  // fragment() gives "flat", so page and anchor are compared apart and a failure tells which of
  // them is wrong.
  const QUrl source = window->Topic->source();
  QCOMPARE(source.scheme(), QStringLiteral("qthelp"));
  QCOMPARE(source.fileName(), page);
  QCOMPARE(source.fragment(), anchor);
  const QTextDocument& document = *window->Topic->document();
  QVERIFY2(document.toPlainText().contains(heading), qPrintable(document.toPlainText().left(200)));
  // The browser keeps the fragment in its source even when the page has no such anchor and it
  // cannot scroll there. The comparison above would then pass, so the document itself is searched
  // as well.
  if (!anchor.isEmpty()) QVERIFY(HasAnchor(document, anchor));
  // Only the fallback page is checked for its tab: tab 0 is the contents, which a reader without a
  // topic needs to have in front.
  if (page == QLatin1String("index.html")) QCOMPARE(window->Tabs->currentIndex(), 0);
}

// Every topic of the help has its entry in the contents, and every entry
// opens a topic; one click on an entry shows it.
void TestKyvoHelp::contentsListEveryTopic() {
  QVERIFY(ShowHelpContents());
  THelpWindow* window = OpenHelpWindow();
  QVERIFY(window);
  QCOMPARE(window->Tabs->currentIndex(), 0);
  QCOMPARE(window->Topic->source().fileName(), QStringLiteral("index.html"));
  auto* model = qobject_cast<QHelpContentModel*>(window->Contents->model());
  QVERIFY(model);
  // The contents are built in the background. Before that work starts, the model is not creating
  // contents either, but it has no rows, so both conditions are needed to know that it is done.
  // QTRY_VERIFY keeps the event loop running while it waits.
  QTRY_VERIFY(!model->isCreatingContents() && model->rowCount() > 0);

  QString problem;
  std::unique_ptr<QHelpEngine> engine = OpenHelpCollection(Collection, problem);
  QVERIFY2(engine, qPrintable(problem));
  QStringList topics;
  for (const QUrl& page : Topics(*engine)) topics.append(page.fileName());
  QStringList entries;
  // An empty answer from fileData means that the entry points at a page the collection does not
  // hold. The model is passed twice, once for walking the rows and once for looking up the item
  // behind each index.
  for (const QUrl& entry : ContentsEntries(*model, {}, *model)) {
    QVERIFY2(!engine->fileData(entry).isEmpty(), qPrintable(entry.toString()));
    entries.append(entry.fileName());
  }
  topics.sort();
  entries.sort();
  // Sorted lists are compared rather than sets, so duplicates count: topics a, b against entries
  // a, a, b fail, just as a missing entry does. File names are compared without fragments, so a
  // second entry leading to a section of a listed page would fail as well.
  QCOMPARE(entries, topics);

  // An item in a collapsed branch has no visible rectangle, and one scrolled out of view lies
  // outside the viewport. Without expanding and scrolling first, the click below would miss its
  // row.
  window->Contents->expandAll();
  const QModelIndex accuracy = window->Contents->indexOf(window->TopicOfContext(5030));
  QVERIFY(accuracy.isValid());
  window->Contents->scrollTo(accuracy);
  // The click goes to the viewport because that is the child widget in which an item view receives
  // its mouse events, and visualRect is given in the viewport's coordinates.
  QTest::mouseClick(window->Contents->viewport(), Qt::LeftButton, {},
                    window->Contents->visualRect(accuracy).center());
  QCOMPARE(window->Topic->source().fileName(), QStringLiteral("accuracy.html"));
}

// Help > Index: the focus in Look for; typing filters the keywords, Enter
// opens the topic of the best match.
void TestKyvoHelp::indexFindsByKeyword() {
  QVERIFY(ShowHelpIndex());
  THelpWindow* window = OpenHelpWindow();
  QVERIFY(window);
  QCOMPARE(window->Tabs->currentIndex(), 1);
  // The application has no focus widget until one of its windows is active, so the focus
  // comparison below would fail if it ran too early.
  QVERIFY(QTest::qWaitForWindowActive(window));
  QCOMPARE(QApplication::focusWidget(), window->LookFor);
  QAbstractItemModel* keywords = window->Index->model();
  // The keywords are loaded in the background. Waiting for more than 40 also ensures that the
  // later check on fewer, filtered rows starts from a full list.
  QTRY_VERIFY(keywords->rowCount() > 40);

  QTest::keyClicks(window->LookFor, QStringLiteral("poiss"));
  // The loop below would pass without testing anything on an empty list, so at least one match is
  // required first.
  QTRY_VERIFY(keywords->rowCount() > 0);
  for (int row = 0; row < keywords->rowCount(); ++row)
    QVERIFY(keywords->index(row, 0).data().toString().contains(QLatin1String("poiss"), Qt::CaseInsensitive));
  QTest::keyClick(window->LookFor, Qt::Key_Return);
  QCOMPARE(window->Topic->source().fileName(), QStringLiteral("poisson.html"));

  // A keyword that is a message the user met.
  window->LookFor->clear();
  QTest::keyClicks(window->LookFor, QStringLiteral("p must"));
  QTest::keyClick(window->LookFor, Qt::Key_Return);
  QCOMPARE(window->Topic->source().fileName(), QStringLiteral("binomial.html"));
}

// Every link of every topic leads to a topic of the help, and to an anchor
// that exists there; every topic has a title.
void TestKyvoHelp::linksLeadToExistingTopicsAndAnchors() {
  QString problem;
  std::unique_ptr<QHelpEngine> engine = OpenHelpCollection(Collection, problem);
  QVERIFY2(engine, qPrintable(problem));
  const QList<QUrl> pages = Topics(*engine);
  // Guards the loops below, which would pass on a collection with few pages or none. The count of
  // links at the end does the same for pages whose links were not recognised.
  QVERIFY(pages.size() >= 20);
  int links = 0;
  for (const QUrl& page : pages) {
    QTextDocument document;
    document.setHtml(QString::fromUtf8(engine->fileData(page)));
    QVERIFY2(!document.metaInformation(QTextDocument::DocumentTitle).isEmpty(), qPrintable(page.fileName()));
    for (const QString& link : LinksOf(document)) {
      // Links are written relative to their page. On f.html, "#fields" becomes the qthelp URL of
      // f.html with the fragment "fields", while "normal.html" replaces the file name and has no
      // fragment.
      const QUrl target = page.resolved(QUrl(link));
      QUrl targetPage = target;
      // The page is fetched without the fragment, which names a place within the page and not a
      // file of its own. The full target is kept for the anchor check.
      targetPage.setFragment(QString());
      const QString where = page.fileName() + QStringLiteral(" -> ") + link;
      // A link to the web or to a local file fails here, so a topic can link only within the help.
      QCOMPARE(target.scheme(), QStringLiteral("qthelp"));
      const QByteArray html = engine->fileData(targetPage);
      QVERIFY2(!html.isEmpty(), qPrintable(where));
      if (target.hasFragment()) {
        QTextDocument targetDocument;
        targetDocument.setHtml(QString::fromUtf8(html));
        QVERIFY2(HasAnchor(targetDocument, target.fragment()), qPrintable(where));
      }
      ++links;
    }
  }
  // Counts the links that passed each check. A link split into several fragments adds more than
  // one, so this is a lower bound against an empty run and not an exact number of links.
  QVERIFY(links > 100);
}

// Tab moves to a link in the topic, Enter follows it, Alt+Left comes back and
// Alt+Right goes forward again.
void TestKyvoHelp::keyboardFollowsLinksAndGoesBack() {
  QVERIFY(ShowHelpContext(5000));
  THelpWindow* window = OpenHelpWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
  // The keys below are meant for the topic, so showing a context must give it the focus without a
  // click. Back is disabled because cleanup destroyed the previous window, and this one has shown
  // a single page.
  QCOMPARE(QApplication::focusWidget(), window->Topic);
  QVERIFY(!window->BackBtn->isEnabled());

  QTest::keyClick(window->Topic, Qt::Key_Tab);
  // The text browser marks the link it has moved to by selecting its text. No selection means that
  // Tab found no link, and Return would then have nothing to follow.
  QVERIFY(window->Topic->textCursor().hasSelection());
  QTest::keyClick(window->Topic, Qt::Key_Return);
  const QUrl followed = window->Topic->source();
  // The test needs the first link on the calculator page to lead to another page. A link within
  // the page would change only the fragment, and the steps back and forward could not be told
  // apart by file name.
  QVERIFY(followed.fileName() != QLatin1String("calculator.html"));
  QVERIFY(!window->Topic->document()->toPlainText().isEmpty());
  QVERIFY(window->BackBtn->isEnabled());

  QTest::keyClick(window->Topic, Qt::Key_Left, Qt::AltModifier);
  QCOMPARE(window->Topic->source().fileName(), QStringLiteral("calculator.html"));
  QVERIFY(window->ForwardBtn->isEnabled());
  QTest::keyClick(window->Topic, Qt::Key_Right, Qt::AltModifier);
  QCOMPARE(window->Topic->source(), followed);
  QTest::keyClick(window, Qt::Key_B, Qt::AltModifier);  // the Back button, pressed visibly
  // The source is polled here, unlike after Alt+Left, because the button stays down for a moment
  // before it acts. Alt+Right had gone forward to the followed page, so this step back is a real
  // change.
  QTRY_COMPARE(window->Topic->source().fileName(), QStringLiteral("calculator.html"));
}

// Later requests reuse the one window; Escape closes it, and the next request
// brings it back on the new page.
void TestKyvoHelp::oneWindowReusedAndEscapeCloses() {
  QVERIFY(ShowHelpContext(5040));
  THelpWindow* window = OpenHelpWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
  window->showMinimized();
  QVERIFY(ShowHelpContext(5010));
  QCOMPARE(OpenHelpWindow(), window);
  QVERIFY(!window->isMinimized());
  QCOMPARE(window->Topic->source().fileName(), QStringLiteral("distributions.html"));
  // OpenHelpWindow returns the first window it meets and would not notice a second one, so all
  // top-level widgets are counted, each help window adding 1.
  int helpWindows = 0;
  for (QWidget* top : QApplication::topLevelWidgets()) helpWindows += qobject_cast<THelpWindow*>(top) != nullptr;
  QCOMPARE(helpWindows, 1);

  // Restoring the window may leave it inactive for a moment, and focusWidget() would then be null.
  // The key goes to the focus widget rather than to the window, as a real key press does, so
  // Escape has to work from where the user is typing.
  QVERIFY(QTest::qWaitForWindowActive(window));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QVERIFY(!window->isVisible());
  QVERIFY(ShowHelpIndex());
  // The same pointer shows that Escape hid the window without destroying it. Tab 1 shows that the
  // second request was carried out and did not just bring back the old view.
  QCOMPARE(OpenHelpWindow(), window);
  QVERIFY(window->isVisible());
  QCOMPARE(window->Tabs->currentIndex(), 1);
}

// Each answer a topic quotes is what the program answers to that question.
void TestKyvoHelp::quotedAnswersAreTheProgramsAnswers_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("question");
  QTest::addColumn<QString>("answer");

  // The tag is the page and the answer (--verbose's two lines on one); a
  // page that quotes one answer to two questions names the second's kind.
  QSet<QString> tags;
  // The second word of a question is the value of --dist, so gamma.html, which quotes 0.7149435
  // twice, gets the tags "gamma.html: 0.7149435" and "gamma.html: 0.7149435 (poisson)". A third
  // question with the same answer on one page would need a longer tag if its kind repeats. Qt Test
  // copies the tag, so the temporary behind qPrintable may go.
  const auto row = [&tags](const char* page, const char* question, const char* answer) {
    QString tag = QStringLiteral("%1: %2").arg(QLatin1String(page), QString::fromUtf8(answer).replace(u'\n', u' '));
    if (tags.contains(tag)) tag += QStringLiteral(" (%1)").arg(QString::fromUtf8(question).section(u' ', 1, 1));
    tags.insert(tag);
    QTest::newRow(qPrintable(tag)) << page << question << answer;
  };
  row("tutorial.html", "--dist normal --range 5 --mean 500 --sd 4 --a 495 --b 505", "0.7887005");
  row("tutorial.html", "--dist inverse-normal --range 3 --mean 100 --sd 15 --prob 0.05", "124.6728044");
  row("tutorial.html", "--dist binomial --range 4 --p 0.25 --n 20 --a 10", "0.0138644");
  row("tutorial.html", "--dist poisson --range 2 --lambda 4 --a 2", "0.2381033");
  row("tutorial.html", "--dist exponential --range 3 --mean 1000 --a 1500", "0.2231302");
  row("tutorial.html", "--dist student-t --range 5 --df 10 --a -2.228 --b 2.228", "0.9499882");
  row("normal.html", "--dist normal --range 5 --mean 500 --sd 4 --a 495 --b 505", "0.7887005");
  row("normal.html", "--dist normal --range 2 --mean 0 --sd 1 --a 1.96", "0.9750021");
  // The same question as in the row above with the other set of algorithms. The two answers differ
  // in the last digit, so both rows have to stay to show that the topic quotes each of them
  // correctly.
  row("normal.html", "--dist normal --range 2 --mean 0 --sd 1 --a 1.96 --classic", "0.9750022");
  row("inverse-normal.html", "--dist inverse-normal --range 2 --mean 100 --sd 15 --prob 0.95", "124.6728044");
  row("inverse-normal.html", "--dist inverse-normal --range 1 --mean 0 --sd 1 --prob 0.975", "1.9599640");
  row("inverse-normal.html", "--dist inverse-normal --range 1 --mean 0 --sd 1 --prob 0.975 --classic", "1.9603949");
  row("precise.html", "--dist inverse-normal --range 1 --mean 0 --sd 1 --prob 0.975", "1.9599640");
  row("precise.html", "--dist inverse-normal --range 1 --mean 0 --sd 1 --prob 0.975 --classic", "1.9603949");
  row("precise.html", "--dist inverse-normal --range 2 --mean 100 --sd 15 --prob 0.95", "124.6728044");
  row("precise.html", "--dist inverse-normal --range 2 --mean 100 --sd 15 --prob 0.95 --classic", "124.6781716");
  // The end at 0 already leaves 0.5 of the probability below it, so B is the point with 0.5 + 0.3
  // = 0.8 below it, which is 0.8416212. The next row fixes B at 1 for an outside range: 0.1586553
  // lies above 1, and A must leave the other 0.0413447 below it.
  row("fixed-end.html", "--dist inverse-normal --range 5 --mean 0 --sd 1 --prob 0.3 --fix A --a 0", "0.8416212");
  row("fixed-end.html", "--dist inverse-normal --range 9 --mean 0 --sd 1 --prob 0.2 --fix B --b 1", "-1.7352898");
  row("binomial.html", "--dist binomial --range 8 --p 0.5 --n 10 --a 3 --b 6", "0.7734375");
  row("binomial.html", "--dist binomial --range 4 --p 0.25 --n 20 --a 10", "0.0138644");
  row("binomial.html", "--dist binomial --range 1 --p 0.5 --n 10 --a 5", "0.3769531");
  row("binomial.html", "--dist binomial --range 2 --p 0.5 --n 10 --a 5", "0.6230469");
  // Ranges 1 and 2 differ by the bound itself: 386/1024 = 0.3769531 for X < 5 and 638/1024 =
  // 0.6230469 for X <= 5. The difference, 252/1024, is P(X = 5), which is what the topic on range
  // types has to explain.
  row("ranges.html", "--dist binomial --range 1 --p 0.5 --n 10 --a 5", "0.3769531");
  row("ranges.html", "--dist binomial --range 2 --p 0.5 --n 10 --a 5", "0.6230469");
  row("poisson.html", "--dist poisson --range 2 --lambda 4 --a 2", "0.2381033");
  row("exponential.html", "--dist exponential --range 3 --mean 1000 --a 1500", "0.2231302");
  row("exponential.html", "--dist exponential --range 5 --mean 2 --a 1 --b 3", "0.3834005");
  row("student-t.html", "--dist student-t --range 5 --df 10 --a -2.228 --b 2.228", "0.9499882");
  row("student-t.html", "--dist student-t --range 2 --df 10 --a 2.228", "0.9749941");
  row("accuracy.html", "--dist normal --range 1 --mean 10 --sd 2 --a 13", "0.9331928");
  row("accuracy.html", "--dist normal --range 1 --mean 10 --sd 2 --a 13 --decimals 10", "0.9331927987");
  row("command-line.html", "--dist normal --range 1 --mean 10 --sd 2 --a 13", "0.9331928");
  row("command-line.html", "--dist poisson --range 2 --lambda 2 --a 2 --decimals 10", "0.6766764162");
  // The worked examples of the chi-square, F and inverse t, chi-square and F.
  row("chi-square.html", "--dist chi-square --range 4 --df 5 --a 10.4", "0.0646630");
  row("chi-square.html", "--dist inverse-chi-square --range 4 --df 5 --prob 0.05", "11.0704977");
  row("inverse-chi-square.html", "--dist inverse-chi-square --range 4 --df 5 --prob 0.05", "11.0704977");
  row("f.html", "--dist f --range 4 --df1 2 --df2 18 --a 4.12", "0.0336340");
  row("inverse-f.html", "--dist inverse-f --range 4 --df1 2 --df2 18 --prob 0.05", "3.5545571");
  row("inverse-student-t.html", "--dist inverse-student-t --range 3 --df 11.73 --prob 0.025", "2.1843881");
  // The worked examples of the ten further kinds, each the probability of a
  // range and the bound for a probability.
  row("uniform.html", "--dist uniform --range 3 --lower 0 --upper 15 --a 10", "0.3333333");
  row("uniform.html", "--dist uniform --range 2 --lower 0 --upper 15 --prob 0.9", "13.5000000");
  row("log-normal.html", "--dist log-normal --range 3 --mu 7 --sigma 1 --a 5000", "0.0646090");
  row("log-normal.html", "--dist log-normal --range 4 --mu 7 --sigma 1 --prob 0.01", "11230.0429695");
  row("log-normal.html", "--dist log-normal --range 2 --mu 7 --sigma 1 --prob 0.5", "1096.6331584");
  row("gamma.html", "--dist gamma --range 2 --shape 5 --scale 0.5 --a 3", "0.7149435");
  // The same answer from another kind: a gamma with shape 5 and scale 0.5 is at most 3 exactly
  // when a Poisson count with mean 3 / 0.5 = 6 is at least 5. In the same way, the beta row with
  // shapes 8 and 4 at 0.5 matches a binomial with n = 8 + 4 - 1 = 11 and a = 7.
  row("gamma.html", "--dist poisson --range 4 --lambda 6 --a 5", "0.7149435");
  row("gamma.html", "--dist gamma --range 2 --shape 5 --scale 0.5 --prob 0.9", "3.9967948");
  row("beta.html", "--dist beta --range 3 --shape1 8 --shape2 4 --a 0.5", "0.8867188");
  row("beta.html", "--dist binomial --range 2 --p 0.5 --n 11 --a 7", "0.8867188");
  row("beta.html", "--dist beta --range 2 --shape1 8 --shape2 4 --prob 0.05", "0.4356258");
  row("weibull.html", "--dist weibull --range 2 --shape 1.5 --scale 1000 --prob 0.1", "223.0755256");
  row("weibull.html", "--dist weibull --range 3 --shape 1.5 --scale 1000 --a 500", "0.7021885");
  row("logistic.html", "--dist logistic --range 5 --location 50 --scale 5 --a 40 --b 60", "0.7615942");
  row("logistic.html", "--dist logistic --range 2 --location 50 --scale 5 --prob 0.9", "60.9861229");
  row("cauchy.html", "--dist cauchy --range 5 --location 0 --scale 1 --a -1 --b 1", "0.5000000");
  row("cauchy.html", "--dist cauchy --range 9 --location 0 --scale 1 --a -10 --b 10", "0.0634510");
  row("cauchy.html", "--dist cauchy --range 3 --location 0 --scale 1 --prob 0.025", "12.7062047");
  row("cauchy.html", "--dist inverse-student-t --range 3 --df 1 --prob 0.025", "12.7062047");
  // A discrete kind's bound with --verbose: the whole bound, then what it gives.
  row("geometric.html", "--dist geometric --range 2 --p 0.2 --a 5", "0.6723200");
  // The bound is the smallest whole number that reaches the probability: 1 - 0.8^10 = 0.8926258
  // falls short of 0.9 and 1 - 0.8^11 = 0.9141007 passes it, so the answer is 11. The row below
  // quotes the value for 10 to show the near miss.
  row("geometric.html", "--dist geometric --range 2 --p 0.2 --prob 0.9 --verbose", "11\nP(X <= 11) = 0.9141007");
  row("geometric.html", "--dist geometric --range 2 --p 0.2 --a 10", "0.8926258");
  row("negative-binomial.html", "--dist negative-binomial --range 2 --r 3 --p 0.2 --a 10", "0.4983478");
  row("negative-binomial.html", "--dist negative-binomial --range 2 --r 3 --p 0.2 --prob 0.9 --verbose",
      "22\nP(X <= 22) = 0.9017748");
  // With r = 1 this is the geometric case again, but here the failures are counted and there the
  // trials. At most 4 failures means at most 5 trials, so a = 4 gives the 0.6723200 that
  // geometric.html quotes for a = 5.
  row("negative-binomial.html", "--dist negative-binomial --range 2 --r 1 --p 0.2 --a 4", "0.6723200");
  row("hypergeometric.html", "--dist hypergeometric --range 2 --population 50 --successes 5 --draws 10 --a 1",
      "0.7419000");
  row("hypergeometric.html",
      "--dist hypergeometric --range 2 --population 50 --successes 5 --draws 10 --prob 0.95 --verbose",
      "2\nP(X <= 2) = 0.9517397");
  row("hypergeometric.html", "--dist hypergeometric --range 0 --population 49 --successes 6 --draws 6 --a 3",
      "0.0176504");
  row("hypergeometric.html", "--dist hypergeometric --range 2 --population 1e9 --successes 1e7 --draws 100 --a 1",
      "0.7357620");
  // The inverse binomial of a pass mark, and Find the Bound's examples.
  row("binomial.html", "--dist binomial --range 2 --p 0.25 --n 20 --prob 0.95 --verbose", "8\nP(X <= 8) = 0.9590748");
  row("binomial.html", "--dist binomial --range 4 --p 0.25 --n 20 --a 9", "0.0409252");
  row("bounds.html", "--dist binomial --range 2 --p 0.3 --n 20 --prob 0.5 --verbose", "6\nP(X <= 6) = 0.6080098");
  row("bounds.html", "--dist binomial --range 2 --p 0.3 --n 20 --a 5", "0.4163708");
  // A is held at 2 and B is found. The next row but one explains the answer: B = 7 reaches only
  // 0.8738755, below the 0.9 asked for, so 8 is the first bound that is enough.
  row("bounds.html", "--dist binomial --range 8 --p 0.25 --n 20 --prob 0.9 --fix A --a 2 --verbose",
      "8\nP(2 <= X <= 8) = 0.9347622");
  row("bounds.html", "--dist binomial --range 8 --p 0.25 --n 20 --a 2 --b 7", "0.8738755");
  row("bounds.html", "--dist weibull --range 2 --shape 1.5 --scale 1000 --prob 0.1", "223.0755256");
  row("bounds.html", "--dist gamma --range 5 --shape 2 --scale 3 --prob 0.2 --fix B --b 6", "4.0775387");
  row("command-line.html", "--dist weibull --range 2 --shape 1.5 --scale 1000 --prob 0.1", "223.0755256");
  row("command-line.html", "--dist binomial --range 2 --p 0.3 --n 20 --prob 0.5 --verbose", "6\nP(X <= 6) = 0.6080098");
  // Numbers as typed and shown: the answer from its full value at another
  // accuracy, a tail in the scientific form (the fixed form with the classic
  // algorithms), exponents in the options.
  row("accuracy.html", "--dist binomial --range 2 --p 0.5 --n 10 --a 5", "0.6230469");
  // The exact value is 638/1024 = 0.623046875. Ten decimals must show 0.6230468750; rounding the
  // seven-decimal answer again would give 0.6230469000.
  row("accuracy.html", "--dist binomial --range 2 --p 0.5 --n 10 --a 5 --decimals 10", "0.6230468750");
  row("accuracy.html", "--dist normal --range 3 --mean 0 --sd 1 --a 10", "7.6198530E-24");
  row("accuracy.html", "--dist normal --range 3 --mean 0 --sd 1 --a 10 --decimals 2", "7.62E-24");
  row("accuracy.html", "--dist normal --range 3 --mean 0 --sd 1 --a 10 --classic", "0.0000000");
  row("calculate.html", "--dist normal --range 3 --mean 0 --sd 1 --a 10", "7.6198530E-24");
  row("calculate.html", "--dist normal --range 3 --mean 0 --sd 1 --a 10 --classic", "0.0000000");
  row("calculate.html", "--dist normal --range 2 --mean 100 --sd 15 --a 124.5", "0.9488005");
  row("precise.html", "--dist normal --range 3 --mean 0 --sd 1 --a 10", "7.6198530E-24");
  row("precise.html", "--dist normal --range 3 --mean 0 --sd 1 --a 10 --classic", "0.0000000");
  row("command-line.html", "--dist normal --range 3 --mean 0 --sd 1 --a 10", "7.6198530E-24");
  row("command-line.html", "--dist normal --range 3 --mean 0 --sd 1 --a 10 --decimals 2", "7.62E-24");
  row("command-line.html", "--dist normal --range 3 --mean 0 --sd 1 --a 10 --classic", "0.0000000");
  row("command-line.html", "--dist normal --range 3 --mean 0 --sd 1 --a 10 --raw", "7.61985302416052608621e-24");
  // Both spellings of the exponent, e and E, are read. The bound lies 1.5 standard deviations
  // above the mean, as in the row with mean 10, sd 2 and a = 13, so the answer is the same
  // 0.9331928.
  row("command-line.html", "--dist normal --range 2 --mean 0 --sd 1e-3 --a 1.5E-3", "0.9331928");
  // The worked examples of the tables read off what the calculator answers.
  row("distribution-table.html", "--dist binomial --range 8 --p 0.3 --n 20 --a 3 --b 7", "0.7367887");
  row("z-table.html", "--dist normal --range 2 --mean 0 --sd 1 --a 1.96 --decimals 4", "0.9750");
  row("t-table.html", "--dist inverse-student-t --range 3 --df 10 --prob 0.025 --decimals 4", "2.2281");
  row("chi-square-table.html", "--dist inverse-chi-square --range 3 --df 5 --prob 0.05 --decimals 4", "11.0705");
  row("f-table.html", "--dist inverse-f --range 3 --df1 3 --df2 16 --prob 0.05 --decimals 4", "3.2389");
}

void TestKyvoHelp::quotedAnswersAreTheProgramsAnswers() {
  QFETCH(QString, page);
  QFETCH(QString, question);
  QFETCH(QString, answer);

  std::vector<std::string> args{"calc"};
  // The question is split at single spaces with no quoting, so no option value in the rows may
  // contain a space. The first argument stands in the place of the program's name.
  for (const QString& word : question.split(u' ')) args.push_back(word.toStdString());
  std::ostringstream out, err;
  QCOMPARE(RunCommandLine(args, -1, out, err), int(ExitAnswered));
  // Trimming removes the newline at the end of the output but keeps the one inside a --verbose
  // answer, so the two lines are compared as two lines.
  QCOMPARE(QString::fromStdString(out.str()).trimmed(), answer);

  QString problem;
  std::unique_ptr<QHelpEngine> engine = OpenHelpCollection(Collection, problem);
  QVERIFY2(engine, qPrintable(problem));
  // The rendered text is searched, so a two-line answer has to stand on two consecutive lines of
  // the topic. An unknown page gives an empty text and fails here too.
  QVERIFY2(TopicText(*engine, page).contains(answer), qPrintable(page));
}

void TestKyvoHelp::brokenHelpFileGivesMessageAndNoWindow_data() {
  QTest::addColumn<QString>("fileName");
  QTest::addColumn<QByteArray>("contents");  // "-": no file; "copy": the collection without its topics
  QTest::addColumn<int>("request");          // 0 contents, 1 index, 2 context 5040
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("named");        // the file the message names

  QTest::newRow("missing file") << "KyvoPDF.qhc" << QByteArray("-") << 2 << "The help file could not be found"
                                << "KyvoPDF.qhc";
  QTest::newRow("empty file") << "KyvoPDF.qhc" << QByteArray() << 0 << "The help file could not be read"
                              << "KyvoPDF.qhc";
  // The length is given because the bytes contain a zero, at which a QByteArray made from the
  // literal alone would end: 15 characters, the zero and 7 more make 23. The file begins as an
  // SQLite database does, so the failure comes only when the rest is read.
  QTest::newRow("not a collection") << "KyvoPDF.qhc" << QByteArray("SQLite format 3\0garbage", 23) << 1
                                    << "The help file could not be read" << "KyvoPDF.qhc";
  // Only the collection file is copied. The topics live in a separate .qch file that is then
  // absent from the new folder, so the message has to name that file and not the one passed to
  // SetHelpFile.
  QTest::newRow("topics missing") << "KyvoPDF.qhc" << QByteArray("copy") << 2
                                  << "The help topics could not be read" << "KyvoPDF.qch";
  // An empty file name makes filePath() return the folder itself, so the path exists but is no
  // file. The message must name the folder, for which the last column is empty as well.
  QTest::newRow("folder, not a file") << "" << QByteArray("-") << 0 << "The help file could not be found" << "";
}

void TestKyvoHelp::brokenHelpFileGivesMessageAndNoWindow() {
  QFETCH(QString, fileName);
  QFETCH(QByteArray, contents);
  QFETCH(int, request);
  QFETCH(QString, message);
  QFETCH(QString, named);

  // A window open on the good file goes when the help file changes.
  QVERIFY(ShowHelpContext(5000));
  QVERIFY(OpenHelpWindow());

  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QString path = folder.filePath(fileName);
  if (contents == "copy") {
    QVERIFY(QFile::copy(Collection, path));
  } else if (contents != "-") {
    // The file is closed when this block ends, which puts the bytes on disk before SetHelpFile is
    // given the path. For the "empty file" row nothing is written, but opening it still creates
    // the file with no bytes.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
  }
  SetHelpFile(path);
  QVERIFY(!OpenHelpWindow());

  // Made only now, so that the list holds what the request itself reports. Had SetHelpFile shown a
  // box, nothing would have answered it.
  MessageBoxWatcher watcher;
  const bool shown = request == 0 ? ShowHelpContents() : request == 1 ? ShowHelpIndex() : ShowHelpContext(5040);
  QVERIFY(!shown);
  // Exactly one message: a failed request must not report the same trouble a second time from a
  // deeper step.
  QCOMPARE(watcher.texts.size(), 1);
  QVERIFY2(watcher.texts.first().startsWith(QStringLiteral("Warning: ") + message), qPrintable(watcher.texts.first()));
  QVERIFY(watcher.texts.first().contains(QDir::toNativeSeparators(folder.filePath(named))));
  QVERIFY(!OpenHelpWindow());
  // SQLite can create a missing database on opening it, which would leave an empty help file that
  // the next start reports as unreadable instead of missing. The folder row is left out because
  // its path exists from the beginning.
  if (contents == "-" && !fileName.isEmpty()) QVERIFY(!QFileInfo::exists(path));  // nothing was created
}

QTEST_MAIN(TestKyvoHelp)
#include "tst_KyvoHelp.moc"
