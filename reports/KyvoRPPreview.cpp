/*
 * Shows a generated report in a window where it can be paged, zoomed, scrolled, printed and saved
 * as PDF. Buttons and menu items run the same click handlers; those for zoom and page act on the
 * file preview, whose OnZoomChange and OnPageChange callbacks then write the values into the two
 * edit fields. ReportSystem has to be set before TakeSettings, and TakeSettings called before the
 * window is shown, because showing it starts the preview. ShowModal keeps its caller waiting in a
 * local event loop, which closeEvent ends.
 */
#include "reports/KyvoRPPreview.h"

#include "controls/KyvoMessages.h"
#include "reports/PdfFileChoice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

#include "controls/KyvoConvert.h"
#include "controls/KyvoEdit.h"
#include "controls/KyvoErrors.h"
#include "controls/KyvoFonts.h"
#include "controls/KyvoStyle.h"
#include "controls/KyvoWindows.h"
#include "controls/PreferenceRules.h"
#include "controls/PreferenceValues.h"
#include "reports/FilePreview.h"
#include "reports/KyvoDM.h"
#include "reports/KyvoRPSetup.h"
#include "reports/PageSelection.h"
#include "reports/ReportSystem.h"

namespace {
constexpr TColor EditReadOnlyColour = 13417909;
}  // namespace

std::optional<double> ZoomFromText(const QString& text) {
  // Escaped because a separator such as "." would otherwise match any character in the pattern.
  const QString separator = QRegularExpression::escape(QString(DecimalSeparator));
  // The pattern is kept between calls and built again only when the decimal separator has changed;
  // the first call builds it because lastSeparator starts empty.
  static QString lastSeparator;
  static QRegularExpression number;
  if (separator != lastSeparator) {
    // Digits are needed on at least one side of the separator. With "." as separator, " 12.5 ",
    // "12.", ".5" and "1e2" are taken, while ".", "12%" and an empty text give nothing. arg puts
    // the separator in at both places marked %1.
    number.setPattern(QStringLiteral("^ *[+-]?(\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)? *$").arg(separator));
    lastSeparator = separator;
  }
  if (!number.match(text).hasMatch()) return std::nullopt;
  return static_cast<double>(StrToFloatOrZero(text));
}

