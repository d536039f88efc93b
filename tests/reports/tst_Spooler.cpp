// Printing through a real spooler: the test starts a CUPS daemon of its own
// (on a private socket, with its own spool and state folders), adds CUPS-PDF
// queues writing into an output folder of this run's own (whatever earlier
// runs or other daemons left in ~/PDF does not matter), a queue that rejects
// jobs and a generic PostScript queue, prints with the program and reads the
// PDF files CUPS-PDF writes. Where no daemon can be started (not root, CUPS
// or CUPS-PDF not installed) the tests are skipped and say why.

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

#include "calculator/AnswerReport.h"
#include "controls/KyvoEdit.h"
#include "controls/KyvoErrors.h"
#include "reports/FilePreview.h"
#include "reports/KyvoDM.h"
#include "reports/KyvoRPPreview.h"
#include "reports/KyvoPrinterSetup.h"
#include "reports/KyvoRPSetup.h"
#include "reports/Printers.h"
#include "tables/TablePrintRun.h"
#include "tables/TablePrinting.h"
#include "tests/support/WhenShown.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

const QString Queue = QStringLiteral("KyvoTestPDF");
const QString SecondQueue = QStringLiteral("KyvoTestPDF2");
const QString RejectingQueue = QStringLiteral("KyvoTestRejects");
const QString PostScriptQueue = QStringLiteral("KyvoTestPostScript");
const QString GenericPostScriptPpd = QStringLiteral("drv:///sample.drv/generic.ppd");
const QString CupsPdfBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString CupsPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

QString RunProgram(const QString& program, const QStringList& arguments, int* code = nullptr, int timeoutMs = 30000) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!process.waitForFinished(timeoutMs)) process.kill();
  if (code) *code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return QString::fromUtf8(process.readAll());
}

// The private CUPS daemon, for the whole test program.
class Spooler {
 public:
  static Spooler& Get() {
    static Spooler spooler;
    return spooler;
  }
  bool Ready() const { return ready_; }
  const QString& Why() const { return why_; }
  QString Socket() const { return dir_.filePath(QStringLiteral("cups.sock")); }
  // Where the CUPS-PDF queues of this run write their files, and their
  // device address.
  QString Output() const { return dir_.filePath(QStringLiteral("out")); }
  QString Device() const { return QStringLiteral("cups-pdf:/") + instance_; }

  ~Spooler() {
    if (daemon_) {
      for (const QString& queue : {Queue, SecondQueue, RejectingQueue, PostScriptQueue})
        RunProgram(QStringLiteral("lpadmin"), {QStringLiteral("-h"), Socket(), QStringLiteral("-x"), queue});
      daemon_->terminate();
      if (!daemon_->waitForFinished(5000)) daemon_->kill();
    }
    if (!instanceConf_.isEmpty()) QFile::remove(instanceConf_);
  }

 private:
  Spooler() { Start(); }

  void Start() {
    if (geteuid() != 0) return Skip(QStringLiteral("starting a CUPS daemon needs root"));
    const QString cupsd = QStringLiteral("/usr/sbin/cupsd");
    if (!QFileInfo(cupsd).isExecutable()) return Skip(QStringLiteral("CUPS (cupsd) is not installed"));
    if (!QFileInfo::exists(CupsPdfBackend) || !QFileInfo::exists(CupsPdfPpd))
      return Skip(QStringLiteral("CUPS-PDF (printer-driver-cups-pdf) is not installed"));
    if (!dir_.isValid()) return Skip(QStringLiteral("no temporary folder"));

    const QString root = dir_.path();
    for (const char* sub : {"spool", "tmp", "cache", "state"}) QDir(root).mkpath(QString::fromLatin1(sub));
    // The filters run as the spooler's own user: the folders must be theirs too.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
    RunProgram(QStringLiteral("chmod"), {QStringLiteral("1777"), root + QStringLiteral("/tmp")});
    Write(QStringLiteral("cupsd.conf"), QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n")
                                            .arg(Socket()));
    Write(QStringLiteral("cups-files.conf"),
          QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\nStateDir %1/state\n"
                         "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\nAccessLog %1/access_log\n"
                         "ErrorLog %1/error_log\nPageLog %1/page_log\nPrintcap %1/printcap\nUser lp\nGroup lp\n"
                         "SystemGroup root\nFileDevice Yes\n")
              .arg(root));
    // A CUPS-PDF instance of this run: device cups-pdf:/NAME reads
    // /etc/cups/cups-pdf-NAME.conf, which sends its files to our folder.
    QDir(root).mkpath(QStringLiteral("out"));
    instance_ = QStringLiteral("kyvotest%1").arg(::getpid());
    instanceConf_ = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(instance_);
    QFile conf(instanceConf_);
    if (!conf.open(QIODevice::WriteOnly))
      return Skip(QStringLiteral("cannot write %1: %2").arg(instanceConf_, conf.errorString()));
    conf.write(QStringLiteral("Out %1\nAnonDirName %1\nLabel 1\n").arg(Output()).toUtf8());
    conf.close();

