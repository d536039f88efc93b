#pragma once

// The window of a distribution's table and of the statistical tables: a
// choice of table, its rows (From, To, Step) and decimals, the rows computed
// as they come into view, the rows inside the calculator's range
// highlighted with their sum beside the calculator's answer, and Copy, Save
// as CSV and Print.

#include <QAbstractTableModel>
#include <QDialog>
#include <memory>
#include <optional>

#include "engine/QuestionTypes.h"
#include "tables/DistributionTable.h"
#include "tables/NumberTable.h"
#include "tables/StatisticalTables.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;
class TKyvoEdit3;

// A table of numbers as a view shows it: the cells in the regional decimal
// separator, the numbers on the right, the highlighted rows in their own
// colour. Nothing is computed until the view asks for it.
class TNumberTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TNumberTableModel(QObject* owner = nullptr);

  void SetTable(std::shared_ptr<NumberTable> table);
  const std::shared_ptr<NumberTable>& Table() const { return table_; }
  // The cells again (after the decimals changed).
  void Refresh();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The background of the highlighted rows.
  static QColor HighlightColour();

 private:
  std::shared_ptr<NumberTable> table_;
};

// What the calculator holds when the window opens: its question, its answer
// and its accuracy.
struct CalculatorQuestion {
  Question question;
  Evaluation answer;
  int decimals = 7;
};

class TDistTableForm : public QDialog {
  Q_OBJECT

 public:
  // The window over the calculator's question (its distribution's table
  // first in the choice), or over the statistical tables only.
  explicit TDistTableForm(std::optional<CalculatorQuestion> calculator, QWidget* owner = nullptr);

  QComboBox* TableKind = nullptr;
  QLabel* AlphaLabel = nullptr;
  QComboBox* AlphaBox = nullptr;
  QLabel* FromLabel = nullptr;
  TKyvoEdit3* FromEdit = nullptr;
  QLabel* ToLabel = nullptr;
  TKyvoEdit3* ToEdit = nullptr;
  QLabel* StepLabel = nullptr;
  TKyvoEdit3* StepEdit = nullptr;
  QSpinBox* DecimalsSpin = nullptr;
  QPushButton* ShowBtn = nullptr;
  QLabel* TitleLabel = nullptr;
  QLabel* ExplanationLabel = nullptr;
  QTableView* Grid = nullptr;
  TNumberTableModel* Rows = nullptr;
  QLabel* SumLabel = nullptr;
  QLabel* AnswerLabel = nullptr;
  QPushButton* CopyBtn = nullptr;
  QPushButton* SaveBtn = nullptr;
  QPushButton* PrintBtn = nullptr;
  QPushButton* HelpBtn = nullptr;
  QPushButton* CloseBtn = nullptr;

  // Chooses a statistical table (the distribution's is the first entry when
  // there is one).
  void ChooseStatisticalTable(StatisticalTableKind kind);
  // The table as it is shown.
  const NumberTable* Shown() const { return Rows->Table().get(); }

  // Shows the table chosen with the rows and decimals of the fields; a
  // refusal is said in an error box and the table shown stays. False when
  // refused.
  bool ShowBtnClick();
  void TableKindChange();
  // The selected rows (all when none is selected) with their headings,
  // tab-separated, onto the clipboard.
  void CopyBtnClick();
  void SaveBtnClick();
  // The CSV text of the table into a file; false (with an error box) when it
  // cannot be written.
  bool SaveCsvFile(const QString& path);
  void PrintBtnClick();
  void HelpBtnClick();
  // The help context of the table chosen.
  int TableHelpContext() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  bool DistributionChosen() const;
  std::optional<StatisticalTableKind> StatisticalChosen() const;
  void ShowTable(std::shared_ptr<NumberTable> table);
  void ShowRowsOf(const DistributionTable& table);
  void ShowSum();
  void FitColumns();

  std::optional<CalculatorQuestion> calculator_;
  QWidget* rowFields_ = nullptr;
  // The range highlighted: the calculator's, with a bound it found put in.
  int range_ = -1;
  long double a_ = 0, b_ = 0;
  QString saveFolder_;
};

// The window over the calculator's question, opened on its distribution's
// table: modal, freed when closed. A question whose parameters or rows are
// refused is said in an error box, and no window opens.
void ShowDistributionTable(const CalculatorQuestion& calculator);
// The window opened on the z table.
void ShowStatisticalTables();

// Help context numbers of the window's topics.
inline constexpr int DistributionTableHelpContext = 5500;
inline constexpr int StatisticalTablesHelpContext = 5510;
inline constexpr int ZTableHelpContext = 5511;
inline constexpr int TTableHelpContext = 5512;
inline constexpr int ChiSquareTableHelpContext = 5513;
inline constexpr int FTableHelpContext = 5514;
