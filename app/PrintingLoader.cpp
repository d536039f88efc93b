// The system's printing for the calculator window: loaded the first time a
// report needs it.

#include "app/ProgramParts.h"
#include "reports/SystemPrinting.h"

namespace {

// Printing when its part cannot be loaded: no printers, and every attempt to
// print says why.
class TNoPrinting final : public TSystemPrinting {
 public:
  explicit TNoPrinting(QString reason) : Reason(std::move(reason)) {}

  QString Unavailable() override { return Reason; }
  QStringList PrinterNames() override { return {}; }
  QString SystemDefaultPrinter() override { return {}; }
  QString PrinterPort(const QString&) override { return {}; }
  bool PrinterPaper(const QString&, const QPageSize&, QPageSize&, QMarginsF&) override { return false; }
  bool Print(const TPrintJob&, QString& error) override {
    error = QStringLiteral("printing is not available: %1").arg(Reason);
    return false;
  }

 private:
  QString Reason;
};

}  // namespace

TSystemPrinting& SystemPrinting() {
  return PartOrFallback<TSystemPrinting, TNoPrinting>(PrintingPartFileName, "KyvoSystemPrinting",
                                                      "printing is not available");
}
