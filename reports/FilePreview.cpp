/*
 * Shows one page of a report stream in a scroll area. The preview object holds the page number and
 * zoom, and RedrawCurrentPage copies them with the stream into the view, which paints only from
 * those copies. A stream set on the preview therefore appears only after the next redraw. A
 * handler in OnZoomChange takes the place of the redraw, so it has to call RedrawCurrentPage
 * itself.
 */
#include "reports/FilePreview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "reports/PagePainter.h"
#include "reports/PageStream.h"

TPageView::TPageView(QWidget* owner) : QWidget(owner) {
  // Qt no longer clears the background, so paintEvent must fill the whole exposed area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

QSize TPageView::PageSize() const {
  const QSizeF inches = Stream ? Stream->PageSize : QSizeF(8.5, 11);
  return QSize(static_cast<int>(std::lround(inches.width() * PixelsPerInch)),
               static_cast<int>(std::lround(inches.height() * PixelsPerInch)));
}

void TPageView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Around the page, the scroll area's own grey: at a small zoom the page and
  // its border are a strip across a wider area.
  painter.fillRect(event->rect(), palette().color(QPalette::Dark));
  // The view can be wider than the page, since RedrawCurrentPage stretches it to the viewport; the
  // page is then centred.
  const QRect paper(QPoint((width() - PageSize().width()) / 2, Border), PageSize());
  painter.fillRect(paper, Qt::white);
  painter.setPen(Qt::black);
  // A one-pixel outline falls just outside the paper on all four sides, so it covers none of the
  // page.
  painter.drawRect(paper.adjusted(-1, -1, 0, 0));
  painter.setClipRect(paper & event->rect());
  if (Stream) PaintPage(painter, *Stream, Page, PixelsPerInch, paper.topLeft());
}

TFilePreview::TFilePreview(QScrollArea* scrollBox) : scrollBox_(scrollBox), view_(new TPageView) {
  scrollBox_->setWidget(view_);
  scrollBox_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scrollBox_->setWidgetResizable(false);
}

double TFilePreview::ScreenPixelsPerInch() const { return view_->logicalDpiX(); }

int TFilePreview::PageCount() const { return Stream ? Stream->PageCount() : 0; }

double TFilePreview::ZoomRule(double x, double pageWidthZoom, double wholePageZoom) {
  if (x <= -1.9) return pageWidthZoom;
  if (x < 0) return wholePageZoom;
  if (x < 10) return 10;
  if (x > 200) return 200;
  return x;
}

void TFilePreview::SetZoomFactor(double x) {
  zoom_ = ZoomRule(x, PageWidthZoom(), WholePageZoom());
  if (OnZoomChange) OnZoomChange();
  else RedrawCurrentPage();
}

double TFilePreview::PageWidthZoom() const {
  const QSizeF inches = Stream ? Stream->PageSize : QSizeF(8.5, 11);
  // A hidden scroll bar's width is set aside too, because a page at full width may bring the bar
  // up.
  const int room = scrollBox_->viewport()->width() - 2 * TPageView::Border -
                   (scrollBox_->verticalScrollBar()->isVisible() ? 0 : scrollBox_->verticalScrollBar()->sizeHint().width());
  return std::max(1.0, room / (inches.width() * ScreenPixelsPerInch()) * 100);
}

double TFilePreview::WholePageZoom() const {
  const QSizeF inches = Stream ? Stream->PageSize : QSizeF(8.5, 11);
  // Measured as if no scroll bars were shown, as a page that fits needs none.
  const QSize viewport = scrollBox_->maximumViewportSize();
  const double across = (viewport.width() - 2 * TPageView::Border) / (inches.width() * ScreenPixelsPerInch());
  const double down = (viewport.height() - 2 * TPageView::Border) / (inches.height() * ScreenPixelsPerInch());
  return std::max(1.0, std::min(across, down) * 100);
}

void TFilePreview::RedrawCurrentPage() {
  view_->Stream = Stream;
  view_->Page = page_;
  view_->PixelsPerInch = ScreenPixelsPerInch() * zoom_ / 100;
  const QSize wanted = view_->sizeHint();
  view_->resize(std::max(wanted.width(), scrollBox_->viewport()->width()), wanted.height());
  view_->update();
}

void TFilePreview::ShowPage(int n) {
  // The inner max keeps the upper bound at 1 for an empty stream; std::clamp needs bounds in
  // order.
  page_ = std::clamp(n, 1, std::max(PageCount(), 1));
  RedrawCurrentPage();
  if (OnPageChange) OnPageChange();
}

void TFilePreview::PreviousPageStep() {
  if (page_ > 1) ShowPage(page_ - PageInc);
}

void TFilePreview::NextPageStep() {
  if (page_ < PageCount()) ShowPage(page_ + PageInc);
}

void TFilePreview::StartPreview() {
  active_ = true;
  ShowPage(1);
}
