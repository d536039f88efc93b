#pragma once

// The text file viewer: one of the program's text files (readme, what's new,
// licence) read-only in a fixed-pitch font, printable as a report.

#include <QDialog>
#include <QPlainTextEdit>
#include <QStringList>

#include "reports/PageFrame.h"

class QPushButton;
class TBaseReport;
class TReportSystem;

// The read-only viewer of one text file.
class TTextFileViewer : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TTextFileViewer(QWidget* owner = nullptr);

  QString FileName;
  // Reads FileName; false, with the reason in error, when it cannot be read
  // (also when it is larger than a text report takes).
  bool Open(QString& error);
  bool IsOpen() const { return open_; }
  int ViewerLineCount() const { return static_cast<int>(lines_.size()); }
  // Line i counted from 0, at most 255 characters.
  QString ViewerLine(int i) const;
  const QStringList& Lines() const { return lines_; }

 private:
  QStringList lines_;
  bool open_ = false;
};

class TTFViewForm : public QDialog {
  Q_OBJECT

 public:
  explicit TTFViewForm(QWidget* owner = nullptr);

  TTextFileViewer* TF = nullptr;
  QPushButton* CloseBtn = nullptr;
  QPushButton* PrintBtn = nullptr;
  // What printing uses.
  TReportSystem* ReportSystem = nullptr;
  TPageHeadingRoutine PageHeading = nullptr;

  void FormResize();
  void PrintBtnClick();
  // The print handler: the lines under the page frame.
  void rPrintTF(TBaseReport& report);

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

// The viewer while it is open.
extern TTFViewForm* TFViewForm;

// Shows the file modally under the caption (the file name when empty) and
// returns when the window has closed; "File Not Found!" when there is no such
// file.
void ViewTextFile(const QString& fileName, const QString& caption, TReportSystem& reportSystem,
                  TPageHeadingRoutine pageHeading);
