/*
 * Turns print calls into lines, fills and texts, placed in inches and appended to the last page of
 * a stream. Print, PrintTab and NewLine move a shared position through the section, and the
 * recording methods get their page from Page(), which opens the first one on demand. Font, tab
 * stops and section edges carry over from page to page, while the position and the next tab stop
 * start afresh.
 */
#include "reports/BaseReport.h"

#include <algorithm>
#include <cmath>

#include "reports/ReportClock.h"

QString StatusText(const QString& format, int page) {
  QString text = format;
  return text.replace(QLatin1String("%p"), QString::number(page));
}

TBaseReport::TBaseReport(TPageStream& stream, const TPageGeometry& geometry) : stream_(stream), geometry_(geometry) {
  // The stream is emptied here and then held by reference, so it must outlive the report.
  stream_.Clear();
  stream_.PageSize = geometry.paper;
  Started = ReportClock();
  SectionRight = PageWidth();
  SectionBottom = PageHeight();
}

void TBaseReport::BeginReport() {
  // Page() may already have opened page 1; the check keeps a blank page from being added.
  if (currentPage_ == 0) StartPage();
}

void TBaseReport::StartPage() {
  ++currentPage_;
  // After an abort currentPage_ runs ahead of the number of pages in the stream.
  if (!aborted_) stream_.Pages.emplace_back();
  XPos = SectionLeft;
  LineTop = SectionTop;
  nextTab_ = 0;
  if (StatusLabel) StatusLabel(StatusText(StatusFormat, currentPage_));
}

TStreamPage* TBaseReport::Page() {
  if (aborted_) return nullptr;
  if (currentPage_ == 0) StartPage();
  // StartPage calls StatusLabel, whose handler may abort the report, so the flag is tested again.
  if (aborted_ || stream_.Pages.empty()) return nullptr;
  return &stream_.Pages.back();
}

void TBaseReport::Home() {
  XPos = SectionLeft;
  LineTop = SectionTop;
  nextTab_ = 0;
}

void TBaseReport::SetFont(const QString& face, double points) {
  font_ = TReportFont{};
  font_.face = face;
  font_.points = points;
}

double TBaseReport::LineHeight() { return metrics_.LineHeight(font_); }

double TBaseReport::TextWidth(const QString& text) { return metrics_.TextWidth(font_, text); }

void TBaseReport::AddText(double x, double baseline, const QString& text) {
  if (text.isEmpty()) return;
  TStreamPage* page = Page();
  if (!page) return;
  TPageItem item;
  item.kind = TPageItem::Text;
  item.at = QPointF(x, baseline);
  item.font = stream_.FontIndex(font_);
  item.text = text;
  page->items.push_back(std::move(item));
}

void TBaseReport::AddFill(const QRectF& rect, int shade) {
  TStreamPage* page = Page();
  if (!page) return;
  TPageItem item;
  item.kind = TPageItem::Fill;
  item.rect = rect;
  item.shade = std::clamp(shade, 0, 100);
  page->items.push_back(std::move(item));
}

void TBaseReport::DrawLine(double x1, double y1, double x2, double y2) {
  TStreamPage* page = Page();
  if (!page) return;
  TPageItem item;
  item.kind = TPageItem::Line;
  item.at = QPointF(x1, y1);
  item.to = QPointF(x2, y2);
  item.pen = LineWidth;
  page->items.push_back(std::move(item));
}

void TBaseReport::AddItem(TPageItem item) {
  TStreamPage* page = Page();
  if (!page) return;
  page->items.push_back(std::move(item));
}

void TBaseReport::Print(const QString& text) {
  if (aborted_) return;  // nothing more is recorded: no need to measure
  AddText(XPos, LineTop + metrics_.Ascent(font_), text);
  XPos += TextWidth(text);
}

void TBaseReport::NewLine() {
  // The step down is measured in the font set now, which need not be the one the line was printed
  // in.
  LineTop += LineHeight();
  XPos = SectionLeft;
  nextTab_ = 0;
}

void TBaseReport::PrintLn(const QString& text) {
  Print(text);
  NewLine();
}

namespace {
double JustifiedX(TPrintJustify justify, double left, double right, double width) {
  switch (justify) {
    case pjCenter: return (left + right - width) / 2;
    case pjRight: return right - width;
    case pjLeft: break;
  }
  return left;
}
}  // namespace

void TBaseReport::PrintHeader(const QString& text, TPrintJustify justify) {
  AddText(JustifiedX(justify, SectionLeft, SectionRight, TextWidth(text)), SectionTop + metrics_.Ascent(font_), text);
}

void TBaseReport::PrintFooter(const QString& text, TPrintJustify justify) {
  // The baseline is raised by the descent, so that the tails of letters end on the section's
  // bottom edge.
  AddText(JustifiedX(justify, SectionLeft, SectionRight, TextWidth(text)), SectionBottom - metrics_.Descent(font_),
          text);
}

void TBaseReport::SetTab(double position, TPrintJustify justify, double width, double margin, unsigned boxLines,
                         int shade) {
  tabs_.push_back(TabStop{position, width, margin, justify, boxLines, shade});
}

void TBaseReport::ClearTabs() {
  tabs_.clear();
  nextTab_ = 0;
}

void TBaseReport::PrintTab(const QString& text) {
  if (nextTab_ >= tabs_.size()) {
    // No tab stop left: the text goes where the position is.
    Print(text);
    return;
  }
  // Tab stops are used up in the order they were set, until NewLine, Home, ClearTabs or a new page
  // goes back to the first.
  const TabStop& tab = tabs_[nextTab_++];
  const double top = LineTop;
  const double bottom = LineTop + LineHeight();
  const double left = tab.position;
  const double right = tab.position + tab.width;
  // The shading is recorded first, so an output drawing the items in order puts box lines and text
  // over it.
  if (tab.shade > 0) AddFill(QRectF(QPointF(left, top), QPointF(right, bottom)), tab.shade);
  if (tab.boxLines & blLeft) DrawLine(left, top, left, bottom);
  if (tab.boxLines & blRight) DrawLine(right, top, right, bottom);
  if (tab.boxLines & blTop) DrawLine(left, top, right, top);
  if (tab.boxLines & blBottom) DrawLine(left, bottom, right, bottom);

  const double room = tab.width - 2 * tab.margin;
  QString shown = text;
  double width = TextWidth(shown);
  // A cell 1.5 wide with margins of 0.1 has room for 1.3. Where the margins leave no room the text
  // shrinks to nothing and AddText records none, but the shading and box lines stay.
  while (!shown.isEmpty() && width > room) {
    shown.chop(1);
    width = TextWidth(shown);
  }
  AddText(JustifiedX(tab.justify, left + tab.margin, right - tab.margin, width), top + metrics_.Ascent(font_), shown);
  // The position goes to the cell's right edge, however short the text, so a later Print starts
  // after the cell.
  XPos = right;
}

int TBaseReport::LinesLeftOnPage() {
  const double height = LineHeight();
  if (height <= 0) return 0;
  // A hair of tolerance: a line that ends exactly on the bottom edge fits.
  const double lines = std::floor((SectionBottom - LineTop) / height + 1e-9);
  // With 0.5 inch left and lines of 0.2, 2.5 becomes 2. A position already below the section gives
  // a negative number, reported as 0.
  return lines > 0 ? static_cast<int>(lines) : 0;
}

void TBaseReport::StartNewPage() { StartPage(); }
