#pragma once

// The report a print handler writes to. It keeps a print position, a body
// area (the section) with its edges in inches, the current font, tab stops,
// and records everything printed into a page stream. Text is measured with the
// real metrics of the fonts, so what is recorded is what every output shows.

#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

#include "reports/PageStream.h"
#include "reports/ReportFonts.h"

enum TPrintJustify { pjLeft, pjCenter, pjRight };

// Box lines of a tab stop's cell.
enum TBoxLine : unsigned { blNone = 0, blLeft = 1, blRight = 2, blTop = 4, blBottom = 8, blAll = 15 };

// The paper and the part of it the printer cannot print on, in inches.
struct TPageGeometry {
  QSizeF paper{8.5, 11};
  double unprintableLeft = 0;
  double unprintableRight = 0;
  double unprintableTop = 0;
  double unprintableBottom = 0;
};

class TBaseReport {
 public:
  TBaseReport(TPageStream& stream, const TPageGeometry& geometry);
  TBaseReport(const TBaseReport&) = delete;
  TBaseReport& operator=(const TBaseReport&) = delete;

  // Starts page 1; the report system calls it before the print handler.
  void BeginReport();

  // The paper.
  double PageWidth() const { return geometry_.paper.width(); }
  double PageHeight() const { return geometry_.paper.height(); }
  double UnprintableLeft() const { return geometry_.unprintableLeft; }
  double UnprintableRight() const { return geometry_.unprintableRight; }
  double UnprintableTop() const { return geometry_.unprintableTop; }
  double UnprintableBottom() const { return geometry_.unprintableBottom; }
  int CurrentPage() const { return currentPage_; }
  // When the report was made: the date its pages carry.
  QDateTime Started;

  // The body area; at the start the whole paper.
  double SectionLeft = 0;
  double SectionRight = 0;
  double SectionTop = 0;
  double SectionBottom = 0;

  // The print position: XPos from the paper's left edge, LineTop the top of
  // the current line (its baseline lies the font's ascent below).
  double XPos = 0;
  double LineTop = 0;
  // First line of the body area, first column.
  void Home();

  // Setting the font also turns bold, italic, underline and strike-out off.
  void SetFont(const QString& face, double points);
  void SetBold(bool on) { font_.bold = on; }
  void SetItalic(bool on) { font_.italic = on; }
  void SetUnderline(bool on) { font_.underline = on; }
  const TReportFont& Font() const { return font_; }
  // The height of a line in the current font.
  double LineHeight();

  // Prints at the print position and moves it to the end of the text.
  void Print(const QString& text);
  // Moves to the start of the next line (and back to the first tab stop).
  void NewLine();
  // Print, then NewLine.
  void PrintLn(const QString& text = QString());
  void PrintLine(const QString& text) { PrintLn(text); }
  // On the top (header) or bottom (footer) line of the body area, justified
  // across it; the print position stays.
  void PrintHeader(const QString& text, TPrintJustify justify);
  void PrintFooter(const QString& text, TPrintJustify justify);

  // Tab stops: a cell from position, width wide, with its text inset by the
  // margin, box lines and a shading (per cent of black, 0 for none).
  void SetTab(double position, TPrintJustify justify, double width, double margin, unsigned boxLines, int shade);
  void ClearTabs();
  // Prints text in the next tab stop's cell on the current line: the cell's
  // shading and box lines, then the text, cut from its end until it fits
  // between the margins (never wrapped).
  void PrintTab(const QString& text);

  // A line between two points on the current page, in inches.
  void DrawLine(double x1, double y1, double x2, double y2);
  // Any item onto the current page (nothing once aborted); a text item's
  // font is an index from FontIndex.
  void AddItem(TPageItem item);
  int FontIndex(const TReportFont& font) { return stream_.FontIndex(font); }
  // Pen width of lines and boxes, in inches.
  double LineWidth = 0.01;

  // How many more lines of the current line height fit between the print
  // position and the bottom of the body area; 0 when none.
  int LinesLeftOnPage();
  // Ends the page and starts the next one at the top of the body area.
  void StartNewPage();

  // Told the status text ("Generating page %p" with the page number) at the
  // start of every page; the status window points it at its label.
  std::function<void(const QString&)> StatusLabel;
  QString StatusFormat = QStringLiteral("Generating page %p");

  // From now on nothing more is recorded; pages are still counted.
  void AbortReport() { aborted_ = true; }
  bool Aborted() const { return aborted_; }

  // Width of text in the current font, in inches.
  double TextWidth(const QString& text);
  TReportMetrics& Metrics() { return metrics_; }

 private:
  void StartPage();
  void AddText(double x, double baseline, const QString& text);
  void AddFill(const QRectF& rect, int shade);
  TStreamPage* Page();

  struct TabStop {
    double position, width, margin;
    TPrintJustify justify;
    unsigned boxLines;
    int shade;
  };

  TPageStream& stream_;
  TPageGeometry geometry_;
  TReportMetrics metrics_;
  TReportFont font_;
  std::vector<TabStop> tabs_;
  std::size_t nextTab_ = 0;
  int currentPage_ = 0;
  bool aborted_ = false;
};

// The status text for a page: format with "%p" replaced by the page number.
QString StatusText(const QString& format, int page);
