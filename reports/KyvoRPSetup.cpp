/*
 * Asks where a report should go, or which pages of a finished one to print, together with the
 * printer options. RangeMode chooses between these two uses of the same dialog; it is set, with
 * ReportSystem and for a page range FilePrinter, before the dialog is shown. showEvent fills the
 * fields and remembers the values in force. OK checks the fields, OKBBClick writes them into the
 * report system and the file printer, and done can still put the old values back and keep the
 * dialog open when no page matches.
 */
#include "reports/KyvoRPSetup.h"

#include <QButtonGroup>
#include <algorithm>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <optional>

#include "controls/KyvoCheckBox.h"
#include "controls/KyvoEdit.h"
#include "controls/KyvoErrors.h"
#include "controls/KyvoFonts.h"
#include "controls/KyvoMessages.h"
#include "controls/KyvoProgram.h"
#include "controls/KyvoWindows.h"
#include "controls/PreferenceRules.h"
#include "reports/FilePrinter.h"
#include "reports/KyvoDM.h"
#include "reports/KyvoPrinterSetup.h"
#include "reports/NativePath.h"
#include "reports/PageSelection.h"
#include "reports/PdfFileChoice.h"
#include "reports/Printers.h"
#include "reports/ReportSystem.h"
#include "reports/SystemPrinting.h"

namespace {

constexpr TColor EditReadOnlyColour = 13417909;

// Sizes are given in pixels because the dialog places its widgets by fixed pixel positions; a size
// in points would change with the screen's resolution and might not fit.
QFont PixelFont(const QString& face, int pixels) {
  QFont font(InstalledFace(face));
  font.setPixelSize(pixels);
  return font;
}

}  // namespace