// A window of the one it was opened from (a dialog to the window manager, so
// that it knows the owner), with the buttons of a main window.
TKyvoRPPreviewForm::TKyvoRPPreviewForm(QWidget* owner)
    : QMainWindow(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("KyvoRPPreviewForm"));
  setWindowTitle(QStringLiteral("Report Preview"));
  QFont arial(InstalledFace(QStringLiteral("Arial")));
  arial.setPixelSize(13);
  setFont(arial);
  resize(615, 450);

  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  // The page can take the focus: Enter in a field always has somewhere to go,
  // and the keys of the key table scroll it.
  ScrollBox1->setFocusPolicy(Qt::StrongFocus);
  // The filter lets eventFilter offer a key to the key table before the scroll area acts on it by
  // itself.
  ScrollBox1->installEventFilter(this);
  ScrollBox1->setBackgroundRole(QPalette::Dark);
  ScrollBox1->verticalScrollBar()->setSingleStep(20);
  ScrollBox1->horizontalScrollBar()->setSingleStep(20);
  setCentralWidget(ScrollBox1);
  FilePreview1 = std::make_unique<TFilePreview>(ScrollBox1);
  FilePreview1->OnZoomChange = [this] { FilePreview1ZoomChange(); };
  FilePreview1->OnPageChange = [this] { FilePreview1PageChange(); };

  // The menu bar, docked like the toolbars on a row of its own.
  MainMenu981 = new QToolBar(QStringLiteral("Menu"), this);
  MainMenu981->setObjectName(QStringLiteral("MainMenu981"));
  MainMenu981->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
  MainMenu1 = new QMenuBar(MainMenu981);
  // Keeps the menu bar inside its toolbar on platforms that would otherwise move it to a menu bar
  // shared by the whole desktop.
  MainMenu1->setNativeMenuBar(false);
  MainMenu981->addWidget(MainMenu1);
  addToolBar(Qt::TopToolBarArea, MainMenu981);
  // The break starts a new row, so the two toolbars added later stand below the menu.
  addToolBarBreak(Qt::TopToolBarArea);

  Toolbar971 = new QToolBar(QStringLiteral("Preview"), this);
  Toolbar971->setObjectName(QStringLiteral("Toolbar971"));
  Toolbar971->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
  Toolbar971->setIconSize(QSize(16, 16));
  addToolBar(Qt::TopToolBarArea, Toolbar971);
  SBZoomIn = SpeedButton("SBZoomIn", QStringLiteral("Zoom In"), TKyvoData::ZoomInPicture,
                         &TKyvoRPPreviewForm::SBZoomInClick);
  SBZoomOut = SpeedButton("SBZoomOut", QStringLiteral("Zoom Out"), TKyvoData::ZoomOutPicture,
                          &TKyvoRPPreviewForm::SBZoomOutClick);
  SBZoomPageWidth = SpeedButton("SBZoomPageWidth", QStringLiteral("Zoom Page Width"), TKyvoData::PageWidthPicture,
                                &TKyvoRPPreviewForm::SBZoomPageWidthClick);
  SBZoomPage = SpeedButton("SBZoomPage", QStringLiteral("Zoom Whole Page"), TKyvoData::WholePagePicture,
                           &TKyvoRPPreviewForm::SBZoomPageClick);
  Toolbar971->addSeparator();
  SBPrevPage = SpeedButton("SBPrevPage", QStringLiteral("Prev Page"), TKyvoData::PrevPagePicture,
                           &TKyvoRPPreviewForm::SBPrevPageClick);
  SBNextPage = SpeedButton("SBNextPage", QStringLiteral("Next Page"), TKyvoData::NextPagePicture,
                           &TKyvoRPPreviewForm::SBNextPageClick);
  Toolbar971->addSeparator();
  SBPrint = SpeedButton("SBPrint", QStringLiteral("Print Now!"), TKyvoData::PrintPicture,
                        &TKyvoRPPreviewForm::SBPrintClick);
  SBOptions = SpeedButton("SBOptions", QStringLiteral("Printer Options\nthen Print"),
                          TKyvoData::PrinterOptionsPicture, &TKyvoRPPreviewForm::SBOptionsClick);
  SBSavePdf = SpeedButton("SBSavePdf", QStringLiteral("Save as PDF (Ctrl+S)"), TKyvoData::SavePdfPicture,
                          &TKyvoRPPreviewForm::SBSavePdfClick);
  Toolbar971->addSeparator();
  SBDone = SpeedButton("SBDone", QStringLiteral("Done"), TKyvoData::DonePicture, &TKyvoRPPreviewForm::SBDoneClick);

  Toolbar972 = new QToolBar(QStringLiteral("Zoom and Page"), this);
  Toolbar972->setObjectName(QStringLiteral("Toolbar972"));
  Toolbar972->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
  addToolBar(Qt::TopToolBarArea, Toolbar972);
  // Makes one of the two edit fields. The hint is only stored as a property here, for FormCreate
  // to turn into a tool tip, and the event filter makes the scrolling keys work while the field
  // has the focus.
  const auto field = [this](const char* name, int width, const QString& hint) {
    auto* edit = new TKyvoEdit3(Toolbar972);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetEditType(etString);
    edit->SetReadOnlyOnColour(EditReadOnlyColour);
    edit->setFixedWidth(width);
    edit->setProperty("kyvoHint", hint);
    edit->installEventFilter(this);
    return edit;
  };
  auto* zoomLabel = new QLabel(QStringLiteral(" &Zoom % "), Toolbar972);
  ZoomEdit = field("ZoomEdit", 58, QStringLiteral("Enter Zoom Percentage"));
  zoomLabel->setBuddy(ZoomEdit);
  auto* pageLabel = new QLabel(QStringLiteral("  P&age # "), Toolbar972);
  PageEdit = field("PageEdit", 49, QStringLiteral("Enter Page Number"));
  pageLabel->setBuddy(PageEdit);
  PageLabel = new QLabel(QStringLiteral("Page 1 of 1"), Toolbar972);
  PageLabel->setObjectName(QStringLiteral("PageLabel"));
  PageLabel->setContentsMargins(6, 0, 6, 0);
  Toolbar972->addWidget(zoomLabel);
  Toolbar972->addWidget(ZoomEdit);
  Toolbar972->addWidget(pageLabel);
  Toolbar972->addWidget(PageEdit);
  Toolbar972->addSeparator();
  Toolbar972->addWidget(PageLabel);
  // What was typed takes effect when the field is left, not at each key.
  connect(ZoomEdit, &TKyvoEdit3::OnExit, this, [this] { ZoomEditExit(); });
  connect(PageEdit, &TKyvoEdit3::OnExit, this, [this] { PageEditExit(); });
  FilePreview1->View()->installEventFilter(this);

  // Must come last: FormCreate searches the finished widgets for hints and copies the icons of the
  // speed buttons into the menus.
  FormCreate();
}