    daemon_ = std::make_unique<QProcess>();
    daemon_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    daemon_->start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"),
                           QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf")});
    if (!daemon_->waitForStarted(5000)) return Skip(QStringLiteral("cupsd did not start"));
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(Socket()) && waited.elapsed() < 10000) {
      if (daemon_->state() == QProcess::NotRunning)
        return Skip(QStringLiteral("cupsd stopped at once: ") + ErrorLog());
      QThread::msleep(50);
    }
    if (!QFileInfo::exists(Socket())) return Skip(QStringLiteral("cupsd did not listen: ") + ErrorLog());

    // A CUPS-PDF queue; the PDF-to-PostScript step through cairo keeps the
    // text of the pages readable in the files CUPS-PDF writes.
    for (const QString& queue : {Queue, SecondQueue, RejectingQueue}) {
      int code = 0;
      const QString out = RunProgram(QStringLiteral("lpadmin"),
                                     {QStringLiteral("-h"), Socket(), QStringLiteral("-p"), queue, QStringLiteral("-E"),
                                      QStringLiteral("-v"), Device(), QStringLiteral("-P"),
                                      CupsPdfPpd, QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo")},
                                     &code);
      if (code != 0) return Skip(QStringLiteral("lpadmin could not add the queue: ") + out);
    }
    // A queue that rejects every job, and a generic PostScript printer
    // printing into nothing.
    RunProgram(QStringLiteral("cupsreject"), {QStringLiteral("-h"), Socket(), QStringLiteral("-r"),
                                              QStringLiteral("closed for the test"), RejectingQueue});
    int code = 0;
    const QString out = RunProgram(QStringLiteral("lpadmin"),
                                   {QStringLiteral("-h"), Socket(), QStringLiteral("-p"), PostScriptQueue,
                                    QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("file:///dev/null"),
                                    QStringLiteral("-m"), GenericPostScriptPpd},
                                   &code);
    if (code != 0) return Skip(QStringLiteral("lpadmin could not add the PostScript queue: ") + out);
    RunProgram(QStringLiteral("lpadmin"), {QStringLiteral("-h"), Socket(), QStringLiteral("-d"), Queue});
    // The program, and the print support in this process, talk to this daemon.
    qputenv("CUPS_SERVER", Socket().toLocal8Bit());
    ready_ = true;
  }

  void Write(const QString& name, const QString& text) {
    QFile file(dir_.filePath(name));
    if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
  }
  QString ErrorLog() const {
    QFile log(dir_.filePath(QStringLiteral("error_log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).right(400) : QString();
  }
  void Skip(const QString& why) { why_ = why; }

  QTemporaryDir dir_;
  QString instance_, instanceConf_;
  std::unique_ptr<QProcess> daemon_;
  bool ready_ = false;
  QString why_;
};

class SpoolerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Spooler::Get().Ready()) GTEST_SKIP() << "no CUPS daemon for this test: " << Spooler::Get().Why().toStdString();
    output_ = QDir(Spooler::Get().Output());
    before_ = output_.entryList({QStringLiteral("*.pdf")}, QDir::Files);
  }
  void TearDown() override {
    for (const QString& name : made_) output_.remove(name);
  }

  // Runs the program with the arguments; the path of the PDF the spooler
  // wrote for it.
  QString PrintWithProgram(const QStringList& arguments) {
    int code = 0;
    const QString messages = RunProgram(QStringLiteral(KYVOPDF_PATH), arguments, &code);
    EXPECT_EQ(code, 0) << messages.toStdString();
    if (code != 0) return QString();
    return WaitForPdf();
  }

  // Waits for the spooler to finish its jobs, on every queue (a test may
  // print to the second one), and write a PDF not seen yet.
  QString WaitForPdf() {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
      // No job left on any queue, and the file written to its end: CUPS-PDF
      // may still be writing when the job has left the queue.
      const QString pending = RunProgram(QStringLiteral("lpstat"), {QStringLiteral("-h"), Spooler::Get().Socket(),
                                                             QStringLiteral("-W"), QStringLiteral("not-completed"),
                                                             QStringLiteral("-o")});
      QStringList now = output_.entryList({QStringLiteral("*.pdf")}, QDir::Files);
      for (const QString& name : before_) now.removeAll(name);
      for (const QString& name : made_) now.removeAll(name);
      if (pending.trimmed().isEmpty() && !now.isEmpty() && Complete(output_.filePath(now.first()))) {
        made_.append(now.first());
        return output_.filePath(now.first());
      }
      QThread::msleep(100);
    }
    ADD_FAILURE() << "the spooler wrote no PDF within a minute";
    return QString();
  }

  static bool Complete(const QString& pdf) {
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16) return false;
    file.seek(file.size() - std::min<qint64>(file.size(), 64));
    return file.readAll().trimmed().endsWith("%%EOF");
  }
  static QString Text(const QString& pdf) {
    return RunProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  }
  static int Pages(const QString& pdf) {
    const QString info = RunProgram(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : info.split(u'\n'))
      if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
  }

  QDir output_;
  QStringList before_, made_;
};