TKyvoRPSetupForm::TKyvoRPSetupForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("KyvoRPSetupForm"));
  setWindowTitle(QStringLiteral("Report Setup"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(287, 218);
  const QFont arial = PixelFont(QStringLiteral("Arial"), 11);
  const QFont sansSerif = PixelFont(QStringLiteral("MS Sans Serif"), 11);
  setFont(arial);

  const auto edit = [](QWidget* parent, const char* name, const QRect& geometry) {
    auto* field = new TKyvoEdit3(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetEditType(etString);
    field->SetReadOnlyOnColour(EditReadOnlyColour);
    field->setGeometry(geometry);
    return field;
  };
  const auto label = [](QWidget* parent, const QString& caption, const QRect& geometry) {
    auto* l = new QLabel(caption, parent);
    l->setGeometry(geometry);
    return l;
  };
  // At most 118 wide from the left edge of 8, a button ends at 126, inside its group of 134.
  const auto radio = [](QWidget* parent, const char* name, const QString& caption, int top) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // As wide as its caption: a click beside the caption is a click beside
    // the button.
    button->setGeometry(8, top, std::min(118, button->sizeHint().width()), 18);
    return button;
  };

  PrinterGB = new QGroupBox(QStringLiteral("Selected Printer"), this);
  PrinterGB->setGeometry(6, 4, 275, 42);
  PrinterLabel = label(PrinterGB, QStringLiteral("(none)"), {10, 18, 250, 16});
  PrinterLabel->setObjectName(QStringLiteral("PrinterLabel"));

  DestGB = new QGroupBox(QStringLiteral("Report Destination"), this);
  DestGB->setObjectName(QStringLiteral("DestGB"));
  DestGB->setGeometry(6, 50, 134, 112);
  PrinterRB = radio(DestGB, "PrinterRB", QStringLiteral("&Printer"), 18);
  PreviewRB = radio(DestGB, "PreviewRB", QStringLiteral("Pre&view"), 38);
  FileRB = radio(DestGB, "FileRB", QStringLiteral("&File"), 58);
  auto* destinations = new QButtonGroup(DestGB);
  for (QRadioButton* b : {PrinterRB, PreviewRB, FileRB}) destinations->addButton(b);
  FileNameED = edit(DestGB, "FileNameED", {8, 82, 94, 21});
  FileNameSB = new QToolButton(DestGB);
  FileNameSB->setObjectName(QStringLiteral("FileNameSB"));
  FileNameSB->setGeometry(104, 82, 22, 21);
  FileNameSB->setText(QStringLiteral("..."));
  FileNameSB->setAutoRaise(true);

  RangeGB = new QGroupBox(QStringLiteral("Print Range"), this);
  RangeGB->setObjectName(QStringLiteral("RangeGB"));
  // Both groups lie on the same spot. FormCreate hides them and FormShow shows the one that
  // RangeMode asks for.
  RangeGB->setGeometry(DestGB->geometry());
  AllRB = radio(RangeGB, "AllRB", QStringLiteral("All"), 18);
  SelectionRB = radio(RangeGB, "SelectionRB", QStringLiteral("Selection"), 38);
  PagesRB = radio(RangeGB, "PagesRB", QStringLiteral("Pages"), 58);
  AllRB->setChecked(true);
  auto* ranges = new QButtonGroup(RangeGB);
  for (QRadioButton* b : {AllRB, SelectionRB, PagesRB}) ranges->addButton(b);
  SelectionLabel = label(RangeGB, QStringLiteral("Selection"), {8, 85, 46, 14});
  SelectionED = edit(RangeGB, "SelectionED", {56, 82, 70, 21});
  // From and to use the same strip as the selection field above, so only one of the two sets may
  // be visible; SelectionRBClick and PagesRBClick swap them.
  FromLabel = label(RangeGB, QStringLiteral("From"), {8, 85, 26, 14});
  FromED = edit(RangeGB, "FromED", {36, 82, 36, 21});
  ToLabel = label(RangeGB, QStringLiteral("to"), {76, 85, 12, 14});
  ToED = edit(RangeGB, "ToED", {90, 82, 36, 21});
  for (QWidget* w : std::initializer_list<QWidget*>{SelectionLabel, SelectionED, FromLabel, FromED, ToLabel, ToED})
    w->setFont(sansSerif);
  SelectionED->setAccessibleName(QStringLiteral("Selection"));
  FromED->setAccessibleName(QStringLiteral("From"));
  ToED->setAccessibleName(QStringLiteral("to"));
  FileNameED->setAccessibleName(QStringLiteral("File name"));

  OptionsGB = new QGroupBox(QStringLiteral("Options"), this);
  OptionsGB->setGeometry(146, 50, 135, 112);
  CopiesLabel = label(OptionsGB, QStringLiteral("&Copies"), {10, 23, 40, 14});
  CopiesED = edit(OptionsGB, "CopiesED", {56, 20, 66, 21});
  CopiesLabel->setBuddy(CopiesED);
  CopiesED->setAccessibleName(QStringLiteral("Copies"));
  CollateCK = new TKyvoCheckBox(OptionsGB);
  CollateCK->setObjectName(QStringLiteral("CollateCK"));
  CollateCK->setText(QStringLiteral("C&ollate"));
  CollateCK->setGeometry(10, 52, 112, 18);
  DuplexCK = new TKyvoCheckBox(OptionsGB);
  DuplexCK->setObjectName(QStringLiteral("DuplexCK"));
  DuplexCK->setText(QStringLiteral("&Duplex"));
  DuplexCK->setGeometry(10, 78, 112, 18);

  const auto button = [this](const char* name, const QString& caption, int left, int picture) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, 174, 87, 32);
    if (KyvoData) b->setIcon(KyvoData->Bmps.value(picture));
    // Without this, Cancel or Setup would become the default button when it has the focus, and
    // Enter would press it instead of OK.
    b->setAutoDefault(false);
    return b;
  };
  OKBB = button("OKBB", QStringLiteral("   OK   "), 6, TKyvoData::ReportOKPicture);
  OKBB->setDefault(true);
  OKBB->setAccessibleName(QStringLiteral("OK"));
  CancelBB = button("CancelBB", QStringLiteral("Cancel"), 100, TKyvoData::ReportCancelPicture);
  SetupBB = button("SetupBB", QStringLiteral("&Setup"), 194, TKyvoData::PrinterSetupPicture);

  connect(OKBB, &QPushButton::clicked, this, [this] {
    // The order matters. Both checks run before anything is stored, and FileChoiceHolds may also
    // rewrite the file name that OKBBClick then reads. accept leads to done, which has the last
    // word on closing.
    if (!PageFieldsAreNumbers()) return;
    if (!RangeMode && FileRB->isChecked() && !FileChoiceHolds()) return;
    OKBBClick();
    accept();
  });
  connect(CancelBB, &QPushButton::clicked, this, &QDialog::reject);
  connect(SetupBB, &QPushButton::clicked, this, [this] { SetupBBClick(); });
  connect(FileNameSB, &QToolButton::clicked, this, [this] { FileNameSBClick(); });
  // clicked comes from the user only; a setChecked in code does not send it. FormShow therefore
  // calls FileRBClick itself when the file is chosen from the start.
  connect(PrinterRB, &QRadioButton::clicked, this, [this] { PrinterRBClick(); });
  connect(PreviewRB, &QRadioButton::clicked, this, [this] { PrinterRBClick(); });
  connect(FileRB, &QRadioButton::clicked, this, [this] { FileRBClick(); });
  connect(AllRB, &QRadioButton::clicked, this, [this] { AllRBClick(); });
  connect(SelectionRB, &QRadioButton::clicked, this, [this] { SelectionRBClick(); });
  connect(PagesRB, &QRadioButton::clicked, this, [this] { PagesRBClick(); });

  // One chain serves both uses of the dialog, since the Tab key passes over widgets that are
  // hidden or disabled.
  setTabOrder(PrinterRB, PreviewRB);
  setTabOrder(PreviewRB, FileRB);
  setTabOrder(FileRB, FileNameED);
  setTabOrder(FileNameED, AllRB);
  setTabOrder(AllRB, SelectionRB);
  setTabOrder(SelectionRB, PagesRB);
  setTabOrder(PagesRB, SelectionED);
  setTabOrder(SelectionED, FromED);
  setTabOrder(FromED, ToED);
  setTabOrder(ToED, CopiesED);
  setTabOrder(CopiesED, CollateCK);
  setTabOrder(CollateCK, DuplexCK);
  setTabOrder(DuplexCK, OKBB);
  setTabOrder(OKBB, CancelBB);
  setTabOrder(CancelBB, SetupBB);

  // Takes the current printer and gives the chosen one, or an empty text after Cancel.
  PrinterSetupDialog = [this](const QString& current) { return ChoosePrinter(this, current); };
  CentreOnScreen(this);
  FormCreate();
}

