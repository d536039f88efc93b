// The run of a report: the hooks in their order, cancelling, aborting, errors.

#include <gtest/gtest.h>

#include <QStringList>
#include <stdexcept>

#include "reports/FilePrinter.h"
#include "reports/ReportSystem.h"

namespace {

// A report system whose hooks write down every call.
struct RecordingRun {
  // The hooks set below hold the address of this object, so a RecordingRun has to stay where it
  // was built. A copy's hooks would still write into the first one.
  TReportSystem system;
  QStringList calls;
  QStringList status;
  // -1 stays when the preview is never shown, which tells that apart from a preview of an empty
  // report.
  int pagesSeenByPreview = -1;
  bool cancelSetup = false;
  int abortAtPage = 0;

  explicit RecordingRun(int pages) {
    // Makes one hook for each window. The mode is used as an index into the names, so the values
    // of TOverrideMode must run from 0 to 3 in the order create, show, wait, free.
    const auto record = [this](const char* name) {
      return [this, name](TReportSystem& s, TOverrideMode mode, QObject*&) {
        static const char* const modes[] = {"create", "show", "wait", "free"};
        calls.append(QStringLiteral("%1 %2").arg(QString::fromLatin1(name), QString::fromLatin1(modes[mode])));
        // Plays the user's Cancel: the flag is set while the window is shown, and the run must
        // notice it afterwards.
        if (QLatin1String(name) == QLatin1String("setup") && mode == ovmShow && cancelSetup) s.RunAborted = true;
        if (QLatin1String(name) == QLatin1String("status") && mode == ovmShow)
          s.CurrentReport->StatusLabel = [this, &s](const QString& text) {
            status.append(text);
            // The text is kept before the abort, so the page that triggers it is still listed.
            // With abortAtPage 2 the ending also matches pages 12 and 22, so AbortReport is called
            // again on a report already aborted.
            if (abortAtPage > 0 && text.endsWith(QString::number(abortAtPage))) s.CurrentReport->AbortReport();
          };
        if (QLatin1String(name) == QLatin1String("preview") && mode == ovmShow)
          pagesSeenByPreview = s.Stream.PageCount();
      };
    };
    system.OverrideSetup = record("setup");
    system.OverrideStatus = record("status");
    system.OverridePreview = record("preview");
    system.PageGeometry = [] { return TPageGeometry{{8.27, 11.69}, 0, 0, 0, 0}; };
    system.OnPrint = [this, pages](TBaseReport& report) {
      calls.append(QStringLiteral("print"));
      for (int p = 1; p <= pages; ++p) {
        // The first page needs no call: three pages take two calls of StartNewPage.
        if (p > 1) report.StartNewPage();
        report.PrintLn(QStringLiteral("page %1").arg(p));
      }
    };
  }
};

TEST(ReportSystem, PreviewRunCallsTheHooksInOrder) {
  RecordingRun run(3);
  run.system.SystemPrinter.Copies = 2;
  run.system.RunReport();
  // The status window has no wait step, because the report itself is generated between its show
  // and its free. The list comparison checks the order as well as the names.
  EXPECT_EQ(run.calls, QStringList({"setup create", "setup show", "setup wait", "setup free", "status create",
                                    "status show", "print", "status free", "preview create", "preview show",
                                    "preview wait", "preview free"}));
  EXPECT_EQ(run.status, QStringList({"Generating page 1", "Generating page 2", "Generating page 3"}));
  EXPECT_EQ(run.pagesSeenByPreview, 3);
  EXPECT_FALSE(run.system.RunAborted);
  EXPECT_EQ(run.system.Stream.PageSize, QSizeF(8.27, 11.69));
  EXPECT_EQ(run.system.Stream.Copies, 2);
  EXPECT_EQ(run.system.CurrentReport, nullptr);
}

TEST(ReportSystem, CancelledSetupProducesNothing) {
  RecordingRun run(3);
  run.cancelSetup = true;
  run.system.RunReport();
  // Wait and free still follow the cancel, so the setup window is cleaned up before the run ends.
  EXPECT_EQ(run.calls, QStringList({"setup create", "setup show", "setup wait", "setup free"}));
  EXPECT_TRUE(run.system.RunAborted);
  EXPECT_EQ(run.system.Stream.PageCount(), 0);
}

TEST(ReportSystem, AbortedGenerationIsNeitherPreviewedNorPrinted) {
  for (const TReportDest dest : {rdPreview, rdPrinter}) {
    RecordingRun run(30);
    run.abortAtPage = 2;
    run.system.DefaultDest = dest;
    run.system.SystemPrinter.PrinterName = QStringLiteral("No Such Printer Anywhere");
    run.system.RunReport();  // would raise for the missing printer had it got that far
    EXPECT_TRUE(run.system.RunAborted);
    EXPECT_EQ(run.calls.back(), QStringLiteral("status free"));
    EXPECT_FALSE(run.calls.contains(QStringLiteral("preview create")));
    // The handler runs to its end; the page counter goes on, nothing is kept.
    EXPECT_EQ(run.status.size(), 30);
    // Page 2 already exists when its status text triggers the abort, so it counts; the 28 pages
    // after it are not added.
    EXPECT_EQ(run.system.Stream.PageCount(), 2);
  }
}

TEST(ReportSystem, ErrorsPassOutAfterTheStatusWindowIsGone) {
  RecordingRun run(1);
  // Replaces the handler that the constructor set, so no "print" entry is written. The error rises
  // after the status window was shown and must not skip its free.
  run.system.OnPrint = [](TBaseReport&) { throw std::runtime_error("Floating point overflow"); };
  EXPECT_THROW(run.system.RunReport(), std::runtime_error);
  EXPECT_EQ(run.calls.back(), QStringLiteral("status free"));
  EXPECT_EQ(run.system.CurrentReport, nullptr);

  // Here the pages are generated without trouble and the error comes from printing them, after the
  // status window has been freed.
  RecordingRun printing(2);
  printing.system.DefaultDest = rdPrinter;
  printing.system.SystemPrinter.PrinterName = QStringLiteral("No Such Printer Anywhere");
  try {
    printing.system.RunReport();
    ADD_FAILURE() << "printing on a missing printer succeeded";
  } catch (const EPrinterError& error) {
    EXPECT_STREQ(error.what(), "the printer 'No Such Printer Anywhere' is not installed");
  }
  EXPECT_EQ(printing.calls.back(), QStringLiteral("status free"));
}

TEST(ReportSystem, WithoutSetupOrStatusOnlyTheHandlerRuns) {
  RecordingRun run(1);
  // Clears a single bit in each set and leaves the other options as they were.
  run.system.SystemSetups &= ~ssAllowSetup;
  run.system.SystemOptions &= ~soShowStatus;
  run.system.RunReport();
  EXPECT_EQ(run.calls, QStringList({"print", "preview create", "preview show", "preview wait", "preview free"}));
}

// More than 500 pages for a printer are asked about; a no ends the run
// before any printer is spoken to (here one that does not exist, which would
// fail the run).
TEST(ReportSystem, ManyPagesAreAskedAboutFirst) {
  // The limit itself and one page more: only the second count brings the question.
  for (const int pages : {ManyPagesToPrint, ManyPagesToPrint + 1}) {
    RecordingRun printing(pages);
    printing.system.DefaultDest = rdPrinter;
    printing.system.SystemPrinter.PrinterName = QStringLiteral("No Such Printer Anywhere");
    int asked = 0;
    printing.system.ConfirmManyPages = [&asked](int count) {
      asked = count;
      return false;
    };
    if (pages > ManyPagesToPrint) {
      EXPECT_NO_THROW(printing.system.RunReport());
      EXPECT_EQ(asked, pages);
      EXPECT_TRUE(printing.system.RunAborted);
    } else {
      EXPECT_THROW(printing.system.RunReport(), EPrinterError);  // not asked: on to the printer
      EXPECT_EQ(asked, 0);
    }
  }
}

}  // namespace
