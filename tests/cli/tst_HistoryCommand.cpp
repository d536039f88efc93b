// "history": the real program reading the history another process wrote,
// as text and as CSV, emptying it, refusing what it does not take, moving an
// unreadable file aside; calc and batch add nothing to it.

#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QTemporaryDir>

#include "engine/Types.h"
#include "history/HistoryFile.h"
#include "tests/support/ProgramRun.h"

namespace {

// Runs the real kyvopdf program through a shell and checks its output, its exit code and the
// history file left on disk. Run points XDG_DATA_HOME at the fixture's temporary directory, so
// Path names the very file the child process reads. Tests that expect rows call Seed first, which
// writes them from the test process through THistoryFile. gtest builds a new fixture for each
// test, so no history carries over from one to the next.
class HistoryCommand : public ::testing::Test {
 protected:
  QTemporaryDir data;
  QString Path() const { return data.filePath(QStringLiteral("kyvopdf/history.jsonl")); }
  // The input becomes printf's format inside single quotes: a backslash and n turn into a newline,
  // while a % or a single quote in it would be taken as syntax. With no input there is no pipe.
  ProgramRun Run(const std::string& args, const std::string& input = {}) {
    return RunShell((input.empty() ? std::string() : "printf '" + input + "' | ") + "XDG_DATA_HOME='" +
                    data.path().toStdString() + "' " KYVOPDF_PATH " " + args);
  }
  // Appends the older entry first, so newest-first output has to reverse the file's order. The
  // second entry starts as a copy and keeps b = 6, which a range with one bound must not print. A
  // failed ASSERT here leaves only this helper, not the calling test.
  void Seed() {
    HistoryEntry binomial;
    binomial.time = QDateTime(QDate(2026, 12, 18), QTime(9, 0), Qt::UTC);
    binomial.distribution = Binomial;
    binomial.range = ALeXLeB;
    binomial.parameters = {QStringLiteral("0.5000000"), QStringLiteral("10")};
    binomial.a = QStringLiteral("3"), binomial.b = QStringLiteral("6");
    binomial.answer = QStringLiteral("0.7734375");
    HistoryEntry normal = binomial;
    normal.time = normal.time.addSecs(60);
    normal.distribution = Normal;
    normal.range = XLtA;
    normal.parameters = {QStringLiteral("10.0000000"), QStringLiteral("2.0000000")};
    normal.a = QStringLiteral("13.0000000");
    normal.answer = QStringLiteral("0.9331928");
    QString error;
    ASSERT_TRUE(THistoryFile(Path()).Append(binomial, error));
    ASSERT_TRUE(THistoryFile(Path()).Append(normal, error));
  }
};

}  // namespace

TEST_F(HistoryCommand, PrintsNewestFirstAsTextAndCsv) {
  Seed();
  const ProgramRun text = Run("history");
  EXPECT_EQ(text.code, 0) << text.err;
  EXPECT_EQ(text.err, "");
  EXPECT_NE(text.out.find("Time\tDistribution\tParameters\tRange\tAnswer\tP at Bound\n"), std::string::npos);
  // The match begins at the tab after the time, so the time's format is not tested. The tab before
  // the newline is the empty last column.
  const auto normal = text.out.find("\tNormal Distribution\t\u03bc = 10.0000000, \u03c3 = 2.0000000\tP(X < 13.0000000)\t0.9331928\t\n");
  const auto binomial = text.out.find("\tBinomial Distribution\tp = 0.5000000, n = 10\tP(3 \u2264 X \u2264 6)\t0.7734375\t\n");
  ASSERT_NE(normal, std::string::npos) << text.out;
  ASSERT_NE(binomial, std::string::npos) << text.out;
  EXPECT_LT(normal, binomial);

  const ProgramRun csv = Run("history --csv");
  EXPECT_EQ(csv.code, 0);
  EXPECT_EQ(csv.out.rfind("Time,Distribution,Parameters,Range,Answer,P at Bound\r\n", 0), 0u);
  // Only the parameters are quoted, because they contain a comma.
  EXPECT_NE(csv.out.find(",Binomial Distribution,\"p = 0.5000000, n = 10\",P(3 \u2264 X \u2264 6),0.7734375,\r\n"),
            std::string::npos)
      << csv.out;
}

TEST_F(HistoryCommand, CalcAndBatchAddNothingAndClearEmpties) {
  Seed();
  QFile file(Path());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  file.close();
  EXPECT_EQ(Run("calc --dist normal --range 'X<A' --mean 0 --sd 1 --a 1").code, 0);
  // The doubled backslash reaches printf as \n, which ends the batch line.
  EXPECT_EQ(Run("batch", "calc --dist poisson --range 0 --lambda 4 --a 2\\n").code, 0);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
  file.close();

  EXPECT_EQ(Run("history --clear").code, 0);
  const ProgramRun empty = Run("history");
  EXPECT_EQ(empty.code, 0);
  EXPECT_EQ(empty.out, "Time\tDistribution\tParameters\tRange\tAnswer\tP at Bound\n");
}

TEST_F(HistoryCommand, RefusalsAndAnUnreadableFile) {
  const struct { const char* args; const char* message; } refusals[] = {
      {"history --bogus", "kyvopdf: history takes --csv or --clear, not '--bogus'\nTry 'kyvopdf --help'.\n"},
      {"history --csv --clear", "kyvopdf: history takes --csv or --clear, not both\nTry 'kyvopdf --help'.\n"},
  };
  for (const auto& r : refusals) {
    const ProgramRun run = Run(r.args);
    EXPECT_EQ(run.code, 1) << r.args;
    EXPECT_EQ(run.err, r.message);
    EXPECT_EQ(run.out, "");
  }

  // QFile creates no folders, and this test does not call Seed.
  QDir().mkpath(data.filePath(QStringLiteral("kyvopdf")));
  QFile garbage(Path());
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  // The literal is split because E is a hex digit and would otherwise be read as part of the \x7f
  // escape.
  garbage.write("\x7f" "ELF not a history\n");
  garbage.close();
  const ProgramRun run = Run("history");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "Time\tDistribution\tParameters\tRange\tAnswer\tP at Bound\n");
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find("cannot be read"), std::string::npos) << run.err;
  EXPECT_FALSE(QFile::exists(Path()));
}
