#include "plot/GraphFile.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>
#include <cmath>

#include "plot/GraphModel.h"
#include "plot/SvgPainting.h"
#include "reports/OutputFile.h"

namespace {

constexpr double PixelsPerInch = 96;

bool Paint(QPaintDevice& device, const QRectF& rect, const GraphModel& model, const GraphStyle& style) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  PaintGraph(painter, rect, model, style);
  return painter.end();
}

}  // namespace

GraphStyle DefaultFileGraphStyle() {
  GraphStyle style;
  style.font = QFont(QStringLiteral("Liberation Sans"));
  style.font.setStyleHint(QFont::SansSerif);
  style.font.setPointSizeF(9);
  return style;
}

bool WriteGraphFile(const GraphModel& model, const QString& path, const GraphFileOptions& options, QString& error) {
  // Drawn in memory first, then delivered as the reports' files are: a
  // device or a FIFO is written through, an existing file replaced whole, a
  // read-only one refused, and nothing is left behind on a failure.
  const std::optional<QByteArray> content = GraphFileContent(model, options, error);
  if (!content) {
    error = QStringLiteral("cannot write '%1': %2").arg(path, error);
    return false;
  }
  return DeliverFile(*content, path, error);
}

std::optional<QByteArray> GraphFileContent(const GraphModel& model, const GraphFileOptions& options, QString& error) {
  QByteArray content;
  QBuffer file(&content);
  file.open(QIODevice::WriteOnly);
  const int w = options.width, h = options.height;
  bool painted = false;
  switch (options.format) {
    case GraphFileFormat::Png: {
      const double scale = options.dpi / PixelsPerInch;
      QImage image(static_cast<int>(std::lround(w * scale)), static_cast<int>(std::lround(h * scale)),
                   QImage::Format_ARGB32_Premultiplied);
      if (image.isNull()) break;
      // The fonts' points follow the resolution, and so the whole drawing.
      const int dotsPerMeter = static_cast<int>(std::lround(options.dpi / 0.0254));
      image.setDotsPerMeterX(dotsPerMeter);
      image.setDotsPerMeterY(dotsPerMeter);
      image.fill(options.style.background.alpha() > 0 ? options.style.background : QColor(Qt::transparent));
      painted = Paint(image, QRectF(0, 0, image.width(), image.height()), model, options.style) &&
                image.save(&file, "PNG");
      break;
    }
    case GraphFileFormat::Svg: {
      TSvgPainting& svg = SvgPainting();
      if (const QString reason = svg.Unavailable(); !reason.isEmpty()) {
        error = QStringLiteral("SVG files cannot be written: %1").arg(reason);
        return std::nullopt;
      }
      // QSvgGenerator writes title and description as they are, unlike its
      // texts: "<" in "P(X < A)" would end the file's well-formedness.
      painted = svg.Paint(file, QSize(w, h), QStringLiteral("Graph"), model.description.toHtmlEscaped(),
                          [&](QPaintDevice& device) { return Paint(device, QRectF(0, 0, w, h), model, options.style); });
      break;
    }
    case GraphFileFormat::Pdf: {
      constexpr int Resolution = 1200;
      QPdfWriter pdf(&file);
      pdf.setResolution(Resolution);
      pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(w / PixelsPerInch, h / PixelsPerInch), QPageSize::Inch),
                                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
      pdf.setTitle(QStringLiteral("Graph"));
      pdf.setCreator(QStringLiteral("Kyvo PDF Analysis"));
      const double scale = Resolution / PixelsPerInch;
      painted = Paint(pdf, QRectF(0, 0, w * scale, h * scale), model, options.style);
      break;
    }
  }
  if (!painted) {
    error = QStringLiteral("drawing failed");
    return std::nullopt;
  }
  file.close();
  return content;
}
