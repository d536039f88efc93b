#pragma once

// The preview of a generated report: page by page, zoomed, scrolled with the
// keyboard, and printed as it is (Print Now!) or after choosing pages and
// copies (Printer Options).

#include <QMainWindow>
#include <memory>
#include <optional>

#include "reports/FilePrinter.h"

class QAction;
class QEventLoop;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class QToolBar;
class QToolButton;
class TFilePreview;
class TKyvoEdit3;
class TReportSystem;

class TKyvoRPPreviewForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TKyvoRPPreviewForm(QWidget* owner = nullptr);
  ~TKyvoRPPreviewForm() override;

  // The report system that created the window.
  TReportSystem* ReportSystem = nullptr;

  QScrollArea* ScrollBox1 = nullptr;
  std::unique_ptr<TFilePreview> FilePreview1;
  TFilePrinter FilePrinter1;
  QToolBar* MainMenu981 = nullptr;  // the docked menu bar
  QMenuBar* MainMenu1 = nullptr;
  QToolBar* Toolbar971 = nullptr;
  QToolBar* Toolbar972 = nullptr;
  QToolButton* SBZoomIn = nullptr;
  QToolButton* SBZoomOut = nullptr;
  QToolButton* SBZoomPageWidth = nullptr;
  QToolButton* SBZoomPage = nullptr;
  QToolButton* SBPrevPage = nullptr;
  QToolButton* SBNextPage = nullptr;
  QToolButton* SBPrint = nullptr;
  QToolButton* SBOptions = nullptr;
  QToolButton* SBSavePdf = nullptr;  // Save as PDF
  QToolButton* SBDone = nullptr;
  TKyvoEdit3* ZoomEdit = nullptr;
  TKyvoEdit3* PageEdit = nullptr;
  QLabel* PageLabel = nullptr;

  // Hands the stream and preview settings of the report system to the
  // preview and the file printer.
  void TakeSettings();
  // Shows the window (maximized) and returns when it has closed.
  void ShowModal();

  // Event handlers.
  void FormCreate();
  void FormShow();
  void FormClose();
  // The key table of the window and of both edits; true when handled.
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
  void SBZoomInClick();
  void SBZoomOutClick();
  void SBZoomPageWidthClick();
  void SBZoomPageClick();
  void SBPrevPageClick();
  void SBNextPageClick();
  void SBPrintClick();
  void SBOptionsClick();
  // Save as PDF: the pages the printer options choose (all at first) into a
  // PDF file, printer or not.
  void SBSavePdfClick();
  void SBDoneClick();
  void FilePreview1PageChange();
  void FilePreview1ZoomChange();
  void ZoomEditExit();
  void PageEditExit();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QToolButton* SpeedButton(const char* name, const QString& hint, int picture, void (TKyvoRPPreviewForm::*handler)());
  QEventLoop* modalLoop_ = nullptr;
};

// A lenient reading of a number as the zoom field takes it: blanks around,
// a sign, digits with at most one decimal separator, an exponent. Nothing
// when the text is not such a number.
std::optional<double> ZoomFromText(const QString& text);
