#pragma once

// The tables window: the rows of one table (binomial coefficients, factorials
// or permutations for i = 0..N) in two columns, with OK and Print.

#include <QAbstractTableModel>
#include <QDialog>
#include <QStringList>

#include "controls/KyvoColours.h"
#include "tables/TableRows.h"

class QTableView;
class TKyvoButton;

// The rows "i|value" shown as two columns, split at the delimiter when they
// are drawn: the rows reach the view in one assignment.
class TTableRowsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TTableRowsModel(QObject* owner = nullptr);

  void SetRows(QStringList rows);
  const QStringList& Rows() const { return rows_; }
  QChar Delimiter() const { return u'|'; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QStringList rows_;
};

class TStatListForm : public QDialog {
  Q_OBJECT

 public:
  explicit TStatListForm(QWidget* owner = nullptr);

  QTableView* LB = nullptr;
  TTableRowsModel* Items = nullptr;
  TKyvoButton* OKBtn = nullptr;
  TKyvoButton* PrintBtn = nullptr;

  TListKind ListKind() const { return listKind_; }
  void SetListKind(TListKind kind) { listKind_ = kind; }

  void PrintBtnClick();
  // The background of the rows (the read-only colour).
  void SetListColour(TColor colour);

 protected:
  // Minimising it minimises the whole application.
  void changeEvent(QEvent* event) override;

 private:
  TListKind listKind_ = lkCoefficients;
};

// Computes the table for 0..N behind the wait window and shows it in a modal
// tables window.
void ShowCoefficientList(int n);
void ShowFactorialList(int n);
void ShowPermutationList(int n);