TEST_F(SpoolerTest, TheQueueIsAPrinterWithItsPort) {
  EXPECT_TRUE(PrinterNames().contains(Queue));
  EXPECT_EQ(PrinterPort(Queue), Spooler::Get().Device());
  const TPageGeometry page = PrinterPageGeometry(Queue);
  EXPECT_GT(page.paper.width(), 8);
  EXPECT_LT(page.paper.width(), 8.6);
}

TEST_F(SpoolerTest, AnswerReportThroughTheSpooler) {
  const QString pdf = PrintWithProgram(
      {QStringLiteral("report"), QStringLiteral("answer"), QStringLiteral("--dist"), QStringLiteral("normal"),
       QStringLiteral("--range"), QStringLiteral("X<=A"), QStringLiteral("--mean"), QStringLiteral("0"),
       QStringLiteral("--sd"), QStringLiteral("1"), QStringLiteral("--a"), QStringLiteral("1.96"),
       QStringLiteral("--decimals"), QStringLiteral("4"), QStringLiteral("--printer"), Queue});
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_EQ(Pages(pdf), 1);
  const QString text = Text(pdf);
  for (const char* line : {"Kyvo Probability Distribution Function Analysis", "Distribution Type: Normal Distribution",
                           "Standard Deviation", "A: 1.9600", "Result", "Probability: 0.9750", "Page 1."})
    EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << "\n" << text.toStdString();
}

