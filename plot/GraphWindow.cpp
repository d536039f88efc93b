/*
 * Shows the graph of the last answer in a window of its own and copies, saves or repaints it from
 * one cached model. An answer, a change of decimals or a changed question updates answered_ and
 * state_, drops model_ and calls Refresh, which rebuilds the model through Model only while the
 * window is visible. The canvas borrows a pointer to that model, so a dropped model has to be
 * followed by Refresh before the next paint. Painting and the reading under the pointer lay the
 * graph out separately with the same rectangle and font. Copy and Save draw the same model again
 * in the style for files.
 */
#include "plot/GraphWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QBuffer>
#include <QHelpEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStandardPaths>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "controls/KyvoMessages.h"
#include "controls/KyvoWindows.h"
#include "controls/PreferenceValues.h"
#include "help/HelpContext.h"
#include "preferences/KyvoSettings.h"
#include "preferences/WindowPlace.h"

namespace {

// The smallest drawing the graph's layout promises to keep tidy.
constexpr QSize MinimumCanvas{240, 160};
// The least point size for the graph's texts on screen. A font sized in pixels reports -1 points,
// so it is raised to this as well.
constexpr double GraphPoints = 9;
// Between the canvas's edge and the graph: room for the focus frame.
constexpr int Margin = 4;

// Read out by screen readers when the model offers neither a description nor a reason.
const QString NoAnswerDescription = QStringLiteral("No answer");

QString SettingName(const char* name) { return GraphSettingsKey + u'/' + QString::fromLatin1(name); }

// Ties a format to its file suffix and its line in the save dialog.
struct FileKind {
  GraphFileFormat format;
  const char* suffix;
  const char* filter;
};
// The dialog's filters are built in this order, and an index into them is used as an index here,
// so the two lists must stay parallel.
constexpr FileKind FileKinds[] = {
    {GraphFileFormat::Png, "png", "PNG image (*.png)"},
    {GraphFileFormat::Svg, "svg", "SVG drawing (*.svg)"},
    {GraphFileFormat::Pdf, "pdf", "PDF document (*.pdf)"},
};

}  // namespace

// --- The canvas -----------------------------------------------------------------

TGraphCanvas::TGraphCanvas(QWidget* owner) : QWidget(owner) {
  setObjectName(QStringLiteral("Canvas"));
  setAccessibleName(QStringLiteral("Graph"));
  setFocusPolicy(Qt::StrongFocus);
  // Qt then erases nothing before a paint, so paintEvent has to fill the whole widget itself, with
  // or without a model.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(MinimumCanvas + QSize(2 * Margin, 2 * Margin));
  setMouseTracking(true);  // the reading follows the pointer
}

// Turns a pointer position back into a value of x and asks the model for its reading there. With a
// panel that starts at x = -3, has its left edge at pixel 100 and takes 50 pixels per unit, pixel
// 250 gives -3 + 150 / 50 = 0. Empty without a drawable model, above or below the plot, and in an
// axis break.
QString TGraphCanvas::ReadingUnder(const QPoint& point) const {
  if (!model_ || !model_->drawable) return QString();
  // The rectangle and the font must be those paintEvent uses, or the readings drift away from the
  // curve drawn. The cast is there because the font metrics take a non-const paint device; here it
  // only measures.
  const GraphLayout layout = LayOutGraph(*model_, QRectF(rect()).adjusted(Margin, Margin, -Margin, -Margin),
                                         GraphFontMetrics(ScreenStyle().font, const_cast<TGraphCanvas*>(this)));
  if (point.y() < layout.plot.top() || point.y() > layout.plot.bottom()) return QString();
  for (std::size_t i = 0; i < layout.panels.size(); ++i) {
    const auto [l, r] = layout.panels[i];
    // A point between two panels passes this test for neither, so the loop ends without a reading.
    if (point.x() < l || point.x() > r) continue;
    return ReadingAt(*model_, layout.panelFrom[i] + (point.x() - l) / layout.panelScale[i]);
  }
  return QString();
}

