// The help window for the calculator window: loaded the first time help is
// asked for.

#include "app/ProgramParts.h"
#include "help/HelpViewer.h"

THelpViewer* OpenHelpViewer(const QString& path, QString& problem) {
  using TEntry = THelpViewer* (*)(const QString*, QString*);
  static TEntry entry = nullptr;
  if (!entry) {
    QString reason;
    entry = reinterpret_cast<TEntry>(LoadProgramPart(HelpPartFileName, "KyvoOpenHelpViewer", reason));
    if (!entry) {
      problem = QStringLiteral("The help cannot be shown: %1").arg(reason);
      return nullptr;
    }
  }
  return entry(&path, &problem);
}