TEST_F(SpoolerTest, ThreePageTableAndAPageRange) {
  // 131 rows of factorials fill three pages on the queue's paper.
  const QStringList table = {QStringLiteral("report"), QStringLiteral("table"), QStringLiteral("factorials"),
                             QStringLiteral("130"), QStringLiteral("--printer"), Queue};
  const QString all = PrintWithProgram(table);
  ASSERT_FALSE(all.isEmpty());
  EXPECT_EQ(Pages(all), 3);
  const QString text = Text(all);
  EXPECT_EQ(text.count(QStringLiteral("Factorials up to N = 130")), 3) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Page 3.")));
  EXPECT_TRUE(text.contains(QStringLiteral("2.43290200817664E18")));

  const QString range = PrintWithProgram(table + QStringList{QStringLiteral("--pages"), QStringLiteral("2-3")});
  ASSERT_FALSE(range.isEmpty());
  EXPECT_EQ(Pages(range), 2);
  const QString printed = Text(range);
  EXPECT_FALSE(printed.contains(QStringLiteral("Page 1."))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("Page 2.")));
  EXPECT_TRUE(printed.contains(QStringLiteral("Page 3.")));
}

// A handout wider than the upright page goes through the spooler on its
// side, whole: both parts of the F table, every column, the last row.
TEST_F(SpoolerTest, LandscapeHandoutThroughTheSpooler) {
  const QString pdf = PrintWithProgram({QStringLiteral("report"), QStringLiteral("table"), QStringLiteral("f-critical"),
                                        QStringLiteral("--printer"), Queue});
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_EQ(Pages(pdf), 2);
  // On its side: a landscape page, a page turned by its rotation, or (as
  // the spooler fits it onto the queue's upright paper) its text running
  // up the page: the title's first word taller than wide.
  const QString info = RunProgram(QStringLiteral("pdfinfo"), {pdf});
  const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+)")).match(info);
  const QRegularExpressionMatch rotation = QRegularExpression(QStringLiteral("Page rot: +([0-9]+)")).match(info);
  const QRegularExpressionMatch word =
      QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">Critical<"))
          .match(RunProgram(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                          QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")}));
  ASSERT_TRUE(size.hasMatch() && word.hasMatch()) << info.toStdString();
  const bool wide = size.captured(1).toDouble() > size.captured(2).toDouble();
  const bool turned = rotation.hasMatch() && rotation.captured(1).toInt() % 180 == 90;
  const bool upward = word.captured(4).toDouble() - word.captured(2).toDouble() >
                      word.captured(3).toDouble() - word.captured(1).toDouble();
  EXPECT_TRUE(wide != turned || upward) << info.toStdString();
  QString text = Text(pdf);
  text.replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
  EXPECT_EQ(text.count(QStringLiteral("Entries are x with P(X > x) = \u03b1")), 2) << text.toStdString();
  for (const char* row : {"\n1 161.4476 199.5000 215.7073", "\n\u221e 3.8415 2.9957 2.6049"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(row))) << row << "\n" << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral(" 60 120 \u221e\n"))) << text.toStdString();
}

// The windows of a report run, with the queue as the selected printer.
TEST_F(SpoolerTest, SetupShowsThePrinterAndPrintsTheAnswer) {
  if (!KyvoData) {
    KyvoDataLite = new TKyvoDataLite(qApp);
    KyvoData = new TKyvoData(qApp);
  }
  QString label, chosenLabel, chooserWhere;
  QStringList chooserPrinters;
  WhenShown<TKyvoRPSetupForm>([&](TKyvoRPSetupForm* setup) {
    label = setup->PrinterLabel->text();
    // Setup: the printer setup, with the installed queues; the second is chosen.
    WhenShown<TKyvoPrinterSetupForm>([&](TKyvoPrinterSetupForm* chooser) {
      for (int i = 0; i < chooser->NameCB->count(); ++i) chooserPrinters.append(chooser->NameCB->itemText(i));
      chooser->NameCB->setCurrentIndex(chooser->NameCB->findText(SecondQueue));
      chooserWhere = chooser->WhereLabel->text();
      chooser->OKBtn->click();
    });
    setup->SetupBB->click();
    chosenLabel = setup->PrinterLabel->text();
    setup->PrinterRB->setChecked(true);
    setup->OKBB->click();
  });
  Question q;
  q.distribution = Poisson;
  q.range = XLeA;
  q.parameters[0] = FieldValue::Float(2);
  q.a = FieldValue::Integer(2);
  const AnswerReportData data = AnswerReportDataFor(q, EvaluateQuestion(q), 10);
  ProduceReport(QStringLiteral("PDF Details"), [data](TBaseReport& report) { PrintAnswerReport(report, data); });
  EXPECT_EQ(label, Queue + QStringLiteral(" on ") + Spooler::Get().Device());
  EXPECT_EQ(chosenLabel, SecondQueue + QStringLiteral(" on ") + Spooler::Get().Device());
  EXPECT_TRUE(chooserPrinters.contains(Queue) && chooserPrinters.contains(SecondQueue))
      << chooserPrinters.join(u',').toStdString();
  EXPECT_EQ(chooserWhere, Spooler::Get().Device());
  EXPECT_EQ(KyvoData->RepSys.SystemPrinter.PrinterName, SecondQueue);
  KyvoData->RepSys.SystemPrinter.PrinterName.clear();
  const QString pdf = WaitForPdf();
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_TRUE(Text(pdf).contains(QStringLiteral("Probability: 0.6766764162"))) << Text(pdf).toStdString();
}

