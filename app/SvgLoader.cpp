// SVG painting for the calculator window: the SVG part is loaded the first
// time a graph is saved or copied as SVG.

#include "app/ProgramParts.h"
#include "plot/SvgPainting.h"

namespace {

// SVG when its part cannot be loaded: every attempt fails, and says why.
class TNoSvgPainting final : public TSvgPainting {
 public:
  explicit TNoSvgPainting(QString reason) : Reason(std::move(reason)) {}

  QString Unavailable() override { return Reason; }
  bool Paint(QIODevice&, const QSize&, const QString&, const QString&,
             const std::function<bool(QPaintDevice&)>&) override {
    return false;
  }

 private:
  QString Reason;
};

}  // namespace

TSvgPainting& SvgPainting() {
  return PartOrFallback<TSvgPainting, TNoSvgPainting>(SvgPartFileName, "KyvoSvgPainting",
                                                      "SVG files cannot be written");
}
