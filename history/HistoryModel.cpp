#include "history/HistoryModel.h"

#include <algorithm>

#include "history/HistoryFile.h"

void THistoryModel::SetEntries(std::vector<HistoryEntry> oldestFirst) {
  beginResetModel();
  entries_ = std::move(oldestFirst);
  endResetModel();
}

void THistoryModel::Add(const HistoryEntry& entry) {
  const QString key = entry.QuestionKey();
  for (int row = 0; row < rowCount(); ++row)
    if (Entry(row).QuestionKey() == key) {
      beginRemoveRows({}, row, row);
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(At(row)));
      endRemoveRows();
      break;
    }
  beginInsertRows({}, 0, 0);
  entries_.push_back(entry);
  endInsertRows();
  if (rowCount() > MostHistoryRows) {
    const int excess = rowCount() - MostHistoryRows;
    beginRemoveRows({}, MostHistoryRows, rowCount() - 1);
    entries_.erase(entries_.begin(), entries_.begin() + excess);
    endRemoveRows();
  }
}

const HistoryEntry& THistoryModel::Entry(int row) const { return entries_[At(row)]; }

void THistoryModel::RemoveRows(QList<int> rows) {
  // From the bottom up, so that the rows above keep their numbers.
  std::sort(rows.begin(), rows.end(), std::greater<>());
  for (const int row : rows) {
    if (row < 0 || row >= rowCount()) continue;
    beginRemoveRows({}, row, row);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(At(row)));
    endRemoveRows();
  }
}

void THistoryModel::Clear() { SetEntries({}); }

int THistoryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

int THistoryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : HistoryColumnCount; }

QVariant THistoryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole) return HistoryColumnText(Entry(index.row()), index.column());
  if (role == Qt::TextAlignmentRole && (index.column() == HistoryAnswerColumn ||
                                        index.column() == HistoryBoundProbabilityColumn))
    return int(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant THistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return HistoryHeading(section);
  return QAbstractTableModel::headerData(section, orientation, role);
}

THistoryFilter::THistoryFilter(QObject* owner) : QSortFilterProxyModel(owner) {
  setFilterKeyColumn(-1);
  setFilterCaseSensitivity(Qt::CaseInsensitive);
}

void THistoryFilter::SetFilterText(const QString& text) { setFilterFixedString(text); }
