#pragma once

// The printer setup of the report setup dialog: which of the installed
// printers the reports go to, and nothing more. Copies, collate and duplex are
// the setup dialog's own choices, so this dialog does not offer them, nor a
// print range; it prints nothing itself.

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

class TKyvoPrinterSetupForm : public QDialog {
  Q_OBJECT

 public:
  // printers: the installed printers; current is chosen at first (else the
  // first); portOf tells where a printer prints.
  TKyvoPrinterSetupForm(const QStringList& printers, const QString& current,
                        std::function<QString(const QString&)> portOf, QWidget* owner = nullptr);

  QComboBox* NameCB = nullptr;
  QLabel* WhereLabel = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  QString ChosenPrinter() const;

 private:
  void ShowWhere();
  std::function<QString(const QString&)> portOf_;
};

// Shows the printer setup over owner with the installed printers; the printer
// chosen with OK, or empty when it was cancelled.
QString ChoosePrinter(QWidget* owner, const QString& current);
