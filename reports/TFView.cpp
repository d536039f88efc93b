/*
 * Shows a text file in a modal window and prints it through the report system. ViewTextFile checks
 * the file, builds the window, loads the text and only then runs the dialog. The Print button
 * installs rPrintTF as the report system's OnPrint handler and starts a run, which calls back to
 * print the lines already loaded, without reading the file again. ReportSystem must be set before
 * printing, or the button prints nothing.
 */
#include "reports/TFView.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QPushButton>

#include "controls/KyvoConvert.h"
#include "controls/KyvoErrors.h"
#include "controls/KyvoFonts.h"
#include "controls/KyvoMessages.h"
#include "controls/KyvoWindows.h"
#include "reports/KyvoDM.h"
#include "reports/ReportSystem.h"
#include "reports/TextReport.h"

TTFViewForm* TFViewForm = nullptr;

TTextFileViewer::TTextFileViewer(QWidget* owner) : QPlainTextEdit(owner) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  // Comes after setReadOnly, which sets these flags itself and would otherwise replace them.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Fixedsys: the system's fixed-pitch font, else any monospaced one.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // QFontInfo describes the font really matched, which may be proportional even though a fixed one
  // was asked for.
  if (!QFontInfo(fixed).fixedPitch()) {
    fixed = QFont(QStringLiteral("Liberation Mono"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
  }
  fixed.setPointSize(10);
  setFont(fixed);
  setCursorWidth(2);
}

bool TTextFileViewer::Open(QString& error) {
  // ReadTextFileLines fills the list only on success, so clearing it first leaves the viewer empty
  // after a failure instead of showing the previous file.
  lines_.clear();
  open_ = ReadTextFileLines(FileName, lines_, error);
  setPlainText(lines_.join(u'\n'));
  return open_;
}

QString TTextFileViewer::ViewerLine(int i) const {
  if (i < 0 || i >= lines_.size()) return QString();
  return LeftChars(lines_[i], PrintedLineLimit);
}

TTFViewForm::TTFViewForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("TFViewForm"));
  QFont systemFont(InstalledFace(QStringLiteral("MS Sans Serif")));
  systemFont.setPixelSize(13);
  systemFont.setBold(true);
  setFont(systemFont);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMaximizeButtonHint);

  TF = new TTextFileViewer(this);
  TF->setObjectName(QStringLiteral("TF"));
  TF->setGeometry(5, 5, 621, 386);

  CloseBtn = new QPushButton(QStringLiteral("&OK"), this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CloseBtn->resize(85, 26);
  CloseBtn->setDefault(true);
  PrintBtn = new QPushButton(QStringLiteral("Print"), this);
  PrintBtn->setObjectName(QStringLiteral("PrintBtn"));
  PrintBtn->setGeometry(11, 400, 85, 26);
  PrintBtn->setToolTip(QStringLiteral("Print Text File"));
  // An auto-default button becomes the dialog's default when it has the focus; with this off,
  // Enter stays with OK.
  PrintBtn->setAutoDefault(false);
  if (KyvoData) {
    CloseBtn->setIcon(KyvoData->Bmps.value(TKyvoData::ReportOKPicture));
    PrintBtn->setIcon(KyvoData->Bmps.value(TKyvoData::PrintPicture));
  }
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(PrintBtn, &QPushButton::clicked, this, [this] {
    RunCommand([this] { PrintBtnClick(); });
    // The viewer closes after the print command without looking at its outcome, so a cancelled
    // report closes it as well.
    accept();
  });

  // Outer size 639 by 458 with the usual frame: client 631 by 431.
  resize(631, 431);
  // Qt holds back the resize event of a window not yet shown, so the controls are placed here
  // directly.
  FormResize();
  CentreOnScreen(this);
}

void TTFViewForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FormResize();
}

// The text fills the window above the row of buttons: OK at the right, Print
// at the left, both 5 pixels above the bottom edge (the designed places at
// the designed size), so a larger window never puts Print over the text.
void TTFViewForm::FormResize() {
  const int c = width(), h = height();
  // At 631 by 431 OK goes to 541, 400 and the text is 621 by 390, which ends at 395, 5 pixels
  // above the buttons.
  CloseBtn->move(c - CloseBtn->width() - 5, h - CloseBtn->height() - 5);
  PrintBtn->move(PrintBtn->x(), h - PrintBtn->height() - 5);
  TF->setGeometry(5, 5, c - 10, h - CloseBtn->height() - 15);
}

void TTFViewForm::PrintBtnClick() {
  if (!ReportSystem) return;
  ReportSystem->TitlePreview = windowTitle();
  ReportSystem->DocumentTitle.clear();
  ReportSystem->TitleStatus = QStringLiteral("Report Status for ") + windowTitle();
  ReportSystem->OnPrint = [this](TBaseReport& report) { rPrintTF(report); };
  // The handler belongs to this window: it goes when the run ends.
  struct Forget {
    TReportSystem* system;
    // Also runs when RunReport throws, for instance on a printer error, so no handler holding a
    // pointer to this window is left behind.
    ~Forget() { system->OnPrint = nullptr; }
  } forget{ReportSystem};
  ReportSystem->RunReport();
}

void TTFViewForm::rPrintTF(TBaseReport& report) {
  PrintTextLines(report, TF->Lines(), windowTitle(), PageHeading ? PageHeading : PrintPageHeading);
}

void ViewTextFile(const QString& fileName, const QString& caption, TReportSystem& reportSystem,
                  TPageHeadingRoutine pageHeading) {
  const QFileInfo file(fileName);
  if (!file.exists() || file.isDir()) {
    WarningMessage(QStringLiteral("File Not Found!"));
    return;
  }
  TTFViewForm form(CommandWindow());
  TFViewForm = &form;
  // Declared after the form, so the global pointer is null again before the form is destroyed.
  struct Forget {
    ~Forget() { TFViewForm = nullptr; }
  } forget;
  form.setWindowTitle(caption.isEmpty() ? fileName : LeftChars(caption, 255));
  form.TF->FileName = fileName;
  // A file can exist and still be unreadable or too large; then the reason is shown and the window
  // never opens.
  if (QString error; !form.TF->Open(error)) {
    ErrorMessage(error);
    return;
  }
  form.PrintBtn->setVisible(true);
  form.ReportSystem = &reportSystem;
  form.PageHeading = pageHeading;
  form.exec();
}
