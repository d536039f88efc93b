#pragma once

// The Print button of a tables window.

#include <QString>
#include <QStringList>

#include "tables/TableRows.h"

// Runs the table's report through the report system: titled by the list kind
// ("Factorials"), each page headed by the window's caption cut to 255
// characters, the rows under "Value" and the kind's value heading.
void RunTablePrint(TListKind kind, const QString& caption, const QStringList& rows);