// Answers tool tip requests itself, because the text depends on where the pointer is: the reading
// first, then the widget's own tool tip (the description Refresh sets), else the tip is hidden.
bool TGraphCanvas::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString reading = ReadingUnder(help->pos());
    if (!reading.isEmpty()) QToolTip::showText(help->globalPos(), reading, this);
    else if (!toolTip().isEmpty()) QToolTip::showText(help->globalPos(), toolTip(), this);
    else QToolTip::hideText();
    return true;
  }
  return QWidget::event(event);
}

void TGraphCanvas::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  // A reading on show follows the pointer.
  if (QToolTip::isVisible()) {
    // Off the curve the reading is empty and the tip on show is left to Qt, rather than replaced
    // by an empty one.
    const QString reading = ReadingUnder(event->position().toPoint());
    if (!reading.isEmpty()) QToolTip::showText(event->globalPosition().toPoint(), reading, this);
  }
}

// Keeps the pointer, not a copy: the model must outlive its use here or be replaced by another
// call. Null means there is nothing to draw but the background.
void TGraphCanvas::SetModel(const GraphModel* model) {
  model_ = model;
  update();
}

// Built anew at each use, so a changed palette, font or heading colour shows at the next repaint
// without being stored here.
GraphStyle TGraphCanvas::ScreenStyle() const {
  GraphStyle style;
  style.font = font();
  if (style.font.pointSizeF() < GraphPoints) style.font.setPointSizeF(GraphPoints);
  style.text = palette().color(QPalette::Text);
  style.lines = palette().color(QPalette::Text);
  style.background = palette().color(QPalette::Base);
  style.shading = ColorFromTColor(HeadingColourSetting);
  return style;
}

QSize TGraphCanvas::sizeHint() const { return {480, 300}; }
QSize TGraphCanvas::minimumSizeHint() const { return minimumSize(); }

void TGraphCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const GraphStyle style = ScreenStyle();
  if (!model_) {
    painter.fillRect(rect(), style.background);
    return;
  }
  // Fills the margin too, which lies outside the rectangle given to PaintGraph; that is why the
  // graph is told below not to fill its background again.
  painter.fillRect(rect(), style.background);
  GraphStyle onFilled = style;
  onFilled.fillBackground = false;
  PaintGraph(painter, QRectF(rect()).adjusted(Margin, Margin, -Margin, -Margin), *model_, onFilled);
  if (hasFocus() && keyboardFocus_) {
    // Where the keyboard is: a dotted frame just inside the edge.
    QPen pen(style.text, 1, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The frame lies within the margin of 4 pixels, so it does not cross the graph.
    painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
  }
}

void TGraphCanvas::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The frame shows where the keyboard went; a window that opens or is
  // clicked into needs none; a menu that closes leaves it as it was.
  if (event->reason() != Qt::PopupFocusReason)
    keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
                     event->reason() == Qt::ShortcutFocusReason;
  update();
}

void TGraphCanvas::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  if (event->reason() != Qt::PopupFocusReason) keyboardFocus_ = false;
  update();
}

// --- The window -------------------------------------------------------------

