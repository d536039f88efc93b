// The help window, linked into the program.

#include "help/HelpViewer.h"

THelpViewer* OpenHelpViewer(const QString& path, QString& problem) { return KyvoOpenHelpViewer(&path, &problem); }
