/*
 * Runs the tables dialog, opened either with a calculator question or for the statistical tables
 * alone. A choice of table or the Show button leads to ShowBtnClick, which builds a fresh
 * NumberTable and passes it to ShowTable; that puts it into the model, fits the columns and writes
 * the lines below the grid. A change of decimals skips the building and reformats the table
 * already held. Copying, saving and printing work on the model's current table. ShowTable and
 * ShowSum cast that table to DistributionTable whenever DistributionChosen() is true, so the
 * selected item and the model's table have to change together.
 */
#include "tables/TableForm.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>
#include <numeric>

#include "controls/KyvoConvert.h"
#include "controls/KyvoEdit.h"
#include "controls/KyvoErrors.h"
#include "controls/KyvoFonts.h"
#include "controls/KyvoMessages.h"
#include "controls/KyvoWindows.h"
#include "engine/ExtendedText.h"
#include "engine/Kinds.h"
#include "help/HelpContext.h"
#include "reports/OutputFile.h"
#include "tables/TablePrintRun.h"
#include "tables/TablePrinting.h"

namespace {

// For text on screen and on the clipboard: 0.05 becomes 0,05 where the separator is a comma. Each
// '.' in the text is replaced, so text that must be read back as a number should not pass through
// here.
QString Localised(const std::string& text) {
  QString shown = QString::fromStdString(text);
  if (DecimalSeparator != u'.') shown.replace(u'.', DecimalSeparator);
  return shown;
}

// The rows measured for a column's width: the first screens' worth and the
// last rows (where a tail's scientific form is widest).
constexpr int MeasuredRows = 200;

}  // namespace

// ---------------------------------------------------------------------------
// TNumberTableModel

TNumberTableModel::TNumberTableModel(QObject* owner) : QAbstractTableModel(owner) {}

// The table is replaced between the two reset calls, because its row and column counts may both
// change and the view must drop its old indexes.
void TNumberTableModel::SetTable(std::shared_ptr<NumberTable> table) {
  beginResetModel();
  table_ = std::move(table);
  endResetModel();
}

// For a table whose texts changed but whose shape did not, as after new decimals. No reset is
// made, so the selection and scroll position survive. An empty table returns early, as there is no
// last row to name.
void TNumberTableModel::Refresh() {
  if (!table_ || table_->RowCount() == 0) return;
  emit dataChanged(index(0, 0), index(table_->RowCount() - 1, table_->ColumnCount() - 1));
  emit headerDataChanged(Qt::Horizontal, 0, table_->ColumnCount() - 1);
}

int TNumberTableModel::rowCount(const QModelIndex& parent) const {
  // A valid parent means a cell, and cells have no children in a flat table.
  return parent.isValid() || !table_ ? 0 : table_->RowCount();
}

int TNumberTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !table_ ? 0 : table_->ColumnCount();
}

QColor TNumberTableModel::HighlightColour() { return QColor(0xFF, 0xE8, 0x8C); }