// The state before any setting is known: both groups hidden, and the selection and file name
// fields off because neither choice is made yet.
void TKyvoRPSetupForm::FormCreate() {
  for (QWidget* w : std::initializer_list<QWidget*>{FromLabel, FromED, ToLabel, ToED, RangeGB, DestGB}) w->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{SelectionLabel, SelectionED, FileNameED, FileNameSB})
    w->setEnabled(false);
  ApplyPanelPreferences(this);
}

void TKyvoRPSetupForm::showEvent(QShowEvent* event) {
  // The fields are filled before the base class handles the event. The values noted below are
  // those in force before OK changes them, and done needs them to undo a choice.
  FormShow();
  if (FilePrinter) {
    const TFilePrinter& f = *FilePrinter;
    // The values stand in the order of the fields of fileChoices_, so a change in that order has
    // to be made here too.
    fileChoices_ = {f.FirstPage, f.LastPage, f.Copies, f.SelectionText, f.CollateCopies, f.DuplexPrinting};
  }
  if (ReportSystem) {
    const TSystemPrinter& p = ReportSystem->SystemPrinter;
    systemCopies_ = p.Copies;
    systemCollate_ = p.CollateCopies;
    systemDuplex_ = p.DuplexPrinting;
  }
  QDialog::showEvent(event);
}

