/*
 * Shows the progress of a report run in a small fixed-size window and lets the user stop the run.
 * ShowStatus changes the text and handles waiting events, so a click, Esc or a close request can
 * take effect in the middle of a run. These all end in CancelButtonClick, which asks the current
 * report to abort but leaves the window open.
 */
#include "reports/KyvoRPStatus.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "controls/KyvoFonts.h"
#include "controls/KyvoWindows.h"
#include "reports/KyvoDM.h"
#include "reports/ReportSystem.h"

TKyvoRPStatusForm::TKyvoRPStatusForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("KyvoRPStatusForm"));
  // A dialog border and no system-menu buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  QFont systemFont(InstalledFace(QStringLiteral("MS Sans Serif")));
  systemFont.setPixelSize(13);
  systemFont.setBold(true);
  setFont(systemFont);
  setFixedSize(361, 113);

  StatusLabel = new QLabel(this);
  StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
  StatusLabel->setGeometry(8, 8, 345, 49);
  StatusLabel->setAlignment(Qt::AlignCenter);
  StatusLabel->setWordWrap(true);

  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setGeometry(138, 70, 85, 30);
  CancelButton->setFont(KyvoFont(QStringLiteral("MS Sans Serif"), 8));
  // Push buttons in a dialog are auto-default, so without this Enter could cancel the report.
  CancelButton->setAutoDefault(false);
  if (KyvoData) CancelButton->setIcon(KyvoData->Bmps.value(TKyvoData::ReportCancelPicture));
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });

  CentreOnScreen(this);
}

void TKyvoRPStatusForm::ShowStatus(const QString& text) {
  StatusLabel->setText(text);
  // Handlers run inside this call, so the report may already be aborted when it returns.
  QCoreApplication::processEvents();
}

void TKyvoRPStatusForm::CancelButtonClick() {
  // Without a report system or a current report, cancelling does nothing.
  if (ReportSystem && ReportSystem->CurrentReport) ReportSystem->CurrentReport->AbortReport();
}

void TKyvoRPStatusForm::keyPressEvent(QKeyEvent* event) {
  // Esc presses Cancel; the window itself stays until the run frees it.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    CancelButton->click();
    // Returning here skips QDialog's own Esc handling, which would reject and hide the dialog.
    return;
  }
  QDialog::keyPressEvent(event);
}

void TKyvoRPStatusForm::closeEvent(QCloseEvent* event) {
  // Closing (Alt+F4) is a Cancel too; the run frees the window.
  CancelButtonClick();
  event->ignore();
}
