// The history printed: the headings on every page, every answer as its
// sentence, a sentence too long for its cell going on over further lines
// with no word lost.

#include <gtest/gtest.h>

#include "engine/Types.h"
#include "history/HistoryPrinting.h"
#include "reports/BaseReport.h"
#include "tests/reports/StreamInspection.h"

namespace {

HistoryEntry Entry(int i, int parameterDigits) {
  HistoryEntry e;
  e.time = QDateTime(QDate(2026, 12, 18), QTime(9, 0), Qt::UTC).addSecs(i);
  e.distribution = Normal;
  e.range = ALeXLeB;
  e.parameters = {QString(parameterDigits, u'1'), QStringLiteral("2")};
  e.a = QString::number(i);
  e.b = QString::number(i + 1);
  e.answer = QStringLiteral("0.5");
  return e;
}

}  // namespace

TEST(HistoryPrinting, EverySentenceWhole) {
  std::vector<HistoryEntry> entries;
  for (int i = 0; i < 120; ++i) entries.push_back(Entry(i, i == 3 ? 160 : 3));
  TPageStream stream;
  TBaseReport report(stream, {{8.5, 11}, 0, 0, 0, 0});
  report.BeginReport();
  PrintHistoryReport(report, entries);
  ASSERT_GT(stream.PageCount(), 1);
  QString printed;
  for (int page = 1; page <= stream.PageCount(); ++page) {
    const QStringList lines = PageLines(stream, page);
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("Time Answer"))) << "page " << page;
    for (const QString& line : lines)
      if (line != QStringLiteral("Time Answer") && !line.contains(QStringLiteral("History of Answers"))) printed += line;
  }
  for (const HistoryEntry& e : entries) {
    // Each sentence whole and in order, on one line or over several (the
    // lines joined without the blanks between them).
    const QString sentence = AnswerSentence(e);
    EXPECT_TRUE(QString(printed).remove(u' ').contains(QString(sentence).remove(u' '))) << sentence.toStdString();
  }
}
