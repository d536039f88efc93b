#pragma once

// The history's file: one line per answer (history/HistoryEntry.h), oldest
// first, in the user's data folder. An answer is appended in one write to a
// file opened for appending, so that two programs add their rows without
// losing any and a crash leaves at most a torn last line, which reading
// skips. A file that cannot be read is moved aside and the history starts
// empty.

#include <QString>
#include <vector>

#include "history/HistoryEntry.h"

// The rows a history keeps; the oldest go beyond them.
inline constexpr int MostHistoryRows = 10000;

class THistoryFile {
 public:
  explicit THistoryFile(QString path);

  // $XDG_DATA_HOME/kyvopdf/history.jsonl (~/.local/share/kyvopdf/...).
  static QString DefaultPath();
  const QString& Path() const { return path_; }

  struct Contents {
    std::vector<HistoryEntry> entries;  // oldest first; one per question, its latest
    // A file that could not be read and was moved aside: one line that says
    // so and where it went. Empty otherwise.
    QString problem;
  };
  // Reads the file: the latest row of each question. A file with more rows
  // than the history keeps is written again with only the newest.
  Contents Load();

  // Appends one entry; false with the system's reason when the file cannot
  // be written.
  bool Append(const HistoryEntry& entry, QString& error);
  // Replaces the file with the entries (oldest first), whole or not at all.
  bool Rewrite(const std::vector<HistoryEntry>& entries, QString& error);

 private:
  QString path_;
};