// OK with a file to write: a name that can be written (else an error box
// naming the file and the reason, and the dialog stays open), and an
// existing file replaced only when that was agreed to.
bool TKyvoRPSetupForm::FileChoiceHolds() {
  const QString name = PdfFileName(FileNameED->Text());
  QString error;
  // The path is tested before the question about replacing, so nobody is asked about a file that
  // could not be written anyway.
  if (!CanWritePdfTo(name, error)) {
    ErrorMessage(error);
    FileNameED->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // Asks only for an existing file that was not agreed to before. A name taken from the save
  // dialog is already in confirmedFile_, so OK does not ask a second time; a different name typed
  // afterwards does bring the question.
  if (QFileInfo::exists(name) && name != confirmedFile_ &&
      !ConfirmMessage(QStringLiteral("'%1' already exists. Replace it?").arg(PrintablePath(name))))
    return false;
  confirmedFile_ = name;
  FileNameED->SetText(name);
  return true;
}

// Every way of closing by OK or Cancel ends here. In range mode OKBBClick has already stored the
// new choices, so PagesToPrint works on them: pages 5 to 9 of a report with 3 pages give an empty
// list, and the dialog must not close.
void TKyvoRPSetupForm::done(int result) {
  if (result == QDialog::Accepted && RangeMode && FilePrinter) {
    // Starts as true, so that a selection which cannot be read lets the dialog close.
    bool matches = true;
    try {
      matches = !FilePrinter->PagesToPrint().empty();
    } catch (const EConvertError&) {
      // A bad selection item is told when the report prints.
    }
    if (!matches) {
      // Puts back what showEvent noted, so that a Cancel after the message leaves the earlier page
      // choice and printer options in force.
      TFilePrinter& f = *FilePrinter;
      f.FirstPage = fileChoices_.firstPage;
      f.LastPage = fileChoices_.lastPage;
      f.SelectionText = fileChoices_.selection;
      f.Copies = fileChoices_.copies;
      f.CollateCopies = fileChoices_.collate;
      f.DuplexPrinting = fileChoices_.duplex;
      // OKBBClick writes copies, collate and duplex to the report system as well as to the file
      // printer, so both have to be restored.
      if (ReportSystem) {
        ReportSystem->SystemPrinter.Copies = systemCopies_;
        ReportSystem->SystemPrinter.CollateCopies = systemCollate_;
        ReportSystem->SystemPrinter.DuplexPrinting = systemDuplex_;
      }
      const int pages = FilePrinter->PageCount();
      ErrorMessage(QStringLiteral("The page selection matches no page: the report has %1 %2.")
                       .arg(pages)
                       .arg(pages == 1 ? QStringLiteral("page") : QStringLiteral("pages")));
      // Returning without QDialog::done keeps the dialog open, with the user's entries still in
      // the fields.
      return;
    }
  }
  QDialog::done(result);
}

// An empty printer name in the report system stands for the default printer.
QString TKyvoRPSetupForm::SelectedPrinterName() const {
  const QString chosen = ReportSystem ? ReportSystem->SystemPrinter.PrinterName : QString();
  return chosen.isEmpty() ? DefaultPrinterName() : chosen;
}

void TKyvoRPSetupForm::UpdatePrinterLabel() {
  if (!PrinterNames().isEmpty()) {
    const QString name = SelectedPrinterName();
    // Both values go into one arg call, so a "%2" inside a printer's name is not taken for the
    // place of the port.
    PrinterLabel->setText(QStringLiteral("%1 on %2").arg(name, PrinterPort(name)));
  } else {
    PrinterLabel->setText(QStringLiteral("No printers installed!"));
  }
}

// Sets up the fields from the report system; without one they stay as FormCreate left them. What
// the user may change depends on the permissions and on whether a printer is installed.
void TKyvoRPSetupForm::FormShow() {
  if (!ReportSystem) return;
  const TReportSystem& system = *ReportSystem;
  const bool printers = !PrinterNames().isEmpty();
  UpdatePrinterLabel();
  if (RangeMode) {
    RangeGB->setEnabled(true);
    RangeGB->show();
    // For a report of 5 pages the fields start as 1, 5 and "1-5", so either way of choosing begins
    // with the whole report.
    const int pages = FilePrinter ? FilePrinter->PageCount() : 0;
    FromED->SetText(QStringLiteral("1"));
    ToED->SetText(QString::number(pages));
    SelectionED->SetText(QStringLiteral("1-") + QString::number(pages));
  } else {
    DestGB->setEnabled(true);
    DestGB->show();
    // A PDF file is written by the program itself: the file destination is
    // there with or without a printer.
    FileRB->setEnabled(true);
    if (printers) {
      PrinterRB->setEnabled(system.Has(ssAllowDestPrinter));
      PreviewRB->setEnabled(system.Has(ssAllowDestPreview));
      // The report system's default destination is followed only when there is a printer; in the
      // other branch the preview is chosen if it is allowed.
      switch (system.DefaultDest) {
        case rdPreview: PreviewRB->setChecked(true); break;
        case rdPrinter: PrinterRB->setChecked(true); break;
        case rdFile: FileRB->setChecked(true); break;
      }
    } else {
      PrinterRB->setEnabled(false);
      if (system.Has(ssAllowDestPreview)) PreviewRB->setChecked(true);
      else PreviewRB->setEnabled(false);
    }
  }
  if (printers) {
    CollateCK->setEnabled(system.Has(ssAllowCollate));
    CopiesED->setEnabled(system.Has(ssAllowCopies));
    CopiesLabel->setEnabled(system.Has(ssAllowCopies));
    DuplexCK->setEnabled(system.Has(ssAllowDuplex));
    SetupBB->setEnabled(system.Has(ssAllowPrinterSetup));
  } else {
    for (QWidget* w : std::initializer_list<QWidget*>{CollateCK, CopiesED, CopiesLabel, DuplexCK, SetupBB})
      w->setEnabled(false);
  }
  CopiesED->SetText(QString::number(system.SystemPrinter.Copies));
  // Must come after the printer options are set above, because FileRBClick switches them off again
  // and turns on the file name field.
  if (!RangeMode && FileRB->isChecked()) FileRBClick();
}

// Serves Printer and Preview alike: neither needs a file name, and both leave the printer options
// open.
void TKyvoRPSetupForm::PrinterRBClick() {
  FileNameED->setEnabled(false);
  FileNameSB->setEnabled(false);
  ApplyPrinterOptions(true);
}

// Copies, collate and duplex mean nothing for a file.
void TKyvoRPSetupForm::FileRBClick() {
  FileNameED->setEnabled(true);
  FileNameSB->setEnabled(true);
  ApplyPrinterOptions(false);
}

// An option is open only when the destination is not a file, a printer is installed and the report
// system permits it. Without a report system the permission counts as given.
void TKyvoRPSetupForm::ApplyPrinterOptions(bool forPrinter) {
  const bool printers = !PrinterNames().isEmpty();
  const auto allowed = [&](TSystemSetup setup) {
    return forPrinter && printers && (!ReportSystem || ReportSystem->Has(setup));
  };
  CollateCK->setEnabled(allowed(ssAllowCollate));
  CopiesED->setEnabled(allowed(ssAllowCopies));
  CopiesLabel->setEnabled(allowed(ssAllowCopies));
  DuplexCK->setEnabled(allowed(ssAllowDuplex));
}

// The fields that are visible stay where they are and are only disabled, so their text is kept for
// a later change of mind.
void TKyvoRPSetupForm::AllRBClick() {
  for (QWidget* w : std::initializer_list<QWidget*>{SelectionLabel, SelectionED, FromLabel, FromED, ToLabel, ToED})
    w->setEnabled(false);
}

void TKyvoRPSetupForm::SelectionRBClick() {
  if (!SelectionRB->isChecked()) return;
  // The other set is hidden first because it covers the same place in the group.
  for (QWidget* w : std::initializer_list<QWidget*>{FromLabel, FromED, ToLabel, ToED}) w->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{SelectionLabel, SelectionED}) {
    w->setEnabled(true);
    w->show();
  }
}

