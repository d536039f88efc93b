#pragma once

// The status window of a report run: the line "Generating page 3" (or
// "Printing page 3") and a Cancel button that stops the report.

#include <QDialog>

class QLabel;
class QPushButton;
class TReportSystem;

class TKyvoRPStatusForm : public QDialog {
  Q_OBJECT

 public:
  explicit TKyvoRPStatusForm(QWidget* owner = nullptr);

  QLabel* StatusLabel = nullptr;
  QPushButton* CancelButton = nullptr;
  // The report system whose current report Cancel stops.
  TReportSystem* ReportSystem = nullptr;

  // Shows a status text and lets pending events (a click on Cancel among
  // them) run.
  void ShowStatus(const QString& text);
  void CancelButtonClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};
