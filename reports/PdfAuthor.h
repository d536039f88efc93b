#pragma once

#include <QByteArray>
#include <QString>

// Qt's PDF writer sets a document's title and creator but not its author.
// This adds /Author to the document information dictionary of a PDF as Qt
// writes it (the dictionary in the first object, a classic cross-reference
// table) and moves the offsets after it. A file laid out otherwise is left
// as it is and false returned: the author is a courtesy, not the document.
bool AddPdfAuthor(QByteArray& pdf, const QString& author);
