#pragma once

// The history as a table, newest first: one row per question (asking it
// again moves its row to the top with the new answer), at most
// MostHistoryRows rows. A filter over it (HistoryFilter) narrows the rows
// to those with a text in any column.

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <vector>

#include "history/HistoryEntry.h"

class THistoryModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  // The whole history, oldest first (as the file holds it).
  void SetEntries(std::vector<HistoryEntry> oldestFirst);
  // A new answer: the top row; the same question's older row goes.
  void Add(const HistoryEntry& entry);
  // The entry of a row (0 is the newest).
  const HistoryEntry& Entry(int row) const;
  // The entries oldest first, as the file keeps them.
  const std::vector<HistoryEntry>& OldestFirst() const { return entries_; }
  // Removes the rows given (in any order, each once).
  void RemoveRows(QList<int> rows);
  void Clear();

  // The texts of a row's columns, joined by tabs (what the filter searches);
  // made once per entry.
  const QString& RowText(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::size_t At(int row) const { return entries_.size() - 1 - static_cast<std::size_t>(row); }
  std::vector<HistoryEntry> entries_;  // oldest first
  mutable std::vector<QString> texts_;  // by entry, as entries_; empty until asked for
};

// The rows that hold a text in any column, whatever its case.
class THistoryFilter : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit THistoryFilter(QObject* owner = nullptr);
  void SetFilterText(const QString& text);

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  QString text_;
};
