#pragma once

// The preview component: shows one page of a page stream at a time, at a
// zoom in per cent of actual size, inside a scroll area. Only the page on
// screen is painted, as vectors, so every zoom is sharp and paging is
// instant.

#include <QWidget>
#include <functional>

class QScrollArea;
class TPageStream;

// The page on screen; sized to the page at the zoom plus a grey border.
class TPageView : public QWidget {
  Q_OBJECT

 public:
  explicit TPageView(QWidget* owner = nullptr);

  const TPageStream* Stream = nullptr;
  int Page = 1;
  double PixelsPerInch = 96;
  static constexpr int Border = 10;

  QSize PageSize() const;
  QSize sizeHint() const override { return PageSize() + QSize(2 * Border, 2 * Border); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TFilePreview {
 public:
  explicit TFilePreview(QScrollArea* scrollBox);

  const TPageStream* Stream = nullptr;
  double ZoomInc = 10;
  int PageInc = 1;

  // Setting x stores the page-width zoom for x <= -1.9, the whole-page zoom
  // for -1.9 < x < 0, 10 for 0 <= x < 10, 200 above 200, else x; then calls
  // OnZoomChange, or redraws when none is set.
  double ZoomFactor() const { return zoom_; }
  void SetZoomFactor(double x);
  static double ZoomRule(double x, double pageWidthZoom, double wholePageZoom);
  void ZoomInStep() { SetZoomFactor(zoom_ + ZoomInc); }
  void ZoomOutStep() { SetZoomFactor(zoom_ - ZoomInc); }
  // The zoom at which the page's width, or the whole page, fits the scroll
  // area.
  double PageWidthZoom() const;
  double WholePageZoom() const;

  void PreviousPageStep();
  void NextPageStep();
  // Page n, kept within 1 and PageCount.
  void ShowPage(int n);
  void RedrawCurrentPage();
  int CurrentPageNumber() const { return page_; }
  int PageCount() const;

  void StartPreview();
  void FinishPreview() { active_ = false; }
  bool PreviewActive() const { return active_; }

  std::function<void()> OnZoomChange;
  std::function<void()> OnPageChange;

  TPageView* View() const { return view_; }
  // Screen pixels per inch at 100 per cent.
  double ScreenPixelsPerInch() const;

 private:
  QScrollArea* scrollBox_;
  TPageView* view_;
  double zoom_ = 100;
  int page_ = 1;
  bool active_ = false;
};
