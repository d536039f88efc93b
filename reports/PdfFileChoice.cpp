/*
 * Gets the name of a PDF file from the user and tests whether it can be written. ChoosePdfFile
 * passes the dialog's answer through PdfFileName, so a chosen name follows the same extension rule
 * as a typed one. CanWritePdfTo only looks at the file system and creates nothing, so its answer
 * holds for the moment of the call and the write itself can still fail.
 */
#include "reports/PdfFileChoice.h"

#include <unistd.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "reports/KyvoDM.h"
#include "reports/NativePath.h"

QString PdfFileName(const QString& typed) {
  const QString name = typed.trimmed();
  // A name with a suffix is kept: "sales" becomes "sales.pdf", "sales.txt" stays. A folder is also
  // kept, so that CanWritePdfTo can refuse it by its own name.
  if (name.isEmpty() || QFileInfo(name).isDir() || !QFileInfo(name).suffix().isEmpty()) return name;
  return name + QStringLiteral(".pdf");
}

QString ChoosePdfFile(QWidget* parent, const QString& suggested) {
  QFileDialog dialog(parent, QStringLiteral("Save as PDF"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);  // asks before a file is overwritten
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({QStringLiteral("PDF files (*.pdf)"), QStringLiteral("All Files (*.*)")});
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  QString folder = KyvoData ? KyvoData->PdfFolder : QString();
  // The remembered folder may have gone since; Documents and then the home folder stand in.
  if (folder.isEmpty() || !QDir(folder).exists()) {
    folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  }
  dialog.setDirectory(folder);
  if (!suggested.isEmpty()) dialog.selectFile(suggested);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  const QString chosen = PdfFileName(dialog.selectedFiles().first());
  // Reached only after a choice, so cancelling leaves the remembered folder alone.
  if (KyvoData) KyvoData->PdfFolder = QFileInfo(chosen).absolutePath();
  return chosen;
}

bool CanWritePdfTo(const QString& name, QString& error) {
  const QString shown = PrintablePath(name);
  if (name.trimmed().isEmpty()) {
    error = QStringLiteral("Choose the file the report is to be written to.");
    return false;
  }
  const QFileInfo file(name);
  if (file.isDir()) {
    error = QStringLiteral("Cannot write '%1': it is a folder.").arg(shown);
    return false;
  }
  // A name without a path is taken relative to the current working directory.
  const QFileInfo folder(file.absolutePath());
  if (!folder.isDir()) {
    error = QStringLiteral("Cannot write '%1': the folder '%2' does not exist.").arg(shown, PrintablePath(folder.filePath()));
    return false;
  }
  // Nobody may write it (root could all the same), or this user may not:
  // the same test the delivery makes.
  constexpr auto AnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
  if (file.exists() && ((file.permissions() & AnyWrite) == 0 ||
                        ::access(NativeFromPath(file.absoluteFilePath()).constData(), W_OK) != 0)) {
    error = QStringLiteral("Cannot write '%1': the file is read-only.").arg(shown);
    return false;
  }
  // A new file needs write permission on its folder; for an existing one only the file itself was
  // tested above.
  if (!file.exists() && ::access(NativeFromPath(folder.absoluteFilePath()).constData(), W_OK) != 0) {
    error = QStringLiteral("Cannot write '%1': the folder may not be written to.").arg(shown);
    return false;
  }
  return true;
}
