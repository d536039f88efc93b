#pragma once

// The history printed: the page frame titled "History of Answers", and one
// boxed row per answer, its time and its sentence (AnswerSentence), the
// sentence going on over further lines where it is too long for one. The
// history window's Print prints through it.

#include <vector>

#include "history/HistoryEntry.h"

class TBaseReport;

inline const QString HistoryReportTitle = QStringLiteral("History of Answers");

void PrintHistoryReport(TBaseReport& report, const std::vector<HistoryEntry>& entries);
