// A print server that takes connections and never answers: every question
// to it gives up after a few seconds with the reason, the windows keep
// repainting meanwhile, and the command line ends with exit code 1.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <thread>
#include <vector>

#include "reports/KyvoDM.h"
#include "reports/KyvoRPSetup.h"
#include "reports/SystemPrinting.h"
#include "tests/support/WhenShown.h"

namespace {

// Listens on a socket, takes every connection and never says a word.
class SilentServer {
 public:
  // Binds and listens before the thread starts, so Serve has a working listener from its first
  // poll. A failing step leaves ready_ false and no thread running, which main checks before it
  // runs the tests.
  SilentServer() {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = Path().toLocal8Bit();
    // snprintf cuts a path that is too long for sun_path and still ends it with a null.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.constData());
    ready_ = listener_ >= 0 && ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
             ::listen(listener_, 16) == 0;
    if (ready_) thread_ = std::thread([this] { Serve(); });
  }
  // The order matters: Serve uses listener_ and accepted_ without a lock, so the thread has to be
  // joined before this thread walks the list and closes the descriptors.
  ~SilentServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (int fd : accepted_) ::close(fd);
    if (listener_ >= 0) ::close(listener_);
  }
  bool Ready() const { return ready_; }
  QString Path() const { return dir_.filePath(QStringLiteral("cups.sock")); }

 private:
  void Serve() {
    while (!stop_) {
      pollfd waiting{listener_, POLLIN, 0};
      // The wait ends after 50 ms at the latest, so the loop notices stop_ even when nobody
      // connects.
      if (::poll(&waiting, 1, 50) > 0) {
        const int fd = ::accept(listener_, nullptr, nullptr);
        // The connection stays open until the destructor. Closing it here would show the client an
        // end of stream, not silence.
        if (fd >= 0) accepted_.push_back(fd);
      }
    }
  }

  QTemporaryDir dir_;
  int listener_ = -1;
  bool ready_ = false;
  std::atomic<bool> stop_{false};
  std::vector<int> accepted_;
  std::thread thread_;
};

// Points at the server on main's stack, which outlives RUN_ALL_TESTS.
SilentServer* Server = nullptr;

// The reason the tests expect word for word; each caller puts its own prefix before it.
QString Silence() {
  return QStringLiteral("the print server '%1' did not answer within 5 seconds").arg(Server->Path());
}

TEST(DeadPrintServer, QuestionsGiveUpAfterAFewSecondsWhileTheWindowsRepaint) {
  int ticks = 0;
  QTimer repaint;
  QObject::connect(&repaint, &QTimer::timeout, [&] { ++ticks; });
  repaint.start(50);
  QElapsedTimer took;
  took.start();
  const QStringList names = SystemPrinting().PrinterNames();
  const qint64 elapsed = took.elapsed();
  EXPECT_EQ(names, QStringList());
  // Well above the 5 seconds the message names, to leave room for a slow machine. At one tick per
  // 50 ms, the 20 ticks asked for below need just one second of a running event loop.
  EXPECT_LT(elapsed, 15000);
  // The event loop ran while the question was out: a timer of the window's
  // thread kept firing.
  EXPECT_GE(ticks, 20) << "in " << elapsed << " ms";
  EXPECT_EQ(SystemPrinting().Unavailable(), Silence());
  QString error;
  TPrintJob job;
  job.PrinterName = QStringLiteral("Any");
  EXPECT_FALSE(SystemPrinting().Print(job, error));
  EXPECT_EQ(error, QStringLiteral("cannot print: ") + Silence());
}

TEST(DeadPrintServer, TheReportCommandEndsWithTheReason) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The child process gets the socket's path through its environment, while the server thread goes
  // on running in this process.
  environment.insert(QStringLiteral("CUPS_SERVER"), Server->Path());
  program.setProcessEnvironment(environment);
  QElapsedTimer took;
  took.start();
  program.start(QStringLiteral(KYVOPDF_PATH),
                {QStringLiteral("report"), QStringLiteral("table"), QStringLiteral("factorials"), QStringLiteral("3"),
                 QStringLiteral("--printer"), QStringLiteral("Any")});
  // The wait is twice the limit checked next, so a slow run fails with its measured time and a
  // hung one stops here.
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_LT(took.elapsed(), 30000);
  EXPECT_EQ(program.exitCode(), 1);
  EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()),
            QStringLiteral("kyvopdf: printing is not available: ") + Silence() + u'\n');
}

// The window says why and still offers the preview.
TEST(DeadPrintServer, TheReportSetupTellsWhyAndOffersThePreview) {
  if (!KyvoData) {
    KyvoDataLite = new TKyvoDataLite(qApp);
    KyvoData = new TKyvoData(qApp);
  }
  QString told, label;
  bool previewChecked = false;
  // Each handler is set up before its window can appear: the outer one before ProduceReport, the
  // inner one before accept() closes the message box. The texts are copied out because they are
  // compared after the windows are gone.
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    told = box->text();
    WhenShown<TKyvoRPSetupForm>([&](TKyvoRPSetupForm* setup) {
      label = setup->PrinterLabel->text();
      previewChecked = setup->PreviewRB->isChecked();
      setup->CancelBB->click();
    });
    box->accept();
  });
  ProduceReport(QStringLiteral("PDF Details"), [](TBaseReport&) {});
  EXPECT_EQ(told, QStringLiteral("Printing is not available: ") + Silence() +
                      QStringLiteral(". The report can still be previewed."));
  EXPECT_EQ(label, QStringLiteral("No printers installed!"));
  EXPECT_TRUE(previewChecked);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  SilentServer server;
  Server = &server;
  // Set before the application exists and before a test asks about printers, so that the questions
  // go to the silent socket and not to the machine's own print server.
  if (server.Ready()) qputenv("CUPS_SERVER", server.Path().toLocal8Bit());
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  if (!server.Ready()) {
    std::fprintf(stderr, "no socket for the silent print server could be made\n");
    return 1;
  }
  return RUN_ALL_TESTS();
}
