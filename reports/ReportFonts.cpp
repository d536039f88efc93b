/*
 * Turns a report's font description into a QFont and measures text with it. ReportQFont maps the
 * face through MetricTwinFamily and scales the size. TReportMetrics builds its metrics from that
 * same QFont, keeps them per font, and divides font pixels by ReportFontUnitsPerInch to give
 * inches.
 */
#include "reports/ReportFonts.h"

#include <QFontInfo>
#include <QRawFont>
#include <cmath>

QString MetricTwinFamily(const QString& face) {
  const QString f = face.trimmed().toLower();
  if (f == u"arial" || f == u"ms sans serif" || f == u"helvetica") return QStringLiteral("Liberation Sans");
  if (f == u"times new roman" || f == u"times") return QStringLiteral("Liberation Serif");
  if (f == u"courier new" || f == u"courier") return QStringLiteral("Liberation Mono");
  return face;
}

QFont ReportQFont(const TReportFont& font) {
  QFont q(MetricTwinFamily(font.face));
  // A 10-point font becomes 10 * 7200 / 72 = 1000 pixels. The floor of 1 is there because Qt
  // refuses a pixel size of zero or less.
  q.setPixelSize(std::max(1, static_cast<int>(std::lround(font.points * ReportFontUnitsPerInch / 72.0))));
  q.setBold(font.bold);
  q.setItalic(font.italic);
  q.setUnderline(font.underline);
  q.setStrikeOut(font.strikeOut);
  q.setHintingPreference(QFont::PreferNoHinting);
  q.setStyleStrategy(QFont::PreferOutline);
  return q;
}

bool ReportFontsInstalled() {
  // The font database lists families (the generic "Sans Serif" and the like)
  // even when there is no font file behind any of them; a font matched to
  // nothing has no family.
  const QFont body = ReportQFont(TReportFont{});
  const QRawFont raw = QRawFont::fromFont(body);
  return !QFontInfo(body).family().isEmpty() && raw.isValid() && !raw.familyName().isEmpty();
}

const QFontMetricsF& TReportMetrics::Metrics(const TReportFont& font) {
  for (const auto& [key, metrics] : cache_)
    if (key == font) return *metrics;
  // The metrics sit behind a unique_ptr so that a reference returned earlier stays valid when the
  // vector grows and moves its entries.
  cache_.emplace_back(font, std::make_unique<QFontMetricsF>(ReportQFont(font)));
  return *cache_.back().second;
}

double TReportMetrics::TextWidth(const TReportFont& font, const QString& text) {
  return Metrics(font).horizontalAdvance(text) / ReportFontUnitsPerInch;
}

double TReportMetrics::Ascent(const TReportFont& font) { return Metrics(font).ascent() / ReportFontUnitsPerInch; }

double TReportMetrics::Descent(const TReportFont& font) { return Metrics(font).descent() / ReportFontUnitsPerInch; }

double TReportMetrics::LineHeight(const TReportFont& font) {
  return Metrics(font).lineSpacing() / ReportFontUnitsPerInch;
}
