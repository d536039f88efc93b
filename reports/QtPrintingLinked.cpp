// The system's printing, linked into the program.

#include "reports/SystemPrinting.h"

TSystemPrinting& SystemPrinting() { return *KyvoSystemPrinting(); }
