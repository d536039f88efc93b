#pragma once

// Reading a page stream back in tests: the text runs of a page with their
// fonts, grouped into printed lines by baseline.

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "reports/PageStream.h"

struct TextRun {
  QString text;
  double x, baseline;
  TReportFont font;
};

inline std::vector<TextRun> TextRuns(const TPageStream& stream, int page) {
  std::vector<TextRun> runs;
  for (const TPageItem& item : stream.Pages.at(page - 1).items)
    if (item.kind == TPageItem::Text) runs.push_back({item.text, item.at.x(), item.at.y(), stream.Fonts.at(item.font)});
  return runs;
}

inline const TextRun* FindRun(const std::vector<TextRun>& runs, const QString& text) {
  for (const TextRun& run : runs)
    if (run.text == text) return &run;
  return nullptr;
}

// The runs of a page joined into lines, top to bottom, runs on a line joined
// left to right with a single blank between cells.
inline QStringList PageLines(const TPageStream& stream, int page) {
  std::map<long, std::vector<TextRun>> byLine;
  for (const TextRun& run : TextRuns(stream, page)) byLine[std::lround(run.baseline * 1000)].push_back(run);
  QStringList lines;
  for (auto& [key, runs] : byLine) {
    std::sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) { return a.x < b.x; });
    QStringList texts;
    for (const TextRun& run : runs) texts.append(run.text);
    lines.append(texts.join(u' '));
  }
  return lines;
}

inline int CountItems(const TPageStream& stream, int page, TPageItem::Kind kind) {
  int n = 0;
  for (const TPageItem& item : stream.Pages.at(page - 1).items) n += item.kind == kind;
  return n;
}