TGraphWindow::TGraphWindow(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("GraphWindow"));
  setWindowTitle(QStringLiteral("Graph"));
  setModal(false);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  SetHelpContext(this, GraphHelpContext);

  Canvas = new TGraphCanvas(this);
  // The context menu is made of the actions added to the canvas below, Copy and Save.
  Canvas->setContextMenuPolicy(Qt::ActionsContextMenu);

  CopyItem = new QAction(QStringLiteral("&Copy"), this);
  CopyItem->setShortcut(QKeySequence::Copy);
  connect(CopyItem, &QAction::triggered, this, [this] { CopyBtnClick(); });
  SaveItem = new QAction(QStringLiteral("&Save..."), this);
  SaveItem->setShortcut(QKeySequence::Save);
  connect(SaveItem, &QAction::triggered, this, [this] { SaveBtnClick(); });
  Canvas->addAction(CopyItem);
  Canvas->addAction(SaveItem);
  addAction(CopyItem);
  addAction(SaveItem);

  IncludeInReportBox = new QCheckBox(QStringLiteral("Include in &Report"), this);
  IncludeInReportBox->setObjectName(QStringLiteral("IncludeInReportBox"));
  IncludeInReportBox->setToolTip(QStringLiteral("Print Answer prints this graph below the answer"));
  // A store that is left alone (see OpenKyvoSettings) gives no settings:
  // the built-in values then, and nothing written.
  IncludeInReportBox->setChecked(StoredIncludeInReport());
  // Connected only after the box has its stored state, so that loading the setting does not write
  // it back.
  connect(IncludeInReportBox, &QCheckBox::toggled, this, [](bool checked) {
    const auto settings = OpenKyvoSettings();
    if (!settings) return;
    WriteSettingInteger(*settings, SettingName("Include in Report"), checked ? 1 : 0);
    SyncSettings(*settings);
  });

  const auto button = [this](const char* name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    // Enter in the window presses nothing by itself.
    b->setAutoDefault(false);
    return b;
  };
  CopyBtn = button("CopyBtn", QStringLiteral("&Copy"), QStringLiteral("Copy the graph to the clipboard (Ctrl+C)"));
  SaveBtn = button("SaveBtn", QStringLiteral("&Save..."),
                   QStringLiteral("Save the graph as a PNG, SVG or PDF file (Ctrl+S)"));
  CloseBtn = button("CloseBtn", QStringLiteral("Close"), QStringLiteral("Close the graph window (Esc)"));
  // The buttons go through the actions, so menu, shortcut and button share one path, and a
  // disabled action ignores its button too.
  connect(CopyBtn, &QPushButton::clicked, CopyItem, &QAction::trigger);
  connect(SaveBtn, &QPushButton::clicked, SaveItem, &QAction::trigger);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(IncludeInReportBox);
  buttons->addStretch(1);
  buttons->addWidget(CopyBtn);
  buttons->addWidget(SaveBtn);
  buttons->addWidget(CloseBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Canvas, 1);
  layout->addLayout(buttons);

  setTabOrder(Canvas, IncludeInReportBox);
  setTabOrder(IncludeInReportBox, CopyBtn);
  setTabOrder(CopyBtn, SaveBtn);
  setTabOrder(SaveBtn, CloseBtn);
  resize(DefaultSize);
  // The window is not visible yet, so this only leaves the canvas without a model; showEvent does
  // the rest.
  Refresh();
}

TGraphWindow::~TGraphWindow() {
  // A hidden window stored its place in hideEvent. One destroyed while visible has to do so here,
  // since the base class's destructor no longer reaches this class's hideEvent.
  if (isVisible()) StorePlace();
}

void TGraphWindow::ShowAnswer(const AnsweredQuestion& answered) {
  answered_ = answered;
  state_ = State::Answered;
  model_.reset();
  Refresh();
}

// Before the first answer this keeps the reason "No answer yet", whereas ShowQuestionChanged moves
// to Cleared from any state.
void TGraphWindow::ClearAnswer() {
  if (state_ == State::Cleared) return;
  // Before the first answer there is nothing to clear.
  if (state_ == State::NoAnswerYet && !answered_) return;
  answered_.reset();
  state_ = State::Cleared;
  model_.reset();
  Refresh();
}

void TGraphWindow::ShowQuestionChanged() {
  answered_.reset();
  state_ = State::Cleared;
  model_.reset();
  Refresh();
}

