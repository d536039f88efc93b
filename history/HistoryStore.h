#pragma once

// The history kept in step with its file: an answer is appended to the file
// at once and goes into the model once the model has been read; the file is
// read only when the history is first looked at, so the calculator starts
// without touching it. A file that cannot be written leaves a history for
// this session only (SessionOnlyReason says why).

#include <QString>

#include "history/HistoryFile.h"
#include "history/HistoryModel.h"

class THistoryStore {
 public:
  explicit THistoryStore(QString path = THistoryFile::DefaultPath());

  // Adds an answer; false the first time the file cannot be written.
  bool Record(const HistoryEntry& entry);
  // The model, read from the file on first use.
  THistoryModel& Model();
  // The line a file that could not be read left (for standard error), once.
  QString TakeProblem();
  // Deletes rows of the model (newest first), in the file too.
  bool Delete(const QList<int>& rows);
  // Empties the history and its file.
  bool Clear();
  // Empty while the file takes the history; else why it does not.
  const QString& SessionOnlyReason() const { return sessionOnly_; }
  const QString& Path() const { return file_.Path(); }

 private:
  void Load();
  bool Write();

  THistoryFile file_;
  THistoryModel model_;
  bool loaded_ = false;
  QString problem_;
  QString sessionOnly_;
};