void TKyvoRPSetupForm::PagesRBClick() {
  if (!PagesRB->isChecked()) return;
  for (QWidget* w : std::initializer_list<QWidget*>{SelectionLabel, SelectionED}) w->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{FromLabel, FromED, ToLabel, ToED}) {
    w->setEnabled(true);
    w->show();
  }
}

void TKyvoRPSetupForm::FileNameSBClick() {
  const QString chosen = ChoosePdfFile(this, FileNameED->Text());
  if (chosen.isEmpty()) return;
  FileNameED->SetText(chosen);
  confirmedFile_ = chosen;  // the save dialog asked before overwriting it
}

// The chosen printer goes into the report system at once, not at OK. After a Cancel in the printer
// dialog the name is empty and the old printer stays.
void TKyvoRPSetupForm::SetupBBClick() {
  if (ReportSystem && PrinterSetupDialog) {
    const QString chosen = PrinterSetupDialog(SelectedPrinterName());
    if (!chosen.isEmpty()) ReportSystem->SystemPrinter.PrinterName = chosen;
  }
  UpdatePrinterLabel();
}

// Pages From and to, when chosen, must be whole numbers: otherwise the error
// is shown, nothing is taken or printed, and the dialog stays open on the
// field.
bool TKyvoRPSetupForm::PageFieldsAreNumbers() {
  // The page fields count only in range mode with Pages chosen; otherwise whatever stands in them
  // must not block OK.
  if (!RangeMode || !PagesRB->isChecked()) return true;
  for (TKyvoEdit3* field : {FromED, ToED}) {
    try {
      // Only the exception matters here, so the number is dropped; OKBBClick converts the same
      // texts again and can rely on them.
      StrToInt(field->Text());
    } catch (const EConvertError& error) {
      ReportApplicationError(error);
      field->setFocus(Qt::OtherFocusReason);
      field->selectAll();
      return false;
    }
  }
  return true;
}

