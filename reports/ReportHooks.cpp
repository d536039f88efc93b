// The report system's hooks of the main data module: the program's own setup,
// status and preview windows. Kept apart from the data module itself, whose
// pictures those windows use.

#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include "controls/KyvoMessages.h"
#include "controls/KyvoWindows.h"
#include "reports/KyvoDM.h"
#include "reports/KyvoRPPreview.h"
#include "reports/KyvoRPSetup.h"
#include "reports/KyvoRPStatus.h"
#include "reports/SystemPrinting.h"

namespace {
template <class Form>
Form* FormOf(QObject* overrideForm) {
  return qobject_cast<Form*>(overrideForm);
}
}  // namespace

void TKyvoData::RepSysOverrideSetup(TReportSystem& reportSystem, TOverrideMode mode, QObject*& overrideForm) {
  switch (mode) {
    case ovmCreate: {
      auto* form = new TKyvoRPSetupForm(CommandWindow());
      form->setWindowTitle(reportSystem.TitleSetup);
      form->ReportSystem = &reportSystem;
      overrideForm = form;
      break;
    }
    case ovmShow:
      if (auto* form = FormOf<TKyvoRPSetupForm>(overrideForm)) {
        // A print server that does not answer is told before the choice (the
        // asking takes a few seconds at most, the windows still repaint);
        // the report can still be previewed.
        if (const QString why = SystemPrinting().Unavailable(); !why.isEmpty())
          ErrorMessage(QStringLiteral("Printing is not available: %1. The report can still be previewed.").arg(why));
        form->RangeMode = false;
        reportSystem.RunAborted = form->exec() != QDialog::Accepted;
      }
      break;
    case ovmWait: break;
    case ovmFree:
      delete overrideForm;
      overrideForm = nullptr;
      break;
  }
}

void TKyvoData::RepSysOverrideStatus(TReportSystem& reportSystem, TOverrideMode mode, QObject*& overrideForm) {
  if (!reportSystem.Has(soShowStatus)) return;
  switch (mode) {
    case ovmCreate: {
      auto* form = new TKyvoRPStatusForm(CommandWindow());
      form->setWindowTitle(reportSystem.TitleStatus);
      form->ReportSystem = &reportSystem;
      overrideForm = form;
      break;
    }
    case ovmShow:
      if (auto* form = FormOf<TKyvoRPStatusForm>(overrideForm)) {
        if (reportSystem.CurrentReport) {
          QPointer<TKyvoRPStatusForm> window(form);
          reportSystem.CurrentReport->StatusLabel = [window](const QString& text) {
            if (window) window->ShowStatus(text);
          };
        }
        form->CancelButton->setText(QStringLiteral("Cancel"));
        form->CancelButton->setIcon(Bmps.value(ReportCancelPicture));
        // On screen without waiting; the other windows wait while it shows.
        form->setWindowModality(Qt::ApplicationModal);
        form->show();
        QCoreApplication::processEvents();
      }
      break;
    case ovmWait: break;
    case ovmFree:
      delete overrideForm;
      overrideForm = nullptr;
      break;
  }
}

void TKyvoData::RepSysOverridePreview(TReportSystem& reportSystem, TOverrideMode mode, QObject*& overrideForm) {
  switch (mode) {
    case ovmCreate: {
      auto* form = new TKyvoRPPreviewForm(CommandWindow());
      form->ReportSystem = &reportSystem;
      form->setWindowTitle(reportSystem.TitlePreview);
      form->resize(reportSystem.SystemPreview.FormWidth, reportSystem.SystemPreview.FormHeight);
      overrideForm = form;
      break;
    }
    case ovmShow:
      if (auto* form = FormOf<TKyvoRPPreviewForm>(overrideForm)) {
        form->TakeSettings();
        form->ShowModal();
      }
      break;
    case ovmWait: break;
    case ovmFree:
      delete overrideForm;
      overrideForm = nullptr;
      break;
  }
}

