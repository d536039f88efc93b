#pragma once

// A paint device that records what a painter draws on it into the current
// page of a report: polygons, polylines and rectangles as shapes, text as text
// runs with their fonts and colours, all in inches. A drawing made with
// QPainter (a graph) so becomes part of the page stream as vectors, and the
// preview, the printer and the PDF file draw it like the rest of the page.
//
// Its coordinates are font units (1/7200 inch, ReportFontUnitsPerInch) from
// the top left corner of an area of the page; fonts made by ReportQFont have
// their printed sizes on it. Pictures are not recorded, nor is clipping.

#include <QPaintDevice>
#include <QRectF>
#include <memory>

class TBaseReport;
class TPageStreamEngine;

class TPageStreamDevice final : public QPaintDevice {
 public:
  // Records onto report's current page; area is in inches on the page.
  TPageStreamDevice(TBaseReport& report, const QRectF& area);
  ~TPageStreamDevice() override;
  TPageStreamDevice(const TPageStreamDevice&) = delete;
  TPageStreamDevice& operator=(const TPageStreamDevice&) = delete;

  QPaintEngine* paintEngine() const override;
  // The area in the device's own coordinates: (0, 0) to its size in font units.
  QRectF Bounds() const;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  QRectF area_;
  std::unique_ptr<TPageStreamEngine> engine_;
};