// On unless a 0 is stored: a missing value counts as 1. This reads the store, while
// IncludeInReport reads the check box.
bool TGraphWindow::StoredIncludeInReport() {
  // A store that is left alone (see OpenKyvoSettings) gives no settings:
  // the built-in value then.
  if (const auto settings = OpenKyvoSettings())
    return ReadSettingInteger(*settings, SettingName("Include in Report")).value_or(1) != 0;
  return true;
}

void TGraphWindow::SetDecimals(int decimals) {
  // Without an answer the number is dropped, as the next answer brings its own decimals. The
  // model's texts contain formatted numbers, so a real change needs a new model.
  if (!answered_ || answered_->decimals == decimals) return;
  answered_->decimals = decimals;
  model_.reset();
  Refresh();
}

// Makes the model at first use and keeps it, so whatever changes answered_ or state_ must reset
// model_. The reference returned is good until that reset. A failure is kept as well: the
// exception's text becomes the reason, and the same answer is not tried again.
const GraphModel& TGraphWindow::Model() {
  if (!model_) {
    if (state_ == State::Answered && answered_) {
      try {
        model_ = MakeGraphModel(*answered_);
      } catch (const std::exception& error) {
        model_ = GraphModel{};
        model_->reason = QString::fromLocal8Bit(error.what());
      }
    } else {
      // A fresh model is not drawable, so only the reason has to be filled in.
      model_ = GraphModel{};
      if (state_ == State::NoAnswerYet) model_->reason = QStringLiteral("No answer yet");
      // The calculator's inputs changed since the graph's answer.
      if (state_ == State::Cleared) model_->reason = QStringLiteral("The question has changed: press Calculate");
    }
  }
  return *model_;
}

bool TGraphWindow::IncludeInReport() const { return IncludeInReportBox->isChecked(); }

// A repaint is enough, since the model holds no colours and ScreenStyle reads them at each paint.
void TGraphWindow::ApplyPreferences() { Canvas->update(); }

// The model is made only while the window is shown: a hidden window is told
// every answer, and draws the last when it is opened.
void TGraphWindow::Refresh() {
  if (!isVisible()) {
    // The model may just have been dropped and is not rebuilt while hidden, so the canvas must not
    // keep its old pointer.
    Canvas->SetModel(nullptr);
    return;
  }
  const GraphModel& model = Model();
  Canvas->SetModel(&model);
  QString description = model.drawable ? model.description : model.reason;
  if (description.isEmpty()) description = NoAnswerDescription;
  Canvas->setAccessibleDescription(description);
  Canvas->setToolTip(model.drawable ? model.description : QString());
  CopyItem->setEnabled(model.drawable);
  SaveItem->setEnabled(model.drawable);
  CopyBtn->setEnabled(model.drawable);
  SaveBtn->setEnabled(model.drawable);
}

void TGraphWindow::Open() {
  // Placed before it is shown, so the window does not appear in one spot and jump to another.
  // Later openings keep the place it has.
  if (!placed_) RestorePlace();
  show();
  raise();
  activateWindow();
}

void TGraphWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Covers a window shown without Open. Refresh follows because the window counts as visible only
  // from here on.
  if (!placed_) RestorePlace();
  Refresh();
}

void TGraphWindow::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // A spontaneous hide comes from the window system, as when the window is minimized, and stores
  // nothing.
  if (!event->spontaneous()) StorePlace();
}

// --- Size and place -----------------------------------------------------------

void TGraphWindow::RestorePlace() {
  placed_ = true;
  RestoreWindowPlace(this, GraphSettingsKey, DefaultSize);
}

void TGraphWindow::StorePlace() const {
  // Before a place was restored there is none worth keeping, and storing would overwrite the saved
  // one.
  if (placed_) StoreWindowPlace(this, GraphSettingsKey);
}

// --- Copy and Save... -----------------------------------------------------------

GraphStyle TGraphWindow::FileStyle() const {
  GraphStyle style = DefaultFileGraphStyle();
  style.shading = ColorFromTColor(HeadingColourSetting);
  return style;
}

