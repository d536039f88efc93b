#pragma once

// The Print button of a tables window.

#include <QString>
#include <QStringList>
#include <memory>

#include "tables/NumberTable.h"

#include "tables/TableRows.h"

// Runs the table's report through the report system: titled by the list kind
// ("Factorials"), each page headed by the window's caption cut to 255
// characters, the rows under "Value" and the kind's value heading.
void RunTablePrint(TListKind kind, const QString& caption, const QStringList& rows);

// Runs a table of numbers' report: titled by the table, on a page turned
// where the table is wide, the numbers in the regional decimal separator.
void RunNumberTablePrint(std::shared_ptr<const NumberTable> table);
