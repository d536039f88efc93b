#pragma once

// The history window: the answers the calculator gave, newest first, in a
// table narrowed by a filter field, beside the calculator and owned by it.
// Enter or a double-click on a row asks the calculator to put the row's
// question back (RestoreRequested); Copy puts the selected rows on the
// clipboard as tab-separated text with headings; "Save as CSV..." writes them
// (or all rows, when none is selected) into a file; Print prints them through
// Report Setup and the preview; Delete removes the selected rows and "Clear
// History" all of them, after asking. Its size and place are kept in the
// settings group KyvoPDF/History.

#include <QDialog>
#include <vector>

#include "history/HistoryEntry.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class THistoryFilter;
class THistoryStore;

inline constexpr int HistoryHelpContext = 5520;

class THistoryWindow : public QDialog {
  Q_OBJECT

 public:
  THistoryWindow(THistoryStore& store, QWidget* owner);
  ~THistoryWindow() override;

  // Shows the window where it was last time (or beside its owner the first
  // time); raises it when it is open.
  void Open();
  // A line under the table: why the history is kept for this session only.
  void SetNote(const QString& note);

  // The selected rows (newest first), or all rows shown when none is selected.
  std::vector<HistoryEntry> SelectedEntries(bool allWhenNone) const;
  void RestoreCurrent();
  void CopyBtnClick();
  void SaveBtnClick();
  // Writes the rows into a CSV file; a failure is shown in an error box.
  bool SaveCsvFile(const QString& path);
  void PrintBtnClick();
  void DeleteBtnClick();
  void ClearBtnClick();

  QLineEdit* Filter = nullptr;
  QTableView* Table = nullptr;
  QLabel* Note = nullptr;
  QPushButton* RestoreBtn = nullptr;
  QPushButton* CopyBtn = nullptr;
  QPushButton* SaveBtn = nullptr;
  QPushButton* PrintBtn = nullptr;
  QPushButton* DeleteBtn = nullptr;
  QPushButton* ClearBtn = nullptr;
  QPushButton* CloseBtn = nullptr;

  static constexpr QSize DefaultSize{760, 360};

  void StorePlace() const;

 signals:
  void RestoreRequested(const HistoryEntry& entry);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void RestorePlace();
  QList<int> SelectedRows() const;

  THistoryStore& store_;
  THistoryFilter* proxy_ = nullptr;
  bool placed_ = false;
  QString saveFolder_;
};
