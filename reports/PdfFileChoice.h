#pragma once

// Where a report goes as a PDF file: the save dialog every report shares
// (PDF files first, then all files; it asks before overwriting and starts in
// the folder a PDF was last saved in), and the checks made before the report
// is written, so that the dialog that asked can stay open on a name that
// cannot be written.

#include <QString>

class QWidget;

// The file chosen, with ".pdf" added to a name without an extension; empty
// when the choice was cancelled. Remembers the folder.
QString ChoosePdfFile(QWidget* parent, const QString& suggested);

// The name as it will be written: trimmed, with ".pdf" added where it has no
// extension.
QString PdfFileName(const QString& typed);

// Whether a PDF can go to name: its folder exists, it is no folder and not
// read-only. False with a message naming the file and the reason.
bool CanWritePdfTo(const QString& name, QString& error);
