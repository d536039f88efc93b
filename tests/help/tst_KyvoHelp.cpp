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

const QString Collection = QStringLiteral(KYVO_HELP_COLLECTION);

THelpWindow* OpenHelpWindow() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* help = qobject_cast<THelpWindow*>(window)) return help;
  return nullptr;
}

// Answers every modal message box with its first button and keeps its title
// and text.
class MessageBoxWatcher : public QObject {
 public:
  MessageBoxWatcher() {
    connect(&timer_, &QTimer::timeout, this, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        texts.append(box->windowTitle() + QStringLiteral(": ") + box->text());
        box->buttons().first()->click();
      }
    });
    timer_.start(20);
  }
  QStringList texts;

 private:
  QTimer timer_;
};

bool HasAnchor(const QTextDocument& document, const QString& name) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().anchorNames().contains(name)) return true;
  return false;
}

QStringList LinksOf(const QTextDocument& document) {
  QStringList links;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isAnchor() && !it.fragment().charFormat().anchorHref().isEmpty())
        links.append(it.fragment().charFormat().anchorHref());
  return links;
}

QList<QUrl> Topics(QHelpEngine& engine) {
  return engine.files(engine.registeredDocumentations().first(), QString(), QStringLiteral("html"));
}

// The text of the topic with that file name; empty when there is none.
QString TopicText(QHelpEngine& engine, const QString& fileName) {
  for (const QUrl& topic : Topics(engine)) {
    if (topic.fileName() != fileName) continue;
    QTextDocument document;
    document.setHtml(QString::fromUtf8(engine.fileData(topic)));
    return document.toPlainText();
  }
  return {};
}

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
  SetHelpFile(QString());
  QVERIFY(!OpenHelpWindow());
}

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
  QTest::newRow("5100 menu bar") << 5100 << "menu.html" << "" << "Menu bar";
  QTest::newRow("5200 toolbar") << 5200 << "toolbar.html" << "" << "Toolbar";
  QTest::newRow("5300 status bar") << 5300 << "statusbar.html" << "" << "Status bar";
  QTest::newRow("5400 graph window") << 5400 << "graph.html" << "" << "The graph window";
  QTest::newRow("6000 preferences") << 6000 << "preferences.html" << "" << "Preferences";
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
  const QUrl source = window->Topic->source();
  QCOMPARE(source.scheme(), QStringLiteral("qthelp"));
  QCOMPARE(source.fileName(), page);
  QCOMPARE(source.fragment(), anchor);
  const QTextDocument& document = *window->Topic->document();
  QVERIFY2(document.toPlainText().contains(heading), qPrintable(document.toPlainText().left(200)));
  if (!anchor.isEmpty()) QVERIFY(HasAnchor(document, anchor));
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
  QTRY_VERIFY(!model->isCreatingContents() && model->rowCount() > 0);

  QString problem;
  std::unique_ptr<QHelpEngine> engine = OpenHelpCollection(Collection, problem);
  QVERIFY2(engine, qPrintable(problem));
  QStringList topics;
  for (const QUrl& page : Topics(*engine)) topics.append(page.fileName());
  QStringList entries;
  for (const QUrl& entry : ContentsEntries(*model, {}, *model)) {
    QVERIFY2(!engine->fileData(entry).isEmpty(), qPrintable(entry.toString()));
    entries.append(entry.fileName());
  }
  topics.sort();
  entries.sort();
  QCOMPARE(entries, topics);

  window->Contents->expandAll();
  const QModelIndex accuracy = window->Contents->indexOf(window->TopicOfContext(5030));
  QVERIFY(accuracy.isValid());
  window->Contents->scrollTo(accuracy);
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
  QVERIFY(QTest::qWaitForWindowActive(window));
  QCOMPARE(QApplication::focusWidget(), window->LookFor);
  QAbstractItemModel* keywords = window->Index->model();
  QTRY_VERIFY(keywords->rowCount() > 40);

  QTest::keyClicks(window->LookFor, QStringLiteral("poiss"));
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
  QVERIFY(pages.size() >= 20);
  int links = 0;
  for (const QUrl& page : pages) {
    QTextDocument document;
    document.setHtml(QString::fromUtf8(engine->fileData(page)));
    QVERIFY2(!document.metaInformation(QTextDocument::DocumentTitle).isEmpty(), qPrintable(page.fileName()));
    for (const QString& link : LinksOf(document)) {
      const QUrl target = page.resolved(QUrl(link));
      QUrl targetPage = target;
      targetPage.setFragment(QString());
      const QString where = page.fileName() + QStringLiteral(" -> ") + link;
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
  QVERIFY(links > 100);
}

// Tab moves to a link in the topic, Enter follows it, Alt+Left comes back and
// Alt+Right goes forward again.
void TestKyvoHelp::keyboardFollowsLinksAndGoesBack() {
  QVERIFY(ShowHelpContext(5000));
  THelpWindow* window = OpenHelpWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
  QCOMPARE(QApplication::focusWidget(), window->Topic);
  QVERIFY(!window->BackBtn->isEnabled());

  QTest::keyClick(window->Topic, Qt::Key_Tab);
  QVERIFY(window->Topic->textCursor().hasSelection());
  QTest::keyClick(window->Topic, Qt::Key_Return);
  const QUrl followed = window->Topic->source();
  QVERIFY(followed.fileName() != QLatin1String("calculator.html"));
  QVERIFY(!window->Topic->document()->toPlainText().isEmpty());
  QVERIFY(window->BackBtn->isEnabled());

  QTest::keyClick(window->Topic, Qt::Key_Left, Qt::AltModifier);
  QCOMPARE(window->Topic->source().fileName(), QStringLiteral("calculator.html"));
  QVERIFY(window->ForwardBtn->isEnabled());
  QTest::keyClick(window->Topic, Qt::Key_Right, Qt::AltModifier);
  QCOMPARE(window->Topic->source(), followed);
  QTest::keyClick(window, Qt::Key_B, Qt::AltModifier);  // the Back button, pressed visibly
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
  int helpWindows = 0;
  for (QWidget* top : QApplication::topLevelWidgets()) helpWindows += qobject_cast<THelpWindow*>(top) != nullptr;
  QCOMPARE(helpWindows, 1);

  QVERIFY(QTest::qWaitForWindowActive(window));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QVERIFY(!window->isVisible());
  QVERIFY(ShowHelpIndex());
  QCOMPARE(OpenHelpWindow(), window);
  QVERIFY(window->isVisible());
  QCOMPARE(window->Tabs->currentIndex(), 1);
}

// Each answer a topic quotes is what the program answers to that question.
void TestKyvoHelp::quotedAnswersAreTheProgramsAnswers_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("question");
  QTest::addColumn<QString>("answer");

  const auto row = [](const char* page, const char* question, const char* answer) {
    QTest::addRow("%s: %s", page, answer) << page << question << answer;
  };
  row("tutorial.html", "--dist normal --range 5 --mean 500 --sd 4 --a 495 --b 505", "0.7887005");
  row("tutorial.html", "--dist inverse-normal --range 3 --mean 100 --sd 15 --prob 0.05", "124.6728044");
  row("tutorial.html", "--dist binomial --range 4 --p 0.25 --n 20 --a 10", "0.0138644");
  row("tutorial.html", "--dist poisson --range 2 --lambda 4 --a 2", "0.2381033");
  row("tutorial.html", "--dist exponential --range 3 --mean 1000 --a 1500", "0.2231302");
  row("tutorial.html", "--dist student-t --range 5 --df 10 --a -2.228 --b 2.228", "0.9499882");
  row("normal.html", "--dist normal --range 5 --mean 500 --sd 4 --a 495 --b 505", "0.7887005");
  row("normal.html", "--dist normal --range 2 --mean 0 --sd 1 --a 1.96", "0.9750021");
  row("normal.html", "--dist normal --range 2 --mean 0 --sd 1 --a 1.96 --classic", "0.9750022");
  row("inverse-normal.html", "--dist inverse-normal --range 2 --mean 100 --sd 15 --prob 0.95", "124.6728044");
  row("inverse-normal.html", "--dist inverse-normal --range 1 --mean 0 --sd 1 --prob 0.975", "1.9599640");
  row("inverse-normal.html", "--dist inverse-normal --range 1 --mean 0 --sd 1 --prob 0.975 --classic", "1.9603949");
  row("precise.html", "--dist inverse-normal --range 1 --mean 0 --sd 1 --prob 0.975", "1.9599640");
  row("precise.html", "--dist inverse-normal --range 1 --mean 0 --sd 1 --prob 0.975 --classic", "1.9603949");
  row("precise.html", "--dist inverse-normal --range 2 --mean 100 --sd 15 --prob 0.95", "124.6728044");
  row("precise.html", "--dist inverse-normal --range 2 --mean 100 --sd 15 --prob 0.95 --classic", "124.6781716");
  row("fixed-end.html", "--dist inverse-normal --range 5 --mean 0 --sd 1 --prob 0.3 --fix A --a 0", "0.8416212");
  row("fixed-end.html", "--dist inverse-normal --range 9 --mean 0 --sd 1 --prob 0.2 --fix B --b 1", "-1.7352898");
  row("binomial.html", "--dist binomial --range 8 --p 0.5 --n 10 --a 3 --b 6", "0.7734375");
  row("binomial.html", "--dist binomial --range 4 --p 0.25 --n 20 --a 10", "0.0138644");
  row("binomial.html", "--dist binomial --range 1 --p 0.5 --n 10 --a 5", "0.3769531");
  row("binomial.html", "--dist binomial --range 2 --p 0.5 --n 10 --a 5", "0.6230469");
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
}

