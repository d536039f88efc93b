// The history without widgets: its entries' texts and sentence, its file
// (torn lines, unreadable files, the row limit, two writers) and its model
// and store.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <thread>

#include "engine/Kinds.h"
#include "history/HistoryEntry.h"
#include "history/HistoryFile.h"
#include "history/HistoryModel.h"
#include "history/HistoryStore.h"

namespace {

// The defaults are a true answer, P(X <= 7) = 0.7722718 for p = 0.3 and n = 20. Tests that pass
// another a often keep this answer, which nothing recomputes. The time is fixed and in UTC, so
// entries are alike unless a test changes them, and a different a is enough to make a different
// question.
HistoryEntry BinomialEntry(const QString& a = QStringLiteral("7"), const QString& answer = QStringLiteral("0.7722718")) {
  HistoryEntry e;
  e.time = QDateTime(QDate(2026, 12, 18), QTime(9, 41, 5), Qt::UTC);
  e.distribution = Binomial;
  e.range = XLeA;
  e.parameters = {QStringLiteral("0.3"), QStringLiteral("20")};
  e.a = a;
  e.answer = answer;
  return e;
}

// A missing file and an empty one both come back as no bytes, so a test that has to tell them
// apart must check that the file exists.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content, so adding to a file means passing the old bytes as well. The ASSERT
// needs a void function and on failure leaves only this helper; the calling test goes on.
void WriteAll(const QString& path, const QByteArray& data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}

}  // namespace

// --- Texts ------------------------------------------------------------------