TKyvoRPPreviewForm::~TKyvoRPPreviewForm() {
  // The fields lose the focus while the window is taken apart: their exit
  // handlers must not reach the preview, which is gone by then.
  for (QObject* field : {static_cast<QObject*>(ZoomEdit), static_cast<QObject*>(PageEdit)}) {
    disconnect(field, nullptr, this, nullptr);
    field->removeEventFilter(this);
  }
  // eventFilter reads FilePreview1, and so does this call of View(), so the filters are taken off
  // here, while the preview still exists. The members are destroyed only after this body has
  // ended.
  FilePreview1->View()->removeEventFilter(this);
  ScrollBox1->removeEventFilter(this);
}

// Makes one button of the Preview toolbar. picture is a position in the picture bank of KyvoData,
// and without that module the button simply has no icon. handler is a pointer to a member
// function, called inside RunCommand at each click, the same way the menu items call it.
QToolButton* TKyvoRPPreviewForm::SpeedButton(const char* name, const QString& hint, int picture,
                                             void (TKyvoRPPreviewForm::*handler)()) {
  auto* button = new QToolButton(Toolbar971);
  button->setObjectName(QString::fromLatin1(name));
  button->setFixedSize(25, 25);
  if (KyvoData) button->setIcon(KyvoData->Bmps.value(picture));
  button->setProperty("kyvoHint", hint);
  // A hint may have two lines, but the accessible name is one: "Printer Options\nthen Print"
  // becomes "Printer Options then Print".
  button->setAccessibleName(QString(hint).replace(u'\n', u' '));
  // A click leaves the focus where it was, in a field or on the page, so the scrolling keys go on
  // working afterwards.
  button->setFocusPolicy(Qt::NoFocus);
  connect(button, &QToolButton::clicked, this, [this, handler] { RunCommand([&] { (this->*handler)(); }); });
  Toolbar971->addWidget(button);
  return button;
}

// Finishes the window once its widgets exist: toolbar preferences, tool tips and menus.
void TKyvoRPPreviewForm::FormCreate() {
  ApplyToolbarPreferences(Toolbar971);
  ApplyToolbarPreferences(Toolbar972);
  // Goes through the children at any depth but touches only those that carry a kyvoHint property.
  // With HintStateSetting 0 they get an empty text, which shows no tool tip.
  for (QWidget* w : findChildren<QWidget*>()) {
    const QVariant hint = w->property("kyvoHint");
    if (hint.isValid()) w->setToolTip(HintStateSetting != 0 ? hint.toString() : QString());
  }

  // Each menu item shows the picture of its speed button.
  const auto item = [this](QMenu* menu, const QString& caption, QToolButton* button,
                           void (TKyvoRPPreviewForm::*handler)()) {
    QAction* action = menu->addAction(button->icon(), caption);
    connect(action, &QAction::triggered, this, [this, handler] { RunCommand([&] { (this->*handler)(); }); });
    return action;
  };
  QMenu* file = MainMenu1->addMenu(QStringLiteral("&File"));
  file->setStyle(KyvoStyle());  // items 22 pixels high
  item(file, QStringLiteral("&Print"), SBPrint, &TKyvoRPPreviewForm::SBPrintClick);
  item(file, QStringLiteral("Print &Setup"), SBOptions, &TKyvoRPPreviewForm::SBOptionsClick);
  QAction* save = item(file, QStringLiteral("Save as &PDF..."), SBSavePdf, &TKyvoRPPreviewForm::SBSavePdfClick);
  save->setShortcut(QKeySequence::Save);
  // Also added to the window itself, so that the save shortcut works while the File menu is
  // closed.
  addAction(save);
  file->addSeparator();
  item(file, QStringLiteral("E&Xit"), SBDone, &TKyvoRPPreviewForm::SBDoneClick);
  QMenu* view = MainMenu1->addMenu(QStringLiteral("&View"));
  view->setStyle(KyvoStyle());
  item(view, QStringLiteral("&Prev Page"), SBPrevPage, &TKyvoRPPreviewForm::SBPrevPageClick);
  item(view, QStringLiteral("&Next Page"), SBNextPage, &TKyvoRPPreviewForm::SBNextPageClick);
  view->addSeparator();
  item(view, QStringLiteral("Zoom &In"), SBZoomIn, &TKyvoRPPreviewForm::SBZoomInClick);
  item(view, QStringLiteral("Zoom &Out"), SBZoomOut, &TKyvoRPPreviewForm::SBZoomOutClick);
  item(view, QStringLiteral("Page &Width"), SBZoomPageWidth, &TKyvoRPPreviewForm::SBZoomPageWidthClick);
  item(view, QStringLiteral("W&hole Page"), SBZoomPage, &TKyvoRPPreviewForm::SBZoomPageClick);
}

