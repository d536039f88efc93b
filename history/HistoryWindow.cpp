/*
 * Shows the stored history in a filtered table and lets the user restore, copy, save, print,
 * delete or clear answers. The table shows a filter proxy over the store's model, so row numbers
 * from the view are mapped back to the model before an entry is read or deleted. Buttons and
 * shortcuts lead to the same handlers, which get their rows from SelectedRows or SelectedEntries.
 * Deleting and clearing go through the store, which also updates the file; when that fails, a note
 * below the table gives the reason. The window's place is restored once and stored when it is
 * hidden.
 */
#include "history/HistoryWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/KyvoMessages.h"
#include "engine/Kinds.h"
#include "controls/KyvoWindows.h"
#include "help/HelpContext.h"
#include "history/HistoryModel.h"
#include "history/HistoryPrinting.h"
#include "history/HistoryStore.h"
#include "preferences/WindowPlace.h"
#include "reports/KyvoDM.h"
#include "reports/OutputFile.h"

namespace {

const QString HistorySettingsKey = QStringLiteral("KyvoPDF/History");

}  // namespace

THistoryWindow::THistoryWindow(THistoryStore& store, QWidget* owner) : QDialog(owner), store_(store) {
  setObjectName(QStringLiteral("HistoryWindow"));
  setWindowTitle(QStringLiteral("History"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setSizeGripEnabled(true);
  SetHelpContext(this, HistoryHelpContext);

  Filter = new QLineEdit(this);
  Filter->setObjectName(QStringLiteral("Filter"));
  Filter->setClearButtonEnabled(true);
  Filter->setPlaceholderText(QStringLiteral("Any text in a row"));
  Filter->setToolTip(QStringLiteral("Shows only the rows with this text in them"));
  auto* filterLabel = new QLabel(QStringLiteral("&Filter:"), this);
  filterLabel->setBuddy(Filter);

  proxy_ = new THistoryFilter(this);
  // Model() reads the history's file if nothing has yet, so building this window may be its first
  // use.
  proxy_->setSourceModel(&store_.Model());
  connect(Filter, &QLineEdit::textChanged, proxy_, &THistoryFilter::SetFilterText);

  Table = new QTableView(this);
  Table->setObjectName(QStringLiteral("Table"));
  Table->setModel(proxy_);
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab then leaves the table for the buttons instead of walking from cell to cell.
  Table->setTabKeyNavigation(false);
  Table->setWordWrap(false);
  Table->verticalHeader()->hide();
  Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 6);
  Table->horizontalHeader()->setStretchLastSection(true);
  Table->horizontalHeader()->setHighlightSections(false);
  Table->setAccessibleName(QStringLiteral("Answers, newest first"));
  // Wide enough for what a column holds at the default accuracy, and for
  // its heading.
  const QFontMetrics metrics = Table->fontMetrics();
  // The heading's font can differ from the cells', so each is measured with its own metrics.
  const QFontMetrics headings = Table->horizontalHeader()->fontMetrics();
  int longestKind = 0;
  for (const DistributionRow& row : DistributionRows())
    longestKind = std::max(longestKind, metrics.horizontalAdvance(QString::fromUtf8(row.caption)));
  // One sample text per column, in the order of HistoryColumn, so a new column needs its width
  // here. The last is 0 because that column stretches; its heading alone sets its starting width.
  const int widths[HistoryColumnCount] = {
      metrics.horizontalAdvance(QStringLiteral("2026-12-18 09:41:05")), longestKind,
      metrics.horizontalAdvance(QStringLiteral("μ = 100.0000000, σ = 15.0000000")),
      metrics.horizontalAdvance(QStringLiteral("P(-1.9600000 ≤ X ≤ 1.9600000)")),
      metrics.horizontalAdvance(QStringLiteral("0.0000000000")), 0};
  for (int c = 0; c < HistoryColumnCount; ++c)
    Table->setColumnWidth(c, std::max(widths[c], headings.horizontalAdvance(HistoryHeading(c))) + 24);
  // Room for a few rows however little room the screen leaves.
  Table->setMinimumHeight(Table->horizontalHeader()->sizeHint().height() +
                          6 * Table->verticalHeader()->defaultSectionSize() + 2 * Table->frameWidth());
  // Lets eventFilter see Enter before the table handles it.
  Table->installEventFilter(this);
  connect(Table, &QTableView::doubleClicked, this, [this] { RestoreCurrent(); });
  // The top row is current from the start, so that Enter restores it.
  connect(proxy_, &QAbstractItemModel::modelReset, this, [this] {
    // A reset clears the view's current index. Deleting reloads the model through a reset, so
    // DeleteBtnClick picks its own row afterwards.
    if (proxy_->rowCount() > 0) Table->setCurrentIndex(proxy_->index(0, 0));
  });
  connect(proxy_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first) {
    // A new answer that passes the filter arrives as row 0 and becomes current; one that the
    // filter hides inserts nothing here and leaves the current row alone.
    if (first == 0) Table->setCurrentIndex(proxy_->index(0, 0));
  });

  const auto action = [this](const QString& text, const QKeySequence& keys, void (THistoryWindow::*handler)()) {
    auto* a = new QAction(text, this);
    a->setShortcut(keys);
    // With this context the shortcut works wherever the focus is inside the window; Print keeps
    // it, Copy and Delete are narrowed below.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QAction::triggered, this, handler);
    addAction(a);
    return a;
  };
  QAction* copyItem = action(QStringLiteral("&Copy"), QKeySequence::Copy, &THistoryWindow::CopyBtnClick);
  QAction* deleteItem = action(QStringLiteral("&Delete"), QKeySequence::Delete, &THistoryWindow::DeleteBtnClick);
  QAction* printItem = action(QStringLiteral("&Print..."), QKeySequence::Print, &THistoryWindow::PrintBtnClick);
  // Ctrl+C and Delete in the filter field are the field's own.
  Table->addAction(copyItem);
  Table->addAction(deleteItem);
  removeAction(copyItem);
  removeAction(deleteItem);
  // WidgetShortcut fires only while the table itself has the focus, the widget these actions now
  // belong to.
  copyItem->setShortcutContext(Qt::WidgetShortcut);
  deleteItem->setShortcutContext(Qt::WidgetShortcut);
  // The menu is made from the table's own actions, Copy and Delete; Print belongs to the window
  // and does not appear in it.
  Table->setContextMenuPolicy(Qt::ActionsContextMenu);
  (void)printItem;

  const auto button = [this](const char* name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    // In a QDialog a push button is auto-default unless told otherwise, and Enter in the filter
    // field would then click one.
    b->setAutoDefault(false);
    return b;
  };
  RestoreBtn = button("RestoreBtn", QStringLiteral("&Restore"),
                      QStringLiteral("Put the question back into the calculator with its answer (Enter)"));
  CopyBtn = button("CopyBtn", QStringLiteral("&Copy"),
                   QStringLiteral("Copy the selected rows as tab-separated text with headings (Ctrl+C)"));
  SaveBtn = button("SaveBtn", QStringLiteral("Save as CS&V..."),
                   QStringLiteral("Save the selected rows (all rows when none is selected) as a CSV file"));
  PrintBtn = button("PrintBtn", QStringLiteral("&Print..."),
                    QStringLiteral("Print the selected rows (all rows when none is selected) (Ctrl+P)"));
  DeleteBtn = button("DeleteBtn", QStringLiteral("&Delete"), QStringLiteral("Delete the selected rows (Del)"));
  ClearBtn = button("ClearBtn", QStringLiteral("Clear &History"), QStringLiteral("Delete every row, after asking"));
  CloseBtn = button("CloseBtn", QStringLiteral("Close"), QStringLiteral("Close the history window (Esc)"));
  connect(RestoreBtn, &QPushButton::clicked, this, &THistoryWindow::RestoreCurrent);
  connect(CopyBtn, &QPushButton::clicked, this, &THistoryWindow::CopyBtnClick);
  connect(SaveBtn, &QPushButton::clicked, this, &THistoryWindow::SaveBtnClick);
  connect(PrintBtn, &QPushButton::clicked, this, &THistoryWindow::PrintBtnClick);
  connect(DeleteBtn, &QPushButton::clicked, this, &THistoryWindow::DeleteBtnClick);
  connect(ClearBtn, &QPushButton::clicked, this, &THistoryWindow::ClearBtnClick);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);

  Note = new QLabel(this);
  Note->setObjectName(QStringLiteral("Note"));
  Note->setWordWrap(true);
  Note->hide();

  auto* filterRow = new QHBoxLayout;
  filterRow->addWidget(filterLabel);
  filterRow->addWidget(Filter, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {RestoreBtn, CopyBtn, SaveBtn, PrintBtn, DeleteBtn, ClearBtn}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(CloseBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(filterRow);
  layout->addWidget(Table, 1);
  layout->addWidget(Note);
  layout->addLayout(buttons);

  setTabOrder(Filter, Table);
  QWidget* previous = Table;
  for (QPushButton* b : {RestoreBtn, CopyBtn, SaveBtn, PrintBtn, DeleteBtn, ClearBtn, CloseBtn}) {
    setTabOrder(previous, b);
    previous = b;
  }
  // The model was filled before the reset handler was connected, so the first row is made current
  // here as well.
  if (proxy_->rowCount() > 0) Table->setCurrentIndex(proxy_->index(0, 0));
  Table->setFocus();
}

THistoryWindow::~THistoryWindow() {
  // By the time the base class hides the window, this class's hideEvent is no longer reached, so a
  // window destroyed while visible stores its place here.
  if (isVisible()) StorePlace();
}

void THistoryWindow::SetNote(const QString& note) {
  Note->setText(note);
  Note->setVisible(!note.isEmpty());
}

bool THistoryWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Table && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the keypad carries KeypadModifier, which is masked out so that both keys restore.
    // With Ctrl, Shift or Alt held the key takes its usual way.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        !(key->modifiers() & ~(Qt::KeypadModifier))) {
      RestoreCurrent();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Returns rows of the model, not of the view. Sorted upwards they run newest first, whatever order
// the rows were clicked in.
QList<int> THistoryWindow::SelectedRows() const {
  QList<int> rows;
  for (const QModelIndex& index : Table->selectionModel()->selectedRows())
    rows.append(proxy_->mapToSource(index).row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::vector<HistoryEntry> THistoryWindow::SelectedEntries(bool allWhenNone) const {
  std::vector<HistoryEntry> entries;
  const THistoryModel& model = store_.Model();
  QList<int> rows = SelectedRows();
  // With nothing selected, "all" means the rows the filter lets through: a filter that leaves 12
  // of 200 rows gives 12 entries.
  if (rows.isEmpty() && allWhenNone)
    for (int r = 0; r < proxy_->rowCount(); ++r) rows.append(proxy_->mapToSource(proxy_->index(r, 0)).row());
  for (const int row : rows) entries.push_back(model.Entry(row));
  return entries;
}

void THistoryWindow::RestoreCurrent() {
  // Works on the current row, not the selection: with five rows selected, the one holding the
  // focus is restored.
  const QModelIndex current = Table->currentIndex();
  if (!current.isValid()) return;
  emit RestoreRequested(store_.Model().Entry(proxy_->mapToSource(current).row()));
}

void THistoryWindow::CopyBtnClick() {
  const std::vector<HistoryEntry> entries = SelectedEntries(false);
  if (entries.empty()) return;
  QGuiApplication::clipboard()->setText(HistoryTable(entries, HistoryTextFormat::TabSeparated));
}

void THistoryWindow::SaveBtnClick() {
  if (proxy_->rowCount() == 0) return;
  if (saveFolder_.isEmpty()) saveFolder_ = QDir::homePath();
  const QString path =
      QFileDialog::getSaveFileName(this, QStringLiteral("Save as CSV"), saveFolder_ + QStringLiteral("/history.csv"),
                                   QStringLiteral("CSV files (*.csv);;All files (*)"));
  if (path.isEmpty()) return;
  // Remembered before the file is written, so the next dialog starts in this folder even if saving
  // fails.
  saveFolder_ = QFileInfo(path).absolutePath();
  SaveCsvFile(path);
}

// Takes the path ready-made, so the rows can be saved without the file dialog. The text goes out
// as UTF-8, and a failure is shown to the user as well as returned.
bool THistoryWindow::SaveCsvFile(const QString& path) {
  QString error;
  if (DeliverFile(HistoryTable(SelectedEntries(true), HistoryTextFormat::Csv).toUtf8(), path, error)) return true;
  ErrorMessage(error);
  return false;
}

void THistoryWindow::PrintBtnClick() {
  const std::vector<HistoryEntry> entries = SelectedEntries(true);
  if (entries.empty()) return;
  // The entries are captured by value, so the report has its own copy and does not depend on this
  // function's locals or on later changes to the model.
  ProduceReport(HistoryReportTitle, [entries](TBaseReport& report) { PrintHistoryReport(report, entries); });
}

void THistoryWindow::DeleteBtnClick() {
  const QList<int> rows = SelectedRows();
  if (rows.isEmpty()) return;
  // Read before the deletion, which changes the model and with it the selection.
  const int first = Table->selectionModel()->selectedRows().value(0).row();
  // False means that the file could not be written; the rows are gone from the model all the same,
  // and the note says that the history now lasts for this session.
  if (!store_.Delete(rows)) SetNote(QStringLiteral("The history is kept for this session only: ") +
                                    store_.SessionOnlyReason());
  // Keeps the cursor near the deleted row. With 10 rows and the last one (9) deleted, 9 remain and
  // min(9, 8) makes row 8 current; with no rows left there is nothing to select.
  if (proxy_->rowCount() > 0) Table->setCurrentIndex(proxy_->index(std::min(first, proxy_->rowCount() - 1), 0));
}

void THistoryWindow::ClearBtnClick() {
  if (store_.Model().rowCount() == 0) return;
  // The count is the model's, not the filter's, because clearing also removes the rows that the
  // filter hides.
  if (!ConfirmMessage(QStringLiteral("Delete all %1 answers of the history?").arg(store_.Model().rowCount())))
    return;
  if (!store_.Clear()) SetNote(QStringLiteral("The history is kept for this session only: ") +
                               store_.SessionOnlyReason());
}

void THistoryWindow::Open() {
  // Placed before show, so that the window does not appear somewhere else first and then jump. For
  // a window already open, the calls below just bring it to the front.
  if (!placed_) RestorePlace();
  show();
  raise();
  activateWindow();
  Table->setFocus();
}

void THistoryWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Covers a window shown without Open; placed_ keeps a place the user has since chosen from being
  // reset.
  if (!placed_) RestorePlace();
}

void THistoryWindow::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // A spontaneous hide comes from the window system, for instance on minimizing; the place is
  // stored when the program itself hides the window, as closing does.
  if (!event->spontaneous()) StorePlace();
}

void THistoryWindow::RestorePlace() {
  placed_ = true;
  // As wide as the columns at first.
  int columns = 0;
  for (int c = 0; c < HistoryColumnCount; ++c) columns += Table->columnWidth(c);
  // The columns, the frame on both sides, the scroll bar and 24 pixels to spare, but no less than
  // the default width. Columns of 900 with a frame of 1 and a scroll bar of 14 ask for 900 + 2 +
  // 14 + 24 = 940.
  const QSize size(std::max(DefaultSize.width(), columns + 2 * Table->frameWidth() +
                                                     Table->verticalScrollBar()->sizeHint().width() + 24),
                   DefaultSize.height());
  RestoreWindowPlace(this, HistorySettingsKey, size);
}

void THistoryWindow::StorePlace() const {
  // A window that was never placed has no place worth keeping, and storing one would overwrite the
  // place saved earlier.
  if (placed_) StoreWindowPlace(this, HistorySettingsKey);
}