TEST(HistoryEntry, SentencesAndColumns) {
  HistoryEntry normal;
  normal.distribution = Normal;
  normal.parameters = {QStringLiteral("0"), QStringLiteral("1")};
  HistoryEntry inverse = normal;
  inverse.distribution = InverseNormal;
  const struct {
    const char* name;
    HistoryEntry entry;
    int range, fix;
    const char *a, *b, *answer, *bound, *sentence, *rangeColumn;
  } cases[] = {
      {"binomial, one bound", BinomialEntry(), XLeA, FixA, "7", "", "0.7722718", "",
       "P(X \u2264 7) = 0.7722718 for the binomial distribution with p = 0.3, n = 20", "P(X \u2264 7)"},
      {"two bounds", normal, ALeXLeB, FixA, "-1.96", "1.96", "0.9500042", "",
       "P(-1.96 \u2264 X \u2264 1.96) = 0.9500042 for the normal distribution with \u03bc = 0, \u03c3 = 1",
       "P(-1.96 \u2264 X \u2264 1.96)"},
      {"outside two bounds", normal, XLtAOrXGeB, FixA, "-1", "1", "0.3173105", "",
       "P(X < -1 or X \u2265 1) = 0.3173105 for the normal distribution with \u03bc = 0, \u03c3 = 1",
       "P(X < -1 or X \u2265 1)"},
      {"inverse, one bound", inverse, XLeA, FixA, "0.95", "", "1.6448536", "",
       "A = 1.6448536 gives P(X \u2264 A) = 0.95 for the normal distribution with \u03bc = 0, \u03c3 = 1",
       "P(X \u2264 A) = 0.95"},
      {"inverse, A fixed", inverse, ALtXLeB, FixA, "0.4", "-1", "0.5334097", "",
       "B = 0.5334097 gives P(-1 < X \u2264 B) = 0.4 for the normal distribution with \u03bc = 0, \u03c3 = 1",
       "P(-1 < X \u2264 B) = 0.4"},
      {"inverse, B fixed", inverse, ALtXLeB, FixB, "0.4", "1", "-0.1891", "",
       "A = -0.1891 gives P(A < X \u2264 1) = 0.4 for the normal distribution with \u03bc = 0, \u03c3 = 1",
       "P(A < X \u2264 1) = 0.4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HistoryEntry e = c.entry;
    e.range = c.range, e.fixType = c.fix, e.a = c.a, e.b = c.b, e.answer = c.answer, e.boundProbability = c.bound;
    EXPECT_EQ(AnswerSentence(e), QString::fromUtf8(c.sentence));
    EXPECT_EQ(HistoryColumnText(e, HistoryRangeColumn), QString::fromUtf8(c.rangeColumn));
  }

  // A discrete bound found: the probability it reaches beside the one asked for.
  HistoryEntry found = BinomialEntry(QStringLiteral("0.75"), QStringLiteral("7"));
  found.findBound = true;
  found.boundProbability = QStringLiteral("0.7722718");
  EXPECT_EQ(AnswerSentence(found),
            QStringLiteral("A = 7 gives P(X \u2264 A) = 0.7722718 \u2265 0.75 for the binomial distribution with "
                           "p = 0.3, n = 20"));
}

// Every kind with every range type: the sentence names the distribution and
// every parameter as typed, writes the bounds in, and leaves as a letter only
// the bound a bound question finds.
TEST(HistoryEntry, SentenceOfEveryKindAndRange) {
  for (const DistributionRow& row : DistributionRows()) {
    for (int range = 0; range < RangeTypeCount; ++range) {
      for (const int fix : {FixA, FixB}) {
        HistoryEntry e;
        e.distribution = row.number;
        e.range = range;
        e.fixType = fix;
        // The parameters become 2.25, 3.25 and so on, all different, so a sentence that swapped
        // two of them or left one out would fail. None of them contains the 11 or 13 used for the
        // bounds.
        for (int i = 0; i < row.parameterCount; ++i) e.parameters.append(QStringLiteral("%1.25").arg(i + 2));
        e.a = row.IsInverse() ? QStringLiteral("0.125") : QStringLiteral("11");
        e.b = QStringLiteral("13");
        e.answer = QStringLiteral("0.5");
        const QString sentence = AnswerSentence(e);
        SCOPED_TRACE(sentence.toStdString());
        // An inverse kind is described by the distribution it inverts, so the expected name comes
        // from the base row and not from the row under test.
        const DistributionRow* base = BaseDistribution(row.number);
        EXPECT_TRUE(sentence.contains(QStringLiteral(" for the ") + QString::fromUtf8(base->graphName)));
        for (int i = 0; i < row.parameterCount; ++i)
          EXPECT_TRUE(sentence.contains(QString::fromUtf8(row.parameters[i].symbol) +
                                        QStringLiteral(" = %1.25").arg(i + 2)));
        // Cuts the sentence before the distribution's name, so that letters and digits in the name
        // or the parameters cannot satisfy or upset the checks on the formula.
        const QString formula = sentence.section(QStringLiteral(" for the "), 0, 0);
        if (!row.IsInverse()) {
          EXPECT_TRUE(formula.startsWith(QStringLiteral("P(")));
          EXPECT_TRUE(formula.endsWith(QStringLiteral(") = 0.5")));
          EXPECT_TRUE(formula.contains(QStringLiteral("11")));
          EXPECT_EQ(formula.contains(QStringLiteral("13")), UsesBoundB(range));
          EXPECT_FALSE(formula.contains(u'A') || formula.contains(u'B'));
        } else {
          // B is the unknown only when the range has a second bound and A is the fixed one; a
          // range with one bound asks for A whatever the fix says. The letter must appear twice,
          // before the equals sign and inside P(...).
          const QString letter = UsesBoundB(range) && fix == FixA ? QStringLiteral("B") : QStringLiteral("A");
          EXPECT_TRUE(formula.startsWith(letter + QStringLiteral(" = 0.5 gives P(")));
          EXPECT_TRUE(formula.endsWith(QStringLiteral(" = 0.125")));
          EXPECT_EQ(formula.count(letter), 2);
          EXPECT_EQ(formula.contains(QStringLiteral("13")), UsesBoundB(range));
        }
      }
    }
  }
}

TEST(HistoryEntry, TablesForTheClipboardAndCsv) {
  HistoryEntry e = BinomialEntry();
  // One value with a comma, quotes and a tab tries both formats. Tab-separated text has no quoting
  // here, so the tab becomes a space to keep the columns in place; CSV keeps the tab, puts the
  // field in quotes and doubles the quotes inside it.
  e.parameters[0] = QStringLiteral("a,\"b\"\tc");  // no such number; a field that must be quoted
  const QString tsv = HistoryTable({e}, HistoryTextFormat::TabSeparated);
  const QStringList lines = tsv.split(u'\n');
  // Heading, one entry and the empty piece after the last newline. The entry has no probability at
  // its bound, so its line ends with a separator and an empty field.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("Time\tDistribution\tParameters\tRange\tAnswer\tP at Bound"));
  EXPECT_EQ(lines[1].count(u'\t'), HistoryColumnCount - 1);
  EXPECT_TRUE(lines[1].contains(QStringLiteral("\tBinomial Distribution\tp = a,\"b\" c, n = 20\tP(X \u2264 7)\t0.7722718\t")));
  const QString csv = HistoryTable({e}, HistoryTextFormat::Csv);
  EXPECT_TRUE(csv.startsWith(QStringLiteral("Time,Distribution,Parameters,Range,Answer,P at Bound\r\n")));
  EXPECT_TRUE(csv.contains(QStringLiteral(",Binomial Distribution,\"p = a,\"\"b\"\"\tc, n = 20\",P(X \u2264 7),0.7722718,\r\n")));
}

TEST(HistoryEntry, LineRoundTripAndRefusals) {
  HistoryEntry e = BinomialEntry();
  e.findBound = true;
  e.classic = true;
  e.fixType = FixB;
  // A line break inside a field must be escaped when written, since the file holds one entry to a
  // line and a raw break would split this entry in two.
  e.b = QStringLiteral("line\nbreak \u00e9");
  e.decimals = 3;
  e.boundProbability = QStringLiteral("0.772");
  const QByteArray line = HistoryLine(e);
  EXPECT_FALSE(line.contains('\n'));
  const auto back = HistoryEntryFromLine(line);
  ASSERT_TRUE(back);
  // Writing the entry read back and comparing the bytes covers every field that is written,
  // without comparing them one by one.
  EXPECT_EQ(HistoryLine(*back), line);
  EXPECT_EQ(back->time, e.time);
  for (const char* bad : {"", "{}", "[1]", "not json", R"({"time":"x","kind":2})",
                          // a kind and a range there are not
                          R"({"time":"2026-12-18T09:41:05.000Z","kind":999,"range":2,"fix":0,"parameters":[],"a":"","b":"","decimals":7,"answer":"","boundProbability":""})",
                          R"({"time":"2026-12-18T09:41:05.000Z","kind":0,"range":13,"fix":0,"parameters":[],"a":"","b":"","decimals":7,"answer":"","boundProbability":""})"})
    EXPECT_FALSE(HistoryEntryFromLine(QByteArray(bad))) << bad;
}

// --- The file ---------------------------------------------------------------

class HistoryFileTest : public ::testing::Test {
 protected:
  QTemporaryDir folder;
  // The "data" folder does not exist at first, so a test that starts with Append also shows that
  // Append makes the folder. Tests that write the file directly have to make it themselves,
  // because QFile does not.
  QString Path() const { return folder.filePath(QStringLiteral("data/history.jsonl")); }
};

TEST_F(HistoryFileTest, AppendsAndReadsBackTheLatestOfEachQuestion) {
  THistoryFile file(Path());
  EXPECT_TRUE(file.Load().entries.empty());  // no file yet
  QString error;
  ASSERT_TRUE(file.Append(BinomialEntry(QStringLiteral("7")), error)) << error.toStdString();
  ASSERT_TRUE(file.Append(BinomialEntry(QStringLiteral("8"), QStringLiteral("0.886")), error));
  // Another time and another answer to the same question: neither belongs to what makes a question
  // the same. The later line wins and takes its place at the end, so the entries read 8, then 7
  // with the new answer.
  HistoryEntry again = BinomialEntry(QStringLiteral("7"), QStringLiteral("0.7723"));
  again.time = again.time.addSecs(60);
  ASSERT_TRUE(file.Append(again, error));
  const auto contents = file.Load();
  EXPECT_TRUE(contents.problem.isEmpty());
  ASSERT_EQ(contents.entries.size(), 2u);
  EXPECT_EQ(contents.entries[0].a, QStringLiteral("8"));
  EXPECT_EQ(contents.entries[1].answer, QStringLiteral("0.7723"));
}

TEST_F(HistoryFileTest, TornLineSkippedAndNextAnswerOnALineOfItsOwn) {
  THistoryFile file(Path());
  QString error;
  ASSERT_TRUE(file.Append(BinomialEntry(QStringLiteral("1")), error));
  QByteArray data = ReadAll(Path());
  // The first 40 bytes of a line, without its end and its newline, so the file no longer ends at a
  // line break.
  const QByteArray torn = HistoryLine(BinomialEntry(QStringLiteral("2"))).left(40);
  WriteAll(Path(), data + torn);  // a crash in the middle of a write
  EXPECT_EQ(file.Load().entries.size(), 1u);
  // Append has to start a new line after the torn one. Written straight behind it, the entry for 3
  // would become part of a broken line and be lost with it. The torn line then stands in the
  // middle of the file and must still be skipped without a problem being reported.
  ASSERT_TRUE(file.Append(BinomialEntry(QStringLiteral("3")), error));
  const auto contents = file.Load();
  EXPECT_TRUE(contents.problem.isEmpty()) << contents.problem.toStdString();
  ASSERT_EQ(contents.entries.size(), 2u);
  EXPECT_EQ(contents.entries[1].a, QStringLiteral("3"));
}

TEST_F(HistoryFileTest, UnreadableFileMovedAsideAndHistoryStartsEmpty) {
  QDir().mkpath(QFileInfo(Path()).absolutePath());
  // A valid entry follows the garbage, yet Load must not pick it out: the file as a whole is not
  // taken for a history. Comparing the bytes later shows that this entry survives in the file
  // moved aside.
  const QByteArray garbage = "\x89PNG\r\n\x1a\nnot a history at all\n" + HistoryLine(BinomialEntry()) + '\n';
  WriteAll(Path(), garbage);
  THistoryFile file(Path());
  const auto contents = file.Load();
  EXPECT_TRUE(contents.entries.empty());
  EXPECT_TRUE(contents.problem.contains(Path())) << contents.problem.toStdString();
  EXPECT_FALSE(contents.problem.contains(u'\n'));
  EXPECT_FALSE(QFile::exists(Path()));
  // The name ends in a part that varies, so the file is found by a pattern. Exactly one match
  // means that the file was moved once, and the check before it that the old name is free for a
  // new history.
  const QStringList aside =
      QDir(QFileInfo(Path()).absolutePath()).entryList({QStringLiteral("history.jsonl.unreadable-*")});
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(ReadAll(QFileInfo(Path()).absolutePath() + u'/' + aside[0]), garbage);  // nothing lost
  QString error;
  ASSERT_TRUE(file.Append(BinomialEntry(), error));
  EXPECT_EQ(file.Load().entries.size(), 1u);
}

TEST_F(HistoryFileTest, OldestRowsGoBeyondTheLimit) {
  THistoryFile file(Path());
  std::vector<HistoryEntry> many;
  // Five entries too many, numbered from 0 and each a second later than the last. Those numbered 0
  // to 4 must go, so the first one kept is 5 and the last is the limit plus 4.
  for (int i = 0; i < MostHistoryRows + 5; ++i) {
    HistoryEntry e = BinomialEntry(QString::number(i));
    e.time = e.time.addSecs(i);
    many.push_back(e);
  }
  QString error;
  ASSERT_TRUE(file.Rewrite(many, error));
  const auto contents = file.Load();
  ASSERT_EQ(contents.entries.size(), static_cast<std::size_t>(MostHistoryRows));
  EXPECT_EQ(contents.entries.front().a, QStringLiteral("5"));
  EXPECT_EQ(contents.entries.back().a, QString::number(MostHistoryRows + 4));
  EXPECT_EQ(ReadAll(Path()).count('\n'), MostHistoryRows);  // the file trimmed too
}

TEST_F(HistoryFileTest, TwoWritersLoseNoRow) {
  constexpr int PerWriter = 400;
  // Each thread has a THistoryFile of its own, as two programs would, so nothing but the file is
  // shared. The numbers run from 0 to 399 and from 400 to 799; if they overlapped, equal questions
  // would merge and the count would fall. Results of Append are not checked in the threads, as a
  // failed one shows in the final count, which also needs a row limit of at least 800.
  const auto writer = [this](int first) {
    THistoryFile file(Path());
    QString error;
    for (int i = first; i < first + PerWriter; ++i) file.Append(BinomialEntry(QString::number(i)), error);
  };
  QDir().mkpath(QFileInfo(Path()).absolutePath());
  std::thread one(writer, 0), two(writer, PerWriter);
  one.join();
  two.join();
  const auto contents = THistoryFile(Path()).Load();
  EXPECT_TRUE(contents.problem.isEmpty());
  EXPECT_EQ(contents.entries.size(), static_cast<std::size_t>(2 * PerWriter));
}

// --- Model and store ----------------------------------------------------------

TEST(HistoryModel, NewestFirstSameQuestionOnceFilterAndDelete) {
  THistoryModel model;
  model.Add(BinomialEntry(QStringLiteral("1")));
  model.Add(BinomialEntry(QStringLiteral("2")));
  HistoryEntry normal;
  normal.distribution = Normal;
  normal.parameters = {QStringLiteral("100"), QStringLiteral("15")};
  normal.a = QStringLiteral("130");
  normal.answer = QStringLiteral("0.9772499");
  model.Add(normal);
  // Before this the rows are normal, 2, 1. Asking 1 again removes its old row and puts the new
  // answer on top, giving 1, normal, 2, still three rows.
  model.Add(BinomialEntry(QStringLiteral("1"), QStringLiteral("0.0076")));  // asked again: moves up
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.Entry(0).a, QStringLiteral("1"));
  EXPECT_EQ(model.Entry(0).answer, QStringLiteral("0.0076"));
  EXPECT_EQ(model.Entry(1).distribution, Normal);
  EXPECT_EQ(model.index(1, HistoryParametersColumn).data().toString(), QStringLiteral("\u03bc = 100, \u03c3 = 15"));

  THistoryFilter filter;
  filter.setSourceModel(&model);
  filter.SetFilterText(QStringLiteral("BINOMIAL"));
  EXPECT_EQ(filter.rowCount(), 2);
  filter.SetFilterText(QStringLiteral("0.97724"));  // the answer's column
  ASSERT_EQ(filter.rowCount(), 1);
  EXPECT_EQ(filter.mapToSource(filter.index(0, 0)).row(), 1);
  filter.SetFilterText(QString());
  EXPECT_EQ(filter.rowCount(), 3);

  // The numbers are rows as they stand before anything is removed, in no particular order. Rows 2
  // and 0 are the two binomial entries; removing row 0 first and then counting again would miss
  // the other one.
  model.RemoveRows({2, 0});
  ASSERT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.Entry(0).distribution, Normal);
  model.Clear();
  EXPECT_EQ(model.rowCount(), 0);
}

