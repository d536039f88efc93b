#pragma once

// The choices made before a report is printed. Run mode (at the start of a
// report run): the printer, the destination (printer or preview), copies,
// collate and duplex. Range mode (before printing an existing report from
// the preview): the pages to print in place of the destination.

#include <QDialog>
#include <QString>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class TFilePrinter;
class TKyvoCheckBox;
class TKyvoEdit3;
class TReportSystem;

class TKyvoRPSetupForm : public QDialog {
  Q_OBJECT

 public:
  explicit TKyvoRPSetupForm(QWidget* owner = nullptr);

  // Set by whoever creates the dialog, before showing it.
  TReportSystem* ReportSystem = nullptr;
  TFilePrinter* FilePrinter = nullptr;  // range mode only
  bool RangeMode = false;

  QGroupBox* PrinterGB = nullptr;
  QLabel* PrinterLabel = nullptr;
  QGroupBox* DestGB = nullptr;
  QRadioButton* PrinterRB = nullptr;
  QRadioButton* PreviewRB = nullptr;
  QRadioButton* FileRB = nullptr;
  TKyvoEdit3* FileNameED = nullptr;
  QToolButton* FileNameSB = nullptr;
  QGroupBox* RangeGB = nullptr;
  QRadioButton* AllRB = nullptr;
  QRadioButton* SelectionRB = nullptr;
  QRadioButton* PagesRB = nullptr;
  QLabel* SelectionLabel = nullptr;
  TKyvoEdit3* SelectionED = nullptr;
  QLabel* FromLabel = nullptr;
  TKyvoEdit3* FromED = nullptr;
  QLabel* ToLabel = nullptr;
  TKyvoEdit3* ToED = nullptr;
  QGroupBox* OptionsGB = nullptr;
  QLabel* CopiesLabel = nullptr;
  TKyvoEdit3* CopiesED = nullptr;
  TKyvoCheckBox* CollateCK = nullptr;
  TKyvoCheckBox* DuplexCK = nullptr;
  QPushButton* OKBB = nullptr;
  QPushButton* CancelBB = nullptr;
  QPushButton* SetupBB = nullptr;

  // Event handlers.
  void FormCreate();
  void FormShow();
  void OKBBClick();
  void SetupBBClick();
  void FileNameSBClick();
  void PrinterRBClick();
  void FileRBClick();
  void AllRBClick();
  void SelectionRBClick();
  void PagesRBClick();

  // The printer choice behind Setup (the printer setup, which offers the
  // printer alone); replaceable for tests. It gets the current printer's name
  // and returns the chosen one, or nothing when the choice was cancelled.
  std::function<QString(const QString& current)> PrinterSetupDialog;

 protected:
  void showEvent(QShowEvent* event) override;
  // OK in range mode with a page choice that matches no page of the report:
  // an error box, nothing changed, and the dialog stays open.
  void done(int result) override;

 private:
  // The choices OK writes, as they were when the dialog was shown.
  struct TChoices {
    int firstPage = 1, lastPage = 9999, copies = 1;
    QString selection;
    bool collate = false, duplex = false;
  };
  TChoices fileChoices_;
  int systemCopies_ = 1;
  bool systemCollate_ = false, systemDuplex_ = false;

  bool PageFieldsAreNumbers();
  bool FileChoiceHolds();
  void ApplyPrinterOptions(bool forPrinter);
  QString confirmedFile_;  // a file the save dialog agreed to replace
  void UpdatePrinterLabel();
  QString SelectedPrinterName() const;
};