// Needs ReportSystem; without it nothing is taken over. The preview and the file printer get a
// pointer to the report system's stream, not a copy, so the report system has to live as long as
// they use it.
void TKyvoRPPreviewForm::TakeSettings() {
  if (!ReportSystem) return;
  const TReportSystem& system = *ReportSystem;
  FilePrinter1.Stream = &system.Stream;
  FilePreview1->Stream = &system.Stream;
  FilePreview1->ZoomInc = system.SystemPreview.ZoomInc;
  // A stored page step of 0 or less becomes 1, so that a step always moves forward by at least one
  // page.
  FilePreview1->PageInc = std::max(system.SystemPreview.PageInc, 1);
  // The zoom is taken as it is, without OnZoomChange: the fields are set
  // when the preview starts.
  FilePreview1->OnZoomChange = nullptr;
  FilePreview1->SetZoomFactor(system.SystemPreview.ZoomFactor);
  FilePreview1->OnZoomChange = [this] { FilePreview1ZoomChange(); };
}

void TKyvoRPPreviewForm::ShowModal() {
  setWindowModality(Qt::ApplicationModal);
  // The window object must survive its closing, because this method still writes modalLoop_ after
  // the loop has ended and the caller still holds the window.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // Maximized only when the preview settings say so; otherwise the window opens at the size the
  // constructor gave it, 615 x 450.
  if (ReportSystem && ReportSystem->SystemPreview.FormMaximized) showMaximized();
  else show();
  QEventLoop loop;
  // Set only while the loop runs. closeEvent uses it to end the loop, and null tells it that
  // nobody is waiting.
  modalLoop_ = &loop;
  loop.exec(QEventLoop::DialogExec);
  modalLoop_ = nullptr;
}

void TKyvoRPPreviewForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  FormShow();
}

// Show events can come more than once, for example when a minimized window is restored, so the
// preview is started only when it is not active yet. The zoom field is filled first, because
// TakeSettings changed the zoom without telling the field.
void TKyvoRPPreviewForm::FormShow() {
  if (!FilePreview1->PreviewActive()) {
    FilePreview1ZoomChange();
    FilePreview1->StartPreview();
  }
}

// The preview is finished before the event loop is told to quit, so whoever called ShowModal goes
// on only after that.
void TKyvoRPPreviewForm::closeEvent(QCloseEvent* event) {
  FormClose();
  QMainWindow::closeEvent(event);
  if (modalLoop_) modalLoop_->quit();
}

void TKyvoRPPreviewForm::FormClose() {
  if (FilePreview1->PreviewActive()) FilePreview1->FinishPreview();
}

// The first resize event can arrive before the preview has started, when there is no page to draw
// yet, so an inactive preview is left alone.
void TKyvoRPPreviewForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (FilePreview1->PreviewActive()) FilePreview1->RedrawCurrentPage();
}

void TKyvoRPPreviewForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Minimizing the preview minimizes the whole program.
  if (event->type() == QEvent::WindowStateChange && isMinimized()) MinimizeApplication();
}

void TKyvoRPPreviewForm::SBZoomInClick() { FilePreview1->ZoomInStep(); }
void TKyvoRPPreviewForm::SBZoomOutClick() { FilePreview1->ZoomOutStep(); }
// The fitting zoom is worked out at the moment of the click and set like any other number.
// resizeEvent does not work it out again for a new window size.
void TKyvoRPPreviewForm::SBZoomPageWidthClick() { FilePreview1->SetZoomFactor(FilePreview1->PageWidthZoom()); }
void TKyvoRPPreviewForm::SBZoomPageClick() { FilePreview1->SetZoomFactor(FilePreview1->WholePageZoom()); }
void TKyvoRPPreviewForm::SBPrevPageClick() { FilePreview1->PreviousPageStep(); }
void TKyvoRPPreviewForm::SBNextPageClick() { FilePreview1->NextPageStep(); }
// Closing goes through closeEvent, which finishes the preview and ends the loop of ShowModal.
void TKyvoRPPreviewForm::SBDoneClick() { close(); }

// Prints the report as it stands in the stream. Nothing happens unless the report system allows
// printing from the preview, and nothing is printed when ConfirmPagesToPrint says no.
void TKyvoRPPreviewForm::SBPrintClick() {
  if (!ReportSystem || !ReportSystem->Has(soAllowPrintFromPreview)) return;
  // Read again at every click, since the setup dialog may have put another printer into the report
  // system since the last time.
  FilePrinter1.PrinterName = ReportSystem->SystemPrinter.PrinterName;
  FilePrinter1.JobTitle = ReportSystem->SystemPrinter.Title;
  if (!ReportSystem->ConfirmPagesToPrint(FilePrinter1)) return;
  QString error;
  // A failure leaves as an exception to the RunCommand around the handler, unlike saving a PDF,
  // which shows its own message.
  if (!FilePrinter1.PrintStream(error)) throw EPrinterError(error);
}

void TKyvoRPPreviewForm::SBSavePdfClick() {
  if (!ReportSystem) return;
  const QString title = ReportSystem->PdfTitle();
  QString name = ChoosePdfFile(this, title + QStringLiteral(".pdf"));
  // An empty name means that no file was chosen, so nothing is written and nothing is said.
  if (name.isEmpty()) return;
  QString error;
  // The second call runs only when the first succeeded, so no report is written to a path that was
  // refused. Both put their reason into error, and the general sentence is for a failure that gave
  // none.
  if (!CanWritePdfTo(name, error) ||
      !WriteReportPdf(ReportSystem->Stream, FilePrinter1.PagesToPrint(), name, title, error))
    ErrorMessage(error.isEmpty() ? QStringLiteral("The PDF could not be written.") : error);
}

// Chooses pages and copies first and then prints. When the report system does not allow the setup,
// the dialog is skipped and printing starts at once.
void TKyvoRPPreviewForm::SBOptionsClick() {
  if (!ReportSystem || !ReportSystem->Has(soAllowPrintFromPreview)) return;
  if (ReportSystem->Has(ssAllowPreviewSetup)) {
    bool accepted = false;
    {
      // The inner block destroys the dialog before printing begins. Its three fields must be set
      // before exec, because the dialog reads them when it is shown.
      TKyvoRPSetupForm setup(this);
      setup.RangeMode = true;
      setup.ReportSystem = ReportSystem;
      setup.FilePrinter = &FilePrinter1;
      accepted = setup.exec() == QDialog::Accepted;
    }
    FilePrinter1.KeepOwnPrinterSettings = true;
    if (!accepted) return;
  }
  // Printing takes the same way as Print Now!, so the printer name is read afresh and the pages
  // are confirmed there too.
  SBPrintClick();
}

// Called by the preview when its page changes. PageEditExit compares the field with the current
// page, so the number written here does not show the page a second time.
void TKyvoRPPreviewForm::FilePreview1PageChange() {
  const int page = FilePreview1->CurrentPageNumber();
  PageEdit->SetText(QString::number(page));
  PageLabel->setText(QStringLiteral("Page %1 of %2").arg(page).arg(FilePreview1->PageCount()));
}