TEST_F(SpoolerTest, PrinterOptionsPrintPagesTwoToThreeAndPrintNowAgain) {
  if (!KyvoData) {
    KyvoDataLite = new TKyvoDataLite(qApp);
    KyvoData = new TKyvoData(qApp);
  }
  QStringList pdfs;
  WhenShown<TKyvoRPSetupForm>([](TKyvoRPSetupForm* setup) { setup->OKBB->click(); });
  WhenShown<TKyvoRPPreviewForm>([&](TKyvoRPPreviewForm* preview) {
    EXPECT_EQ(preview->FilePreview1->PageCount(), 3);
    WhenShown<TKyvoRPSetupForm>([](TKyvoRPSetupForm* options) {
      EXPECT_TRUE(options->RangeMode);
      EXPECT_EQ(options->ToED->Text(), QStringLiteral("3"));
      options->PagesRB->click();
      options->FromED->SetText(QStringLiteral("2"));
      options->OKBB->click();
    });
    preview->SBOptions->click();
    pdfs.append(WaitForPdf());
    preview->SBPrint->click();  // the same pages again
    pdfs.append(WaitForPdf());
    preview->close();
  });
  RunTablePrint(lkFactorials, TableCaption(lkFactorials, 130), TableRowList(lkFactorials, 130));
  ASSERT_EQ(pdfs.size(), 2);
  for (const QString& pdf : pdfs) {
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(Pages(pdf), 2);
    const QString text = Text(pdf);
    EXPECT_FALSE(text.contains(QStringLiteral("Page 1."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Page 2.")) && text.contains(QStringLiteral("Page 3.")));
  }
}

// What the spooler refuses, and a page choice that matches no page, end the
// command with its reason and exit code 1; nothing is printed.
TEST_F(SpoolerTest, RefusedJobsAndEmptyPageChoicesAreReported) {
  const QStringList table = {QStringLiteral("report"), QStringLiteral("table"), QStringLiteral("factorials"),
                             QStringLiteral("3")};
  const struct {
    QStringList options;
    QString message;
  } cases[] = {
      {{QStringLiteral("--printer"), RejectingQueue},
       QStringLiteral("kyvopdf: the printer 'KyvoTestRejects' refused the job: Destination \"KyvoTestRejects\" is not "
                      "accepting jobs.\n")},
      // More copies than a print server takes are refused before any job.
      {{QStringLiteral("--printer"), Queue, QStringLiteral("--copies"), QStringLiteral("10000")},
       QStringLiteral("kyvopdf: invalid value '10000' for --copies (1 to 9999)\nTry 'kyvopdf --help'.\n")},
      {{QStringLiteral("--printer"), Queue, QStringLiteral("--pages"), QStringLiteral("5")},
       QStringLiteral("kyvopdf: the page selection matches no page: '5', and the report has 1 page\n")},
      {{QStringLiteral("--printer"), Queue, QStringLiteral("--pages"), QStringLiteral("0")},
       QStringLiteral("kyvopdf: the page selection matches no page: '0', and the report has 1 page\n")},
      {{QStringLiteral("--printer"), Queue, QStringLiteral("--pages"), QStringLiteral("2-1")},
       QStringLiteral("kyvopdf: the page selection matches no page: '2-1', and the report has 1 page\n")},
  };
  for (const auto& c : cases) {
    QProcess process;
    process.start(QStringLiteral(KYVOPDF_PATH), table + c.options);
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1) << c.options.join(u' ').toStdString();
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()), c.message);
  }
  // Nothing reached the queues.
  const QString jobs = RunProgram(QStringLiteral("lpstat"), {QStringLiteral("-h"), Spooler::Get().Socket(),
                                                             QStringLiteral("-W"), QStringLiteral("all"),
                                                             QStringLiteral("-o")});
  EXPECT_FALSE(jobs.contains(RejectingQueue)) << jobs.toStdString();
  EXPECT_EQ(output_.entryList({QStringLiteral("*.pdf")}, QDir::Files), before_);
}

