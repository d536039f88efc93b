/*
 * Shows coefficients, factorials or permutations as a two-column list in a modal dialog that can
 * also print it. The three Show functions at the end share ShowList, which builds all the row
 * texts behind a wait window and only then creates the dialog and fills its model. The model keeps
 * each row as one string and splits it when the view asks for a cell. Printing takes the kind, the
 * window title and the model's rows, so all three must be set before the dialog runs.
 */
#include "tables/StatList.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <memory>

#include "controls/KyvoButton.h"
#include "controls/KyvoColours.h"
#include "controls/KyvoConvert.h"
#include "controls/KyvoErrors.h"
#include "controls/KyvoFonts.h"
#include "controls/KyvoWindows.h"
#include "reports/KyvoDM.h"
#include "controls/PreferenceValues.h"
#include "dialogs/WaitForm.h"
#include "tables/TablePrintRun.h"
#include "tables/TablePrinting.h"

// ---------------------------------------------------------------------------
// TTableRowsModel

TTableRowsModel::TTableRowsModel(QObject* owner) : QAbstractTableModel(owner) {}

void TTableRowsModel::SetRows(QStringList rows) {
  // The swap has to sit between the two reset calls: they make attached views drop their old
  // indexes and read the row count afresh.
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int TTableRowsModel::rowCount(const QModelIndex& parent) const {
  // The table is flat, so a valid parent, which is a cell, has no rows beneath it.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TTableRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant TTableRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  // The three roles share one text, so a value the column cuts short with an ellipsis can be read
  // in full in its tooltip.
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole) return {};
  const QString& row = rows_[index.row()];
  // Only the first delimiter splits the row; later ones stay in the value. With the delimiter at
  // position 1, the first column is the one character before it and the second starts at position
  // 2.
  const qsizetype split = row.indexOf(Delimiter());
  // A row without the delimiter is all first column.
  if (split < 0) return index.column() == 0 ? row : QString();
  return index.column() == 0 ? row.left(split) : row.mid(split + 1);
}

QVariant TTableRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) return section == 0 ? QStringLiteral("N") : QStringLiteral("Value");
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

// ---------------------------------------------------------------------------
// TStatListForm

TStatListForm::TStatListForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("StatListForm"));
  setWindowTitle(QStringLiteral("StatListForm"));
  setFont(WindowFont());
  setFixedSize(315, 361);

  // The dialog is the Qt parent of the model, the list and the buttons, and deletes them with
  // itself.
  Items = new TTableRowsModel(this);
  LB = new QTableView(this);
  LB->setObjectName(QStringLiteral("LB"));
  // There is no layout, so positions must be kept in step by hand: the list ends at 324 and the
  // buttons run from 331 to 356 in a window 361 high.
  LB->setGeometry(0, 0, 315, 324);
  LB->setModel(Items);
  LB->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  LB->setSelectionBehavior(QAbstractItemView::SelectRows);
  LB->setSelectionMode(QAbstractItemView::SingleSelection);
  LB->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LB->setWordWrap(false);
  LB->setTextElideMode(Qt::ElideRight);
  LB->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  LB->verticalHeader()->hide();
  // Rows of one height: the view need not measure 1548 of them.
  LB->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The height follows the list's font, so the dialog's font is set before this point.
  LB->verticalHeader()->setDefaultSectionSize(LB->fontMetrics().height() + 4);
  LB->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  LB->horizontalHeader()->setHighlightSections(false);
  LB->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  LB->setColumnWidth(0, 64);
  LB->setColumnWidth(1, 247);
  // The value column takes what the scroll bar leaves: no sideways scrolling.
  LB->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  LB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  LB->setShowGrid(true);
  LB->setGridStyle(Qt::SolidLine);
  LB->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }")
                        .arg(ColorFromTColor(clGrayText).name()));
  // A starting colour only; ShowList puts the read-only preference in its place before the window
  // appears.
  SetListColour(0x00CCBDB5);
  LB->setAccessibleName(QStringLiteral("Table"));

  const auto button = [this](const char* name, const char* caption, const QIcon& picture, const QRect& geometry) {
    auto* b = new TKyvoButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromLatin1(caption));
    b->setIcon(picture);
    b->setIconSize({16, 16});
    b->setGeometry(geometry);
    // A shortcut mark is left out of the spoken name, so "&Print" would be announced as "Print".
    b->setAccessibleName(QString(caption).remove(u'&'));
    return b;
  };
  PrintBtn = button("PrintBtn", "Print", DataPicture(TKyvoData::PrintPicture), {8, 331, 75, 25});
  OKBtn = button("OKBtn", "OK", LitePicture(TKyvoDataLite::OKPicture), {235, 331, 75, 25});
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(PrintBtn, &QPushButton::clicked, this, [this] { RunCommand([this] { PrintBtnClick(); }); });
  setTabOrder(LB, PrintBtn);
  setTabOrder(PrintBtn, OKBtn);
}

// The rows' background; their text keeps the desktop's colour where it reads
// on it, and turns lighter or darker where it does not.
void TStatListForm::SetListColour(TColor colour) {
  const QColor base = ColorFromTColor(colour);
  QPalette palette = LB->palette();
  palette.setColor(QPalette::Base, base);
  // The text colour starts from the application's palette, not the list's own, so a second call
  // does not build on a colour the first one adjusted. The constructor and ShowList both call this
  // for the same list.
  for (const auto group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, QPalette::Text, ReadableOn(QApplication::palette(LB).color(group, QPalette::Text), base));
  LB->setPalette(palette);
}

// The table as a report: titled by its kind, each page headed by the
// window's caption.
void TStatListForm::PrintBtnClick() { RunTablePrint(ListKind(), windowTitle(), Items->Rows()); }

void TStatListForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Restoring the window raises the same event, so the minimised state is checked as well.
  if (event->type() == QEvent::WindowStateChange && isMinimized()) MinimizeApplication();
}

namespace {

void ShowList(TListKind kind, int n) {
  // The window the command came from owns the table (asked before the wait
  // window comes and goes).
  QWidget* owner = CommandWindow();
  QStringList rows;
  ShowWaitWindow();
  try {
    rows = TableRowList(kind, n, DecimalSeparator);
  } catch (...) {
    // The wait window must close on failure too, before the exception travels on; otherwise it
    // would stay up with no work behind it.
    CloseWaitWindow();
    throw;
  }
  CloseWaitWindow();

  // The dialog has a Qt parent but is freed here when ShowList ends. Its destructor takes it off
  // the parent's list of children, so the parent does not delete it again.
  const auto form = std::make_unique<TStatListForm>(owner);
  // The title is set first because the accessible names below are copied from it, and printing
  // uses it as the page heading.
  form->setWindowTitle(TableCaption(kind, n));
  form->SetListColour(ReadOnlyColourSetting);
  form->Items->SetRows(std::move(rows));
  form->SetListKind(kind);
  form->setAccessibleName(form->windowTitle());
  form->LB->setAccessibleName(form->windowTitle());
  CentreOnScreen(form.get());
  // Blocks until the user closes the window; how it was closed makes no difference.
  form->exec();
}

}  // namespace

// These three return only once the window is closed. If building the rows throws, the exception
// reaches the caller and no list window is created.
void ShowCoefficientList(int n) { ShowList(lkCoefficients, n); }
void ShowFactorialList(int n) { ShowList(lkFactorials, n); }
void ShowPermutationList(int n) { ShowList(lkPermutations, n); }