void TKyvoRPPreviewForm::FilePreview1ZoomChange() {
  // The field shows one decimal: a zoom of 87.46 appears as 87.5, while the preview keeps its own
  // exact value.
  ZoomEdit->SetText(FloatToFixedText(FilePreview1->ZoomFactor(), 1));
  FilePreview1->RedrawCurrentPage();
}

void TKyvoRPPreviewForm::ZoomEditExit() {
  // A text that is not a number gives no value, and the zoom stays as it is.
  const std::optional<double> zoom = ZoomFromText(ZoomEdit->Text());
  if (zoom && *zoom != FilePreview1->ZoomFactor()) FilePreview1->SetZoomFactor(*zoom);
}

void TKyvoRPPreviewForm::PageEditExit() {
  try {
    const int page = StrToInt(PageEdit->Text());
    // Leaving the field without a change must not show the same page again.
    if (page != FilePreview1->CurrentPageNumber()) FilePreview1->ShowPage(page);
  } catch (const EConvertError&) {
    // Not a number: ignored.
  }
}

// Only scrolls; it never changes the page or the zoom. False means that the key was not used and
// the caller must pass it on.
bool TKyvoRPPreviewForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  QScrollBar* v = ScrollBox1->verticalScrollBar();
  QScrollBar* h = ScrollBox1->horizontalScrollBar();
  // Other flags, such as the one for the numeric keypad, are dropped, so that the keypad's arrows
  // count like the normal ones.
  const Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                                  Qt::MetaModifier);
  // With Shift, the paging, Home, End, Up and Down keys are refused, which leaves Shift+Home and
  // Shift+End to an edit field for selecting text.
  const bool noneOrCtrl = mods == Qt::NoModifier || mods == Qt::ControlModifier;
  const bool ctrl = mods == Qt::ControlModifier;
  const bool ctrlShift = mods == (Qt::ControlModifier | Qt::ShiftModifier);
  // Keeps the target inside the bar's range: from position 30, a Page Up in a view 400 high aims
  // at -370 and ends at 0.
  const auto set = [](QScrollBar* bar, int position) { bar->setValue(std::clamp(position, 0, bar->maximum())); };
  const int boxHeight = ScrollBox1->viewport()->height();
  const int boxWidth = ScrollBox1->viewport()->width();
  switch (key) {
    case Qt::Key_PageUp: if (!noneOrCtrl) return false; set(v, v->value() - boxHeight); return true;
    case Qt::Key_PageDown: if (!noneOrCtrl) return false; set(v, v->value() + boxHeight); return true;
    case Qt::Key_Home: if (!noneOrCtrl) return false; set(v, 0); return true;
    case Qt::Key_End: if (!noneOrCtrl) return false; set(v, v->maximum()); return true;
    case Qt::Key_Up: if (!noneOrCtrl) return false; set(v, v->value() - v->singleStep()); return true;
    case Qt::Key_Down: if (!noneOrCtrl) return false; set(v, v->value() + v->singleStep()); return true;
    case Qt::Key_Left:
      // Plain Left and Right are refused, so that they still move the cursor in an edit field.
      // Ctrl scrolls by one step, 20 as set in the constructor, and Ctrl+Shift by the width of the
      // view.
      if (ctrl) set(h, h->value() - h->singleStep());
      else if (ctrlShift) set(h, h->value() - boxWidth);
      else return false;
      return true;
    case Qt::Key_Right:
      if (ctrl) set(h, h->value() + h->singleStep());
      else if (ctrlShift) set(h, h->value() + boxWidth);
      else return false;
      return true;
    default: return false;
  }
}

void TKyvoRPPreviewForm::keyPressEvent(QKeyEvent* event) {
  if (FormKeyDown(event->key(), event->modifiers())) return;
  QMainWindow::keyPressEvent(event);
}

// The fields, the scroll area and the page view would use up many of these keys themselves, so the
// key table is asked before them. True stops the event there; any other key or event goes on to
// its widget as usual.
bool TKyvoRPPreviewForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      (watched == ZoomEdit || watched == PageEdit || watched == ScrollBox1 || watched == FilePreview1->View())) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (FormKeyDown(key->key(), key->modifiers())) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}