QVariant TNumberTableModel::data(const QModelIndex& index, int role) const {
  if (!table_ || !index.isValid() || index.row() >= table_->RowCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return Localised(table_->Cell(index.row(), index.column()));
    case Qt::AccessibleTextRole: {
      // A cell read aloud has lost its column, so the heading comes first, and the highlight,
      // otherwise only a colour, is put into words.
      const QString text = QString::fromStdString(OneLineHeading(*table_, index.column())) + u' ' +
                           Localised(table_->Cell(index.row(), index.column()));
      return table_->Highlighted(index.row()) ? text + QStringLiteral(", in the range") : text;
    }
    case Qt::TextAlignmentRole:
      // Passed as a plain int, the form in which the view reads an alignment from a QVariant.
      return int((index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      if (table_->Highlighted(index.row())) return HighlightColour();
      return {};
    case Qt::ForegroundRole:
      // Dark text on the light highlight, whatever the desktop's colours.
      if (table_->Highlighted(index.row())) return QColor(Qt::black);
      return {};
    default: return {};
  }
}

QVariant TNumberTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (!table_ || orientation != Qt::Horizontal || section < 0 || section >= table_->ColumnCount()) return {};
  if (role == Qt::DisplayRole) {
    const QString sub = Localised(table_->SubHeading(section));
    const QString heading = Localised(table_->Heading(section));
    // A second heading goes on a line of its own, as with the two α rows of the t table.
    return sub.isEmpty() ? heading : heading + u'\n' + sub;
  }
  if (role == Qt::TextAlignmentRole) return int((section == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
  return {};
}

// ---------------------------------------------------------------------------
// TDistTableForm

TDistTableForm::TDistTableForm(std::optional<CalculatorQuestion> calculator, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                         Qt::WindowCloseButtonHint),
      calculator_(std::move(calculator)) {
  setObjectName(QStringLiteral("DistTableForm"));
  setWindowTitle(calculator_ ? QStringLiteral("Distribution Table") : QStringLiteral("Statistical Tables"));
  setFont(WindowFont());
  setSizeGripEnabled(true);
  SetHelpContext(this, calculator_ ? DistributionTableHelpContext : StatisticalTablesHelpContext);

  // The calculator's range, with a bound it found put in where it asked for
  // one.
  if (calculator_) {
    const Question& q = calculator_->question;
    range_ = q.range;
    const DistributionRow* base = BaseDistribution(q.distribution);
    const bool discrete = base && base->discrete;
    // A discrete distribution keeps its bounds in asInteger and a continuous one in asFloat; from
    // here on both are long double.
    const auto value = [discrete](const FieldValue& f) {
      return discrete ? static_cast<long double>(f.asInteger) : f.asFloat;
    };
    a_ = value(q.a), b_ = value(q.b);
    if (AsksForBound(q)) {
      if (calculator_->answer.outcome != Evaluation::Outcome::Answered) {
        // The calculator found no bound, so there is no range to mark; -1 turns off the
        // highlighting, the scrolling to it and the sum line.
        range_ = -1;
      } else {
        const long double found = calculator_->answer.value;
        // When a bound is asked for, the known one is read from q.b, whichever end of the range it
        // belongs to.
        const long double given = discrete ? static_cast<long double>(q.b.asInteger) : q.b.asFloat;
        // A range with a single bound takes the found value as a_. With two, fixType tells which
        // end was given: for 2 given and 5 found, FixA yields a_ = 2 and b_ = 5, otherwise a_ = 5
        // and b_ = 2.
        if (!UsesBoundB(q.range)) a_ = found;
        else if (q.fixType == FixA) a_ = given, b_ = found;
        else a_ = found, b_ = given;
      }
    }
  }

  const auto label = [this](const char* caption, QWidget* buddy) {
    auto* l = new QLabel(QString::fromUtf8(caption), this);
    l->setBuddy(buddy);
    return l;
  };
  const auto button = [this](const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(QString::fromUtf8(caption).remove(u'&'));
    // In a dialog, auto-default buttons take over Enter when focused; switching that off leaves
    // Enter to the Show button.
    b->setAutoDefault(false);
    return b;
  };
  const auto numberField = [this](const char* name, const char* accessibleName) {
    auto* e = new TKyvoEdit3(this);
    e->setObjectName(QString::fromLatin1(name));
    e->SetEditType(etReal);
    e->SetValueKeeping(TKyvoEdit3::TValueKeeping::AsEntered);
    e->SetDecimals(0);
    e->SetAlignment(taRightJustify);
    e->setAccessibleName(QString::fromUtf8(accessibleName));
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-0000000.0000")) + 12);
    return e;
  };

  TableKind = new QComboBox(this);
  TableKind->setObjectName(QStringLiteral("TableKind"));
  TableKind->setAccessibleName(QStringLiteral("Table"));
  // The distribution must be added first and without item data: DistributionChosen() knows it by
  // index 0.
  if (calculator_) {
    const DistributionRow* base = BaseDistribution(calculator_->question.distribution);
    TableKind->addItem(QString::fromUtf8(base ? base->caption : ""));
  }
  // The kind travels as item data, so reading the choice does not depend on whether a distribution
  // shifts the indexes by one.
  for (const StatisticalTableKind kind : StatisticalTableKinds)
    TableKind->addItem(QString::fromUtf8(StatisticalTableCaption(kind)), static_cast<int>(kind));
  AlphaBox = new QComboBox(this);
  AlphaBox->setObjectName(QStringLiteral("AlphaBox"));
  AlphaBox->setAccessibleName(QStringLiteral("Alpha"));
  // The item shows the localised text but carries the original one with '.', which is what
  // ShowBtnClick parses.
  for (const char* alpha : FAlphaTexts) AlphaBox->addItem(Localised(alpha), QString::fromLatin1(alpha));
  AlphaBox->setCurrentIndex(1);  // 0.05
  AlphaLabel = label("&\u03b1:", AlphaBox);

  FromEdit = numberField("FromEdit", "From");
  ToEdit = numberField("ToEdit", "To");
  StepEdit = numberField("StepEdit", "Step");
  FromLabel = label("&From:", FromEdit);
  ToLabel = label("T&o:", ToEdit);
  StepLabel = label("St&ep:", StepEdit);
  DecimalsSpin = new QSpinBox(this);
  DecimalsSpin->setObjectName(QStringLiteral("DecimalsSpin"));
  DecimalsSpin->setAccessibleName(QStringLiteral("Decimals"));
  DecimalsSpin->setRange(0, MostTableDecimals);
  DecimalsSpin->setValue(calculator_ ? calculator_->decimals : StatisticalTableDecimals);
  ShowBtn = button("ShowBtn", "&Show");
  // Enter (which moves on from a number field) shows the rows asked for.
  ShowBtn->setDefault(true);

  TitleLabel = new QLabel(this);
  TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
  QFont bold = TitleLabel->font();
  bold.setBold(true);
  TitleLabel->setFont(bold);
  TitleLabel->setWordWrap(true);
  ExplanationLabel = new QLabel(this);
  ExplanationLabel->setObjectName(QStringLiteral("ExplanationLabel"));
  ExplanationLabel->setWordWrap(true);

  Rows = new TNumberTableModel(this);
  Grid = new QTableView(this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setModel(Rows);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->setWordWrap(false);
  // Tab leaves the grid for the next button instead of stepping through the cells.
  Grid->setTabKeyNavigation(false);
  Grid->verticalHeader()->hide();
  // Rows of one height: the view never measures a million of them.
  Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
  Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  Grid->horizontalHeader()->setHighlightSections(false);
  Grid->horizontalHeader()->setStretchLastSection(false);
  Grid->setAccessibleName(QStringLiteral("Table rows"));
  // Two filters are needed: key presses arrive at the view itself, while the resize that matters
  // for the columns arrives at its viewport.
  Grid->installEventFilter(this);
  Grid->viewport()->installEventFilter(this);

  SumLabel = new QLabel(this);
  SumLabel->setObjectName(QStringLiteral("SumLabel"));
  SumLabel->setWordWrap(true);
  SumLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  AnswerLabel = new QLabel(this);
  AnswerLabel->setObjectName(QStringLiteral("AnswerLabel"));
  AnswerLabel->setWordWrap(true);
  AnswerLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

  CopyBtn = button("CopyBtn", "&Copy");
  CopyBtn->setToolTip(QStringLiteral("Copy the selected rows with their headings (Ctrl+C in the table)"));
  SaveBtn = button("SaveBtn", "Save as CS&V...");
  PrintBtn = button("PrintBtn", "&Print");
  HelpBtn = button("HelpBtn", "&Help");
  CloseBtn = button("CloseBtn", "Close");

  auto* choice = new QHBoxLayout;
  choice->addWidget(label("&Table:", TableKind));
  choice->addWidget(TableKind, 1);
  choice->addSpacing(12);
  choice->addWidget(AlphaLabel);
  choice->addWidget(AlphaBox);
  choice->addStretch(0);
  // The rows of a distribution's table, shown only for it.
  rowFields_ = new QWidget(this);
  auto* fields = new QHBoxLayout(rowFields_);
  fields->setContentsMargins(0, 0, 0, 0);
  // The casts give the list a single element type; labels and edits would not deduce to one.
  for (QWidget* w : {static_cast<QWidget*>(FromLabel), static_cast<QWidget*>(FromEdit),
                     static_cast<QWidget*>(ToLabel), static_cast<QWidget*>(ToEdit),
                     static_cast<QWidget*>(StepLabel), static_cast<QWidget*>(StepEdit)})
    fields->addWidget(w);
  fields->addSpacing(12);
  auto* rows = new QHBoxLayout;
  rows->addWidget(rowFields_);
  rows->addWidget(label("&Decimals:", DecimalsSpin));
  rows->addWidget(DecimalsSpin);
  rows->addSpacing(12);
  rows->addWidget(ShowBtn);
  rows->addStretch(1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {CopyBtn, SaveBtn, PrintBtn, HelpBtn}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(CloseBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choice);
  layout->addLayout(rows);
  layout->addWidget(TitleLabel);
  layout->addWidget(ExplanationLabel);
  layout->addWidget(Grid, 1);
  layout->addWidget(SumLabel);
  layout->addWidget(AnswerLabel);
  layout->addLayout(buttons);

  // Each call links one pair, so the chain has to be written from first to last; a new control
  // needs both its neighbours changed.
  setTabOrder(TableKind, AlphaBox);
  setTabOrder(AlphaBox, FromEdit);
  setTabOrder(FromEdit, ToEdit);
  setTabOrder(ToEdit, StepEdit);
  setTabOrder(StepEdit, DecimalsSpin);
  setTabOrder(DecimalsSpin, ShowBtn);
  setTabOrder(ShowBtn, Grid);
  setTabOrder(Grid, CopyBtn);
  setTabOrder(CopyBtn, SaveBtn);
  setTabOrder(SaveBtn, PrintBtn);
  setTabOrder(PrintBtn, HelpBtn);
  setTabOrder(HelpBtn, CloseBtn);

  // Wraps a handler so that it runs inside RunCommand. It accepts only void members, which is why
  // ShowBtnClick, returning bool, is connected through its own lambdas.
  const auto command = [this](void (TDistTableForm::*handler)()) {
    return [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); };
  };
  connect(ShowBtn, &QPushButton::clicked, this, [this] { RunCommand([this] { ShowBtnClick(); }); });
  // The activated signal comes from the user's choice only, not from setCurrentIndex, so code that
  // selects an item must call TableKindChange itself.
  connect(TableKind, &QComboBox::activated, this, command(&TDistTableForm::TableKindChange));
  connect(AlphaBox, &QComboBox::activated, this, [this] { RunCommand([this] { ShowBtnClick(); }); });
  // The values are kept and only their texts change, so the table is not rebuilt. Widths and the
  // sum line depend on those texts and follow. Before the first table there is nothing to
  // reformat.
  connect(DecimalsSpin, &QSpinBox::valueChanged, this, [this](int decimals) {
    if (!Rows->Table()) return;
    Rows->Table()->SetDecimals(decimals);
    Rows->Refresh();
    FitColumns();
    ShowSum();
  });
  connect(CopyBtn, &QPushButton::clicked, this, command(&TDistTableForm::CopyBtnClick));
  connect(SaveBtn, &QPushButton::clicked, this, command(&TDistTableForm::SaveBtnClick));
  connect(PrintBtn, &QPushButton::clicked, this, command(&TDistTableForm::PrintBtnClick));
  connect(HelpBtn, &QPushButton::clicked, this, command(&TDistTableForm::HelpBtnClick));
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);

  // Loads the first table, so it has to come after the widgets, the model and range_ are set up.
  TableKindChange();
  resize(QSize(660, 560).expandedTo(minimumSizeHint()));
}

// Without a calculator question, index 0 is an ordinary statistical table.
bool TDistTableForm::DistributionChosen() const { return calculator_ && TableKind->currentIndex() == 0; }

// Empty for the distribution's own item and when nothing is selected, so callers can treat a value
// as a real kind.
std::optional<StatisticalTableKind> TDistTableForm::StatisticalChosen() const {
  if (DistributionChosen() || TableKind->currentIndex() < 0) return std::nullopt;
  return static_cast<StatisticalTableKind>(TableKind->currentData().toInt());
}

void TDistTableForm::ChooseStatisticalTable(StatisticalTableKind kind) {
  const int index = TableKind->findData(static_cast<int>(kind));
  // An item that is not in the list leaves the present table as it is.
  if (index < 0) return;
  TableKind->setCurrentIndex(index);
  TableKindChange();
}

int TDistTableForm::TableHelpContext() const {
  const auto kind = StatisticalChosen();
  // No statistical kind means the distribution's table is chosen, which has a help topic of its
  // own.
  if (!kind) return DistributionTableHelpContext;
  switch (*kind) {
    case StatisticalTableKind::Z:
    case StatisticalTableKind::ZNegative: return ZTableHelpContext;
    case StatisticalTableKind::TCritical: return TTableHelpContext;
    case StatisticalTableKind::ChiSquareCritical: return ChiSquareTableHelpContext;
    case StatisticalTableKind::FCritical: return FTableHelpContext;
  }
  return StatisticalTablesHelpContext;
}

// A new choice of table: its own fields, its default rows, and the decimals
// it is shown with by default (the calculator's accuracy for a
// distribution, four for the statistical tables).
void TDistTableForm::TableKindChange() {
  const bool distribution = DistributionChosen();
  const auto statistical = StatisticalChosen();
  const bool f = statistical == StatisticalTableKind::FCritical;
  AlphaLabel->setVisible(f);
  AlphaBox->setVisible(f);
  rowFields_->setVisible(distribution);
  // Hidden until the new table is built, as only then is it known whether the rows have a step.
  // ShowRowsOf brings it back for a continuous distribution.
  StepLabel->setVisible(false);
  StepEdit->setVisible(false);
  // Emptied fields make ShowBtnClick ask for the default rows instead of reusing the ones typed
  // for the table before.
  for (TKyvoEdit3* e : {FromEdit, ToEdit, StepEdit}) e->SetText(QString());
  {
    // The model still holds the previous table here. Without the blocker, valueChanged would reach
    // ShowSum, which might then cast a GridTable to DistributionTable because the selection has
    // already moved on.
    const QSignalBlocker quiet(DecimalsSpin);
    DecimalsSpin->setValue(distribution && calculator_ ? calculator_->decimals : StatisticalTableDecimals);
  }
  SetHelpContext(Grid, TableHelpContext());
  ShowBtnClick();
}

// Builds the chosen table from the fields and shows it. On a rejected choice it reports the
// reason, returns false and leaves the rows already in the grid.
bool TDistTableForm::ShowBtnClick() {
  std::string rejection;
  std::shared_ptr<NumberTable> table;
  if (DistributionChosen()) {
    DistributionTableChoice choice;
    choice.decimals = DecimalsSpin->value();
    // An empty field asks for the default.
    const auto field = [](TKyvoEdit3* e) -> std::optional<long double> {
      if (e->text().trimmed().isEmpty()) return std::nullopt;
      e->CommitText();
      return e->AsFloat();
    };
    choice.from = field(FromEdit);
    choice.to = field(ToEdit);
    // The step counts only while its field is visible. Discrete tables and the first build after a
    // change of table pass none.
    if (StepEdit->isVisible()) choice.step = field(StepEdit);
    std::shared_ptr<DistributionTable> made = DistributionTable::Make(calculator_->question, choice, rejection);
    if (made) {
      // The range must be set before ShowTable runs, since scrolling and the sum line both ask the
      // table which rows are highlighted.
      made->SetRange(range_, a_, b_);
      ShowRowsOf(*made);
      table = made;
    }
  } else if (const auto kind = StatisticalChosen()) {
    // The start value is the default α, and the box's item data replaces it. The kinds other than
    // F ignore it, so the hidden box does no harm to them.
    long double alpha = DefaultFAlpha;
    ReadExtended(AlphaBox->currentData().toString().toStdString(), alpha);
    table = MakeStatisticalTable(*kind, alpha, DecimalsSpin->value());
  }
  if (!table) {
    ErrorMessage(QString::fromStdString(rejection));
    return false;
  }
  ShowTable(std::move(table));
  return true;
}

// The rows a distribution's table shows, in its fields.
void TDistTableForm::ShowRowsOf(const DistributionTable& table) {
  const bool discrete = table.Discrete();
  StepLabel->setVisible(!discrete);
  StepEdit->setVisible(!discrete);
  const auto put = [](TKyvoEdit3* e, long double v) {
    e->SetAsFloat(v);
    e->RefreshText();
  };
  put(FromEdit, table.From());
  put(ToEdit, table.To());
  if (!discrete) put(StepEdit, table.Step());
}

void TDistTableForm::ShowTable(std::shared_ptr<NumberTable> table) {
  // The texts are taken while table still owns the object; SetTable below receives it by move, and
  // afterwards it is reached through the model.
  TitleLabel->setText(Localised(table->Title()));
  ExplanationLabel->setText(QString::fromStdString(table->Explanation()));
  ExplanationLabel->setVisible(!table->Explanation().empty());
  Rows->SetTable(std::move(table));
  FitColumns();
  ShowSum();
  // The first highlighted row in view, else the top.
  const NumberTable& shown = *Rows->Table();
  int first = 0;
  if (DistributionChosen() && range_ >= 0) {
    const auto* d = static_cast<const DistributionTable*>(&shown);
    // The range's rows begin at the table's top, at a bound or at the row
    // after it.
    first = shown.RowCount();
    for (const long double x : {d->From(), a_, b_}) {
      // Turns a value into the first row at or after it. With From 0, step 0.5 and a bound of 1.2,
      // 1.2 / 0.5 = 2.4 rounds up to row 3, whose value is 1.5.
      const long double at = std::ceil((x - d->From()) / d->Step());
      // The row after it is tried too, for a range that excludes its bound: with a bound of 1 in
      // the same table, row 2 is the bound itself and row 3 the first one inside. The tests
      // against 0 and first come before the cast, so infinite or NaN positions never reach it.
      for (const long double row : {at, at + 1})
        if (row >= 0 && row < first && d->Highlighted(static_cast<int>(row))) first = static_cast<int>(row);
    }
    // No highlighted row was found, so the table opens at its top.
    if (first == shown.RowCount()) first = 0;
  }
  if (shown.RowCount() > 0) Grid->scrollTo(Rows->index(first, 0), QAbstractItemView::PositionAtTop);
}

// Each column as wide as its heading and the widest of the rows measured,
// and the room the view has left shared among the number columns.
void TDistTableForm::FitColumns() {
  const NumberTable* table = Rows->Table().get();
  if (!table) return;
  std::vector<int> widths;
  const QFontMetrics cells(Grid->font());
  const QFontMetrics headings(Grid->horizontalHeader()->font());
  const int count = table->RowCount();
  for (int c = 0; c < table->ColumnCount(); ++c) {
    // The two headings stand on separate lines, so the wider one counts and not their sum.
    int widest = std::max(headings.horizontalAdvance(Localised(table->Heading(c))),
                          headings.horizontalAdvance(Localised(table->SubHeading(c))));
    const auto measure = [&](int row) { widest = std::max(widest, cells.horizontalAdvance(Localised(table->Cell(row, c)))); };
    // Together the two loops measure at most 400 rows, and none twice. With 1000 rows they take
    // 0..199 and 800..999; with 300, 0..199 and 200..299; with 150 the second has nothing to do.
    for (int row = 0; row < std::min(count, MeasuredRows); ++row) measure(row);
    for (int row = std::max(MeasuredRows, count - MeasuredRows); row < count; ++row) measure(row);
    widths.push_back(widest + 24);
  }
  // May be negative when the columns are wider than the view; they then keep their measured widths
  // and the grid scrolls sideways.
  const int room = Grid->viewport()->width() - std::accumulate(widths.begin(), widths.end(), 0);
  const int numbers = static_cast<int>(widths.size()) - 1;
  // With 100 pixels left and three number columns, each gains 33 and the label column none. The
  // test c > 0 also keeps the division from running when numbers is 0.
  for (int c = 0; c < static_cast<int>(widths.size()); ++c)
    Grid->setColumnWidth(c, widths[c] + (room > 0 && c > 0 ? room / numbers : 0));
}


// Under the table: the probability of the highlighted rows beside the
// calculator's answer.
void TDistTableForm::ShowSum() {
  // Both stay empty for a statistical table, which hides the two labels at the end.
  QString sum, answer;
  if (DistributionChosen() && calculator_) {
    const auto* table = static_cast<const DistributionTable*>(Rows->Table().get());
    const int decimals = DecimalsSpin->value();
    const bool discrete = table->Discrete();
    // Bounds of a discrete distribution are written as whole numbers, without the decimals chosen
    // for the probabilities.
    const auto bound = [&](long double v) {
      return discrete ? WholeToText(static_cast<std::int64_t>(v)) : DisplayNumberText(v, decimals);
    };
    const QString range =
        QString::fromStdString(RangeWithBounds(range_, bound(a_).toStdString(), bound(b_).toStdString()));
    // Only a discrete table has probabilities that add up to the range's; the rows of a continuous
    // one are merely named.
    if (range_ >= 0 && discrete) {
      sum = QStringLiteral("Sum of the highlighted P(X = k), the rows of %1 in the table: %2")
                .arg(range, DisplayNumberText(table->HighlightedProbability().value_or(0), decimals));
    } else if (range_ >= 0) {
      sum = QStringLiteral("Highlighted: the rows of %1").arg(range);
    }
    const Evaluation& e = calculator_->answer;
    if (e.outcome == Evaluation::Outcome::Answered) {
      // When the question asked for a bound, the answer is a value of x and is written like a
      // bound; otherwise it is the probability of the range and is written as an equation.
      const bool found = AsksForBound(calculator_->question);
      answer = found ? QStringLiteral("Calculator's answer: %1 (the bound found)").arg(bound(e.value))
                     : QStringLiteral("Calculator's answer: %1 = %2").arg(range, DisplayNumberText(e.value, decimals));
    } else if (!e.message.empty()) {
      answer = QStringLiteral("Calculator's answer: none (%1)").arg(QString::fromStdString(e.message));
    } else {
      answer = QStringLiteral("Calculator's answer: none");
    }
  }
  SumLabel->setText(sum);
  SumLabel->setVisible(!sum.isEmpty());
  AnswerLabel->setText(answer);
  AnswerLabel->setVisible(!answer.isEmpty());
}

// Copies the selected rows, or the whole table when none is selected, with the region's decimal
// separator so that the clipboard matches the screen.
void TDistTableForm::CopyBtnClick() {
  const NumberTable* table = Shown();
  if (!table) return;
  std::vector<int> rows;
  for (const QModelIndex& index : Grid->selectionModel()->selectedRows()) rows.push_back(index.row());
  // The selection does not promise row order, so the rows are sorted to be pasted as they stand in
  // the table.
  std::sort(rows.begin(), rows.end());
  if (rows.empty())
    for (int row = 0; row < table->RowCount(); ++row) rows.push_back(row);
  QApplication::clipboard()->setText(Localised(TabSeparatedText(*table, rows)));
}

void TDistTableForm::SaveBtnClick() {
  if (!Shown()) return;
  QFileDialog dialog(this, QStringLiteral("Save as CSV"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);  // overwriting asks first
  dialog.setNameFilters({QStringLiteral("CSV files (*.csv)"), QStringLiteral("All files (*)")});
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  // The first save starts in the documents folder and later ones where the last file went. A
  // folder that has since disappeared falls back to the home folder.
  if (saveFolder_.isEmpty()) saveFolder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (saveFolder_.isEmpty() || !QDir(saveFolder_).exists()) saveFolder_ = QDir::homePath();
  dialog.setDirectory(saveFolder_);
  dialog.selectFile(QStringLiteral("table.csv"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().constFirst();
  // Remembered before the file is written, so a failed save still reopens in the folder chosen.
  saveFolder_ = QFileInfo(path).absolutePath();
  SaveCsvFile(path);
}

// Needs a table in the model, which SaveBtnClick has checked. A failure is reported here, and the
// result tells the caller whether the file was delivered.
bool TDistTableForm::SaveCsvFile(const QString& path) {
  QString error;
  // The numbers with '.' whatever the region: a CSV file is read by programs.
  if (DeliverFile(QByteArray::fromStdString(CsvText(*Shown())), path, error)) return true;
  ErrorMessage(error);
  return false;
}

void TDistTableForm::PrintBtnClick() {
  if (!Shown()) return;
  // Tested before the print run begins; a table of exactly MostPrintedRows rows is still printed.
  if (Shown()->RowCount() > MostPrintedRows) {
    ErrorMessage(QString::fromLatin1(TooManyPrintedRowsRejection));
    return;
  }
  RunNumberTablePrint(Rows->Table());
}

// The topic follows the table now selected, not the dialog as a whole.
void TDistTableForm::HelpBtnClick() { RequestHelpTopic(TableHelpContext()); }

// Ctrl+C in the table copies the selected rows, not the one cell the view
// would copy.
bool TDistTableForm::eventFilter(QObject* watched, QEvent* event) {
  // Returning true ends the key press here, so the view's own copy does not overwrite the
  // clipboard afterwards.
  if (watched == Grid && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    RunCommand([this] { CopyBtnClick(); });
    return true;
  }
  // The columns share the view's width as it changes.
  if (watched == Grid->viewport() && event->type() == QEvent::Resize) FitColumns();
  return QDialog::eventFilter(watched, event);
}

void TDistTableForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The base class has handled the event by now. Other window state changes, such as maximising,
  // pass without effect.
  if (event->type() == QEvent::WindowStateChange && isMinimized()) MinimizeApplication();
}

// ---------------------------------------------------------------------------

void ShowDistributionTable(const CalculatorQuestion& calculator) {
  std::string rejection;
  // A trial build with default rows: a question that has no table gets its message here, and no
  // empty dialog opens. The result is dropped, as the form builds its own table in its
  // constructor.
  if (!DistributionTable::Make(calculator.question, {std::nullopt, std::nullopt, std::nullopt, calculator.decimals},
                               rejection)) {
    ErrorMessage(QString::fromStdString(rejection));
    return;
  }
  // The form lives on the stack and exec() returns only when it is closed, so nothing of it
  // outlasts this call.
  TDistTableForm form(calculator, CommandWindow());
  CentreOnScreen(&form);
  form.exec();
}

void ShowStatisticalTables() {
  // Without a calculator question the list holds only the statistical tables, the first being z,
  // and the From, To and Step fields stay hidden.
  TDistTableForm form(std::nullopt, CommandWindow());
  CentreOnScreen(&form);
  form.exec();
}
