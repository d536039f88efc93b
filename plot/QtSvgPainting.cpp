// SVG documents through Qt SVG's generator: linked into programs that write
// SVG, and built as the SVG part the calculator window loads.

#include <QRect>
#include <QSvgGenerator>

#include "plot/SvgPainting.h"

namespace {

class TQtSvgPainting final : public TSvgPainting {
 public:
  QString Unavailable() override { return {}; }

  bool Paint(QIODevice& out, const QSize& size, const QString& title, const QString& description,
             const std::function<bool(QPaintDevice&)>& paint) override {
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setResolution(96);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    svg.setDescription(description);
    return paint(svg);
  }
};

}  // namespace

extern "C" TSvgPainting* KyvoSvgPainting() {
  static TQtSvgPainting painting;
  return &painting;
}
