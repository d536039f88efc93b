#include "history/HistoryStore.h"

#include <QSet>
#include <utility>

THistoryStore::THistoryStore(QString path) : file_(std::move(path)) {}

void THistoryStore::Load() {
  if (loaded_) return;
  loaded_ = true;
  THistoryFile::Contents contents = file_.Load();
  problem_ = contents.problem;
  model_.SetEntries(std::move(contents.entries));
}

THistoryModel& THistoryStore::Model() {
  Load();
  return model_;
}

QString THistoryStore::TakeProblem() {
  Load();
  return std::exchange(problem_, QString());
}

bool THistoryStore::Record(const HistoryEntry& entry) {
  if (loaded_) model_.Add(entry);
  if (!sessionOnly_.isEmpty()) {
    // Kept in memory only: the answers so far are in the model.
    Load();
    model_.Add(entry);
    return true;
  }
  QString error;
  if (file_.Append(entry, error)) return true;
  // From now on the history lives in this session: read what the file had,
  // with this answer on top.
  sessionOnly_ = error;
  Load();
  model_.Add(entry);
  return false;
}

bool THistoryStore::Write() {
  if (!sessionOnly_.isEmpty()) return true;
  QString error;
  if (file_.Rewrite(model_.OldestFirst(), error)) return true;
  sessionOnly_ = error;
  return false;
}

bool THistoryStore::Delete(const QList<int>& rows) {
  Load();
  QSet<QString> gone;
  for (const int row : rows)
    if (row >= 0 && row < model_.rowCount()) gone.insert(model_.Entry(row).QuestionKey());
  if (!sessionOnly_.isEmpty()) {
    model_.RemoveRows(rows);
    return true;
  }
  // The file as it is now, with the rows another program appended since it
  // was read: those are kept.
  std::vector<HistoryEntry> entries = file_.Load().entries;
  std::erase_if(entries, [&gone](const HistoryEntry& e) { return gone.contains(e.QuestionKey()); });
  model_.SetEntries(std::move(entries));
  return Write();
}

bool THistoryStore::Clear() {
  loaded_ = true;
  model_.Clear();
  return Write();
}