TEST(HistoryStore, KeptAcrossStoresDeleteKeepsOthersRowsAndClear) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("history.jsonl"));
  // Both stores are opened before any row exists, so each has an empty model and learns of the
  // other's rows only by reading the file again.
  THistoryStore first(path), other(path);
  EXPECT_TRUE(first.Record(BinomialEntry(QStringLiteral("1"))));
  EXPECT_TRUE(first.Record(BinomialEntry(QStringLiteral("2"))));
  EXPECT_EQ(first.Model().rowCount(), 2);
  EXPECT_TRUE(other.Record(BinomialEntry(QStringLiteral("3"))));  // another program, after this one read the file
  // The first store has not seen row 3 yet. Deleting must take the row out of what the file holds
  // now; writing back the store's own rows would wipe out the other program's answer. Afterwards
  // its model shows 3 as well.
  ASSERT_TRUE(first.Delete({1}));                           // the row of "1"
  ASSERT_EQ(first.Model().rowCount(), 2);
  EXPECT_EQ(first.Model().Entry(0).a, QStringLiteral("3"));
  EXPECT_EQ(first.Model().Entry(1).a, QStringLiteral("2"));
  EXPECT_EQ(THistoryStore(path).Model().rowCount(), 2);
  ASSERT_TRUE(first.Clear());
  EXPECT_EQ(THistoryStore(path).Model().rowCount(), 0);
}

TEST(HistoryStore, UnwritableFolderKeepsASessionHistory) {
  QTemporaryDir folder;
  // A folder that cannot be made, also for root: a file stands in its place.
  WriteAll(folder.filePath(QStringLiteral("kyvopdf")), "a file");
  THistoryStore store(folder.filePath(QStringLiteral("kyvopdf/history.jsonl")));
  // False here means that there is something new to tell the user, not that the entry is lost:
  // both rows are in the model afterwards. Later calls return true although nothing reaches the
  // disk, so a caller that needs to know has to ask SessionOnlyReason.
  EXPECT_FALSE(store.Record(BinomialEntry(QStringLiteral("1"))));
  EXPECT_FALSE(store.SessionOnlyReason().isEmpty());
  EXPECT_TRUE(store.Record(BinomialEntry(QStringLiteral("2"))));  // said once
  EXPECT_EQ(store.Model().rowCount(), 2);
  EXPECT_TRUE(store.Delete({0}));
  EXPECT_EQ(store.Model().rowCount(), 1);
}