void TGraphWindow::CopyBtnClick() {
  const GraphModel& model = Model();
  if (!model.drawable) return;
  // A picture at twice the window's scale, the drawing as SVG, and the
  // answer as a line of text: each program pastes what it takes.
  const double ratio = 2 * Canvas->devicePixelRatioF();
  const QSize size = Canvas->size();
  // A canvas of 480 x 300 gives 960 x 600 pixels at a device ratio of 1, and 1440 x 900 at 1.5.
  QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  // Points as on the screen: the fonts come out as large as they look there.
  const int dotsPerMeter = qRound(Canvas->logicalDpiX() / 0.0254);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  // Lets the painter work in the canvas's own units, so the rectangle below is the unscaled size.
  image.setDevicePixelRatio(ratio);
  const GraphStyle style = FileStyle();
  // A new QImage holds undefined pixels, so it is filled before anything is drawn.
  image.fill(style.background);
  {
    // The inner block ends the painter before the image is handed on.
    QPainter painter(&image);
    PaintGraph(painter, QRectF(QPointF(0, 0), QSizeF(size)), model, style);
  }
  auto* data = new QMimeData;
  data->setImageData(image);
  GraphFileOptions options;
  options.format = GraphFileFormat::Svg;
  options.width = size.width();
  options.height = size.height();
  options.style = style;
  // If no SVG can be made, the picture and the text are still copied and this message is not
  // shown.
  QString error;
  if (const std::optional<QByteArray> svg = GraphFileContent(model, options, error))
    data->setData(QStringLiteral("image/svg+xml"), *svg);
  data->setText(model.answer.join(u' '));
  // The clipboard takes ownership of the data, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(data);
}

void TGraphWindow::SaveBtnClick() {
  if (!Model().drawable) return;
  QFileDialog dialog(this, QStringLiteral("Save Graph"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);  // overwriting asks first
  QStringList filters;
  for (const FileKind& kind : FileKinds) filters << QString::fromLatin1(kind.filter);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(QStringLiteral("png"));
  // The default suffix is added to a name typed without one, so it has to follow the filter: the
  // SVG line has index 1, which gives "svg".
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
    const qsizetype i = filters.indexOf(filter);
    if (i >= 0) dialog.setDefaultSuffix(QString::fromLatin1(FileKinds[i].suffix));
  });
  // The folder of the last save is offered again while it exists. At first it is the pictures
  // folder, and the home folder stands in for one that is unset or gone.
  if (saveFolder_.isEmpty()) saveFolder_ = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (saveFolder_.isEmpty() || !QDir(saveFolder_).exists()) saveFolder_ = QDir::homePath();
  dialog.setDirectory(saveFolder_);
  dialog.selectFile(QStringLiteral("graph.png"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().constFirst();
  saveFolder_ = QFileInfo(path).absolutePath();
  const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
  SaveGraphFile(path, chosen >= 0 ? FileKinds[chosen].format : GraphFileFormat::Png);
}

// A known suffix in the path wins over the format passed in: "curve.svg" is written as SVG even
// with the PNG filter chosen, and "curve.txt" keeps the format given. Returns false after telling
// the user when writing fails.
bool TGraphWindow::SaveGraphFile(const QString& path, GraphFileFormat format) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  for (const FileKind& kind : FileKinds)
    if (suffix == QLatin1String(kind.suffix)) format = kind.format;
  GraphFileOptions options;
  options.format = format;
  // The canvas's logical size, so the file keeps the proportions seen on screen. The resolution
  // below grows with the device ratio: 1.5 gives 144 dpi, and it does not fall below 96.
  options.width = Canvas->width();
  options.height = Canvas->height();
  // A PNG as sharp as the screen it was drawn on.
  options.dpi = std::max(96, qRound(96 * Canvas->devicePixelRatioF()));
  options.style = FileStyle();
  QString error;
  if (WriteGraphFile(Model(), path, options, error)) return true;
  ErrorMessage(error);
  return false;
}