// More than 500 pages go to a printer only when asked for: without --pages
// or --yes the command says how many there are and prints nothing.
TEST_F(SpoolerTest, ThousandsOfSheetsOnlyWhenAskedFor) {
  QTemporaryDir folder;
  const QString text = folder.filePath(QStringLiteral("newlines.txt"));
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(58 * 700, '\n'));  // some 600 pages
  file.close();
  int code = 0;
  const QString refused = RunProgram(QStringLiteral(KYVOPDF_PATH),
                                     {QStringLiteral("report"), QStringLiteral("text"), text,
                                      QStringLiteral("--printer"), Queue}, &code);
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(refused.contains(QStringLiteral(" pages; give --pages to choose some, or --yes to print them all")))
      << refused.toStdString();
  EXPECT_EQ(output_.entryList({QStringLiteral("*.pdf")}, QDir::Files), before_);
  const QString pdf = PrintWithProgram({QStringLiteral("report"), QStringLiteral("text"), text,
                                        QStringLiteral("--printer"), Queue, QStringLiteral("--pages"),
                                        QStringLiteral("1-2")});
  EXPECT_NE(RunProgram(QStringLiteral("pdfinfo"), {pdf}).indexOf(QStringLiteral("Pages:           2")), -1);
}

// In the window the refusal comes as the error box, naming the queue.
TEST_F(SpoolerTest, ARejectingQueueGivesAnErrorBox) {
  if (!KyvoData) {
    KyvoDataLite = new TKyvoDataLite(qApp);
    KyvoData = new TKyvoData(qApp);
  }
  QStringList reported;
  SetApplicationErrorReporter([&](const QString& text) { reported.append(text); });
  WhenShown<TKyvoRPSetupForm>([](TKyvoRPSetupForm* setup) {
    setup->PrinterSetupDialog = [](const QString&) { return RejectingQueue; };
    setup->SetupBB->click();
    setup->PrinterRB->setChecked(true);
    setup->OKBB->click();
  });
  RunCommand([] { RunTablePrint(lkFactorials, TableCaption(lkFactorials, 3), TableRowList(lkFactorials, 3)); });
  SetApplicationErrorReporter(nullptr);
  KyvoData->RepSys.SystemPrinter.PrinterName.clear();
  EXPECT_EQ(reported, QStringList{QStringLiteral("the printer 'KyvoTestRejects' refused the job: Destination "
                                                 "\"KyvoTestRejects\" is not accepting jobs.")});
}

// A generic PostScript printer (its PPD read by the print support) prints.
TEST_F(SpoolerTest, PrintsOnAGenericPostScriptQueue) {
  int code = 0;
  const QString messages =
      RunProgram(QStringLiteral(KYVOPDF_PATH),
                 {QStringLiteral("report"), QStringLiteral("table"), QStringLiteral("factorials"), QStringLiteral("3"),
                  QStringLiteral("--printer"), PostScriptQueue},
                 &code);
  EXPECT_EQ(code, 0) << messages.toStdString();
  EXPECT_EQ(messages, QString());
}

}  // namespace

// The printer windows need widgets: a QApplication on the offscreen platform.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