void TestKyvoHelp::quotedAnswersAreTheProgramsAnswers() {
  QFETCH(QString, page);
  QFETCH(QString, question);
  QFETCH(QString, answer);

  std::vector<std::string> args{"calc"};
  for (const QString& word : question.split(u' ')) args.push_back(word.toStdString());
  std::ostringstream out, err;
  QCOMPARE(RunCommandLine(args, -1, out, err), int(ExitAnswered));
  QCOMPARE(QString::fromStdString(out.str()).trimmed(), answer);

  QString problem;
  std::unique_ptr<QHelpEngine> engine = OpenHelpCollection(Collection, problem);
  QVERIFY2(engine, qPrintable(problem));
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
  QTest::newRow("not a collection") << "KyvoPDF.qhc" << QByteArray("SQLite format 3\0garbage", 23) << 1
                                    << "The help file could not be read" << "KyvoPDF.qhc";
  QTest::newRow("topics missing") << "KyvoPDF.qhc" << QByteArray("copy") << 2
                                  << "The help topics could not be read" << "KyvoPDF.qch";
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
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
  }
  SetHelpFile(path);
  QVERIFY(!OpenHelpWindow());

  MessageBoxWatcher watcher;
  const bool shown = request == 0 ? ShowHelpContents() : request == 1 ? ShowHelpIndex() : ShowHelpContext(5040);
  QVERIFY(!shown);
  QCOMPARE(watcher.texts.size(), 1);
  QVERIFY2(watcher.texts.first().startsWith(QStringLiteral("Warning: ") + message), qPrintable(watcher.texts.first()));
  QVERIFY(watcher.texts.first().contains(QDir::toNativeSeparators(folder.filePath(named))));
  QVERIFY(!OpenHelpWindow());
  if (contents == "-" && !fileName.isEmpty()) QVERIFY(!QFileInfo::exists(path));  // nothing was created
}

QTEST_MAIN(TestKyvoHelp)
#include "tst_KyvoHelp.moc"
