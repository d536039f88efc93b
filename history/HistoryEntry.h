#pragma once

// One answered question as the history keeps it: everything the calculator
// needs to put the question back (kind, range type, fixed end, Find the Bound,
// the algorithms, every field as it was typed, the accuracy) and the answer as
// it was shown. Also the texts made from it: the history's columns, the
// answer as one sentence, and a line of the history's file.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct HistoryEntry {
  QDateTime time;  // when it was answered (UTC)
  int distribution = 0;
  int range = 0;
  int fixType = 0;
  bool findBound = false;
  bool classic = false;
  QStringList parameters;  // the parameter fields' texts, from the top
  QString a;
  QString b;
  int decimals = 7;  // the accuracy
  QString answer;    // as the Answer field showed it
  QString boundProbability;  // a discrete bound's probability, else empty

  // Whether the question asks for a bound (an inverse kind, or Find the Bound).
  bool AsksForBound() const;
  // What makes two questions the same: everything but the time, the
  // accuracy and the answer; a B or a fixed end the range does not use
  // does not count.
  QString QuestionKey() const;
};

// The history's columns.
enum HistoryColumn : int {
  HistoryTimeColumn,
  HistoryDistributionColumn,
  HistoryParametersColumn,
  HistoryRangeColumn,
  HistoryAnswerColumn,
  HistoryBoundProbabilityColumn,
  HistoryColumnCount
};
QString HistoryHeading(int column);
// The text of one column: the local time "2026-12-18 09:41:05", the
// distribution's name, "n = 20, p = 0.3", "P(2 ≤ X ≤ 5)" (a bound question:
// "P(X ≤ A) = 0.95", the bound asked for left as its letter), the answer.
QString HistoryColumnText(const HistoryEntry& entry, int column);

// The answer as one line: "P(X ≤ 7) = 0.7722718 for the binomial distribution
// with p = 0.3, n = 20"; a bound question: "A = 1.6448536 gives P(X ≤ A) =
// 0.95 for the normal distribution with μ = 0, σ = 1".
QString AnswerSentence(const HistoryEntry& entry);

// The entries (in the order given) as a table with a heading line: separated
// by tabs (a tab or line break inside a field becomes a space), or by commas
// with fields quoted where they must be (RFC 4180). Lines end in "\n", or in
// "\r\n" for CSV.
enum class HistoryTextFormat { TabSeparated, Csv };
QString HistoryTable(const std::vector<HistoryEntry>& entries, HistoryTextFormat format);

// One line of the history's file (a JSON object, no line break in it), and
// back; nothing for a line that is no entry.
QByteArray HistoryLine(const HistoryEntry& entry);
std::optional<HistoryEntry> HistoryEntryFromLine(QByteArrayView line);
