#pragma once

// Fonts of the reports: the faces reports name, mapped to their metric twins
// (Arial to Liberation Sans), and their measurements in inches.
//
// Measuring and painting use the same QFont: its pixel size is the point size
// times 100, so that one font pixel is 1/7200 inch whatever the device, with
// hinting off so that advances do not depend on a device's resolution.

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <memory>
#include <vector>

#include "reports/PageStream.h"

// Font pixels per inch of paper.
inline constexpr double ReportFontUnitsPerInch = 7200;

// "Arial" and "MS Sans Serif" give Liberation Sans, "Times New Roman"
// Liberation Serif, "Courier New" Liberation Mono; other faces stay.
QString MetricTwinFamily(const QString& face);
QFont ReportQFont(const TReportFont& font);

// Whether the report's text can be drawn at all: a font file stands behind
// its body font (a machine may have no font installed whatever).
bool ReportFontsInstalled();

// Measurements of report fonts, cached per font.
class TReportMetrics {
 public:
  double TextWidth(const TReportFont& font, const QString& text);
  double Ascent(const TReportFont& font);
  double Descent(const TReportFont& font);
  // The distance from one line's top to the next line's top.
  double LineHeight(const TReportFont& font);

 private:
  const QFontMetricsF& Metrics(const TReportFont& font);
  std::vector<std::pair<TReportFont, std::unique_ptr<QFontMetricsF>>> cache_;
};
