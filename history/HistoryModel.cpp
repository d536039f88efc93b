/*
 * Serves the history as a table whose row 0 is the last element of a vector kept oldest first; At
 * converts between the two. A second vector in the same order holds the row texts, so a change to
 * one must be made to the other between the same begin and end calls. The texts are built on first
 * request and then serve both the cells and the filter.
 */
#include "history/HistoryModel.h"

#include <algorithm>

#include "history/HistoryFile.h"

void THistoryModel::SetEntries(std::vector<HistoryEntry> oldestFirst) {
  beginResetModel();
  entries_ = std::move(oldestFirst);
  texts_.assign(entries_.size(), QString());
  endResetModel();
}

void THistoryModel::Add(const HistoryEntry& entry) {
  const QString key = entry.QuestionKey();
  for (int row = 0; row < rowCount(); ++row)
    if (Entry(row).QuestionKey() == key) {
      beginRemoveRows({}, row, row);
      // At counts from entries_.size(), so the text must go before the entry. With 5 entries row 1
      // is element 3; once the entry is erased, At(1) would give 2.
      texts_.erase(texts_.begin() + static_cast<std::ptrdiff_t>(At(row)));
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(At(row)));
      endRemoveRows();
      break;
    }
  // The view sees a new row 0, while both vectors grow at their end.
  beginInsertRows({}, 0, 0);
  entries_.push_back(entry);
  texts_.emplace_back();
  endInsertRows();
  if (rowCount() > MostHistoryRows) {
    const int excess = rowCount() - MostHistoryRows;
    // The bottom rows of the view are the front of the vectors: with 10001 entries, row 10000 goes
    // and element 0 is erased.
    beginRemoveRows({}, MostHistoryRows, rowCount() - 1);
    entries_.erase(entries_.begin(), entries_.begin() + excess);
    texts_.erase(texts_.begin(), texts_.begin() + excess);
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
    texts_.erase(texts_.begin() + static_cast<std::ptrdiff_t>(At(row)));
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(At(row)));
    endRemoveRows();
  }
}

// The reference points into texts_, so it holds only until the entries next change.
const QString& THistoryModel::RowText(int row) const {
  QString& text = texts_[At(row)];
  // An empty text can stand for "not made yet", since a finished one has at least the tabs between
  // its columns.
  if (text.isEmpty()) {
    QStringList columns;
    for (int c = 0; c < HistoryColumnCount; ++c) columns.append(HistoryColumnText(Entry(row), c));
    text = columns.join(u'\t');
  }
  return text;
}

void THistoryModel::Clear() { SetEntries({}); }

int THistoryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

int THistoryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : HistoryColumnCount; }

QVariant THistoryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  // Cuts the cell back out of the joined text, which counts on column texts without tabs of their
  // own.
  if (role == Qt::DisplayRole) return RowText(index.row()).section(u'\t', index.column(), index.column());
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

void THistoryFilter::SetFilterText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  invalidateRowsFilter();
}

bool THistoryFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  if (text_.isEmpty()) return true;
  // The cast is unchecked: the source model must be a THistoryModel.
  const auto* model = static_cast<const THistoryModel*>(sourceModel());
  // The tabs between columns keep a search text without a tab from matching across two
  // neighbouring cells.
  return model->RowText(sourceRow).contains(text_, Qt::CaseInsensitive);
}
