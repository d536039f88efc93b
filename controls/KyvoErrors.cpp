/*
 * Passes error texts to a replaceable reporter, or to ErrorMessage while none is set.
 */
#include "controls/KyvoErrors.h"

#include "controls/KyvoMessages.h"

namespace {
std::function<void(const QString&)>& Reporter() {
  // Built on first use, so static initialisation order does not matter.
  static std::function<void(const QString&)> reporter;
  return reporter;
}
}  // namespace

void SetApplicationErrorReporter(std::function<void(const QString&)> reporter) { Reporter() = std::move(reporter); }

void ReportApplicationError(const QString& text) {
  if (Reporter()) Reporter()(text);
  else ErrorMessage(text);
}

void ReportApplicationError(const std::exception& error) { ReportApplicationError(QString::fromUtf8(error.what())); }