// Stores the entries; the checks were made before it is called. Without a report system it does
// nothing.
void TKyvoRPSetupForm::OKBBClick() {
  if (!ReportSystem) return;
  TReportSystem& system = *ReportSystem;
  TSystemPrinter& p = system.SystemPrinter;
  // The copies text read leniently: anything but a whole number is ignored.
  const auto copies = [this]() -> std::optional<int> {
    try {
      return StrToInt(CopiesED->Text());
    } catch (const EConvertError&) {
      // No value makes the callers below keep the number of copies they had.
      return std::nullopt;
    }
  };
  RunCommand([&] {
    // In range mode without a file printer neither branch runs, and only the printer options at
    // the end are stored.
    if (RangeMode && FilePrinter) {
      TFilePrinter& f = *FilePrinter;
      // Starts from the whole report with no selection, which is what All means, so that nothing
      // remains from an earlier choice. Pages 2 to 4 then replace the 1 and 9999, while a
      // selection only fills its text.
      f.FirstPage = 1;
      f.LastPage = 9999;
      f.SelectionText.clear();
      if (SelectionRB->isChecked()) {
        f.SelectionText = SelectionED->Text();
      } else if (PagesRB->isChecked()) {
        f.FirstPage = StrToInt(FromED->Text());
        f.LastPage = StrToInt(ToED->Text());
      }
      if (system.Has(ssAllowCopies))
        if (const auto n = copies()) f.Copies = *n;
      if (system.Has(ssAllowCollate)) f.CollateCopies = CollateCK->isChecked();
      if (system.Has(ssAllowDuplex) && DuplexCK->isChecked()) f.DuplexPrinting = true;
    } else if (!RangeMode) {
      if (PrinterRB->isChecked()) {
        system.RunDestination = rdPrinter;
        // The file name is cleared, so that one from an earlier run does not stay behind when the
        // report goes elsewhere.
        system.DestinationFileName.clear();
      } else if (PreviewRB->isChecked()) {
        system.RunDestination = rdPreview;
        system.DestinationFileName.clear();
      } else {
        system.RunDestination = rdFile;
        // The name FileChoiceHolds has tested and written back into the field.
        system.DestinationFileName = FileNameED->Text();
      }
    }
    // Done in both modes, so the report system holds the same printer options as the file printer.
    if (system.Has(ssAllowCopies))
      if (const auto n = copies()) p.Copies = *n;
    if (system.Has(ssAllowCollate)) p.CollateCopies = CollateCK->isChecked();
    if (system.Has(ssAllowDuplex) && DuplexCK->isChecked()) p.DuplexPrinting = true;
  });
}
