// SVG painting for the calculator window: the SVG part is loaded the first
// time a graph is saved or copied as SVG.

#include <QtGlobal>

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
  static TSvgPainting* const painting = []() -> TSvgPainting* {
    QString reason;
    using TEntry = TSvgPainting* (*)();
    if (const auto entry = reinterpret_cast<TEntry>(LoadProgramPart(SvgPartFileName, "KyvoSvgPainting", reason)))
      return entry();
    qWarning("kyvopdf: SVG files cannot be written: %s", qPrintable(reason));
    static TNoSvgPainting none(reason);
    return &none;
  }();
  return *painting;
}
