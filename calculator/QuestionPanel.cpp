// The calculator window's question panel: the distribution list, the fixed
// end, the range types with their captions, the parameter and bound fields
// with their captions and hints, the answer, the Calculate button, the picture
// and Accuracy; how they change with the distribution and the range; and the
// question they hold.

#include <QButtonGroup>
#include <QMenu>
#include <QCheckBox>
#include <QStandardItemModel>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <algorithm>

#include <functional>
#include <utility>
#include <vector>

#include "calculator/AnswerReport.h"
#include "calculator/PDFBitmaps.h"
#include "calculator/PDFMain.h"
#include "engine/Kinds.h"
#include "controls/KyvoButton.h"
#include "controls/KyvoConvert.h"
#include "controls/KyvoEdit.h"
#include "controls/KyvoEffectLabel.h"
#include "controls/KyvoFonts.h"
#include "controls/KyvoLabel.h"
#include "controls/KyvoMathLabel.h"
#include "controls/KyvoPopupBox.h"
#include "controls/KyvoSpinEdit.h"
#include "controls/BackgroundPictures.h"
#include "controls/PictureBox.h"
#include "controls/PreferenceValues.h"
#include "help/HelpContext.h"

namespace {

// Used twice over: as the read-only colour of each field made by the panel's field helper, and as
// the colour set directly on Answer.
constexpr TColor AnswerColour = 0x00CCBDB5;

// Indexed by range type: the loop that builds the range group uses one number as the button's id,
// the index of its caption and the label's tag. Reordering these strings without the range
// constants would put a caption beside the wrong range. The ^L and ^G codes stand for "less or
// equal" and "greater or equal" and are meant for the math labels, not for plain ones.
const char* const RangeCaptions[RangeTypeCount] = {
    "P(X = A)",          "P(X < A)",           "P(X ^L A)",          "P(X > A)",
    "P(X ^G A)",         "P(A < X < B)",       "P(A < X ^L B)",      "P(A ^L X < B)",
    "P(A ^L X ^L B)",    "P(X < A or X > B)",  "P(X < A or X ^G B)", "P(X ^L A or X > B)",
    "P(X ^L A or X ^G B)",
};

const QString RangeHint = QStringLiteral(
    "Choose Range Type for Probability Calculation.\n"
    "Remember that for continuous distributions like\n"
    "Normal Distribution that P (X = A) is always 0,\n"
    "and that < is the same as <= and > the same as >=.");

// The dynamic property in which each range label carries its range type. KyvoLabel8Click reads it
// back, so one handler serves all the labels.
constexpr const char* TagProperty = "kyvoTag";

const QString BoundAHint = QStringLiteral("The value of A");
const QString BoundBHint = QStringLiteral("The value of B");
const QString ProbabilityAnswerHint =
    QStringLiteral("The Probability which for\nNormal Distributions is the\narea under the curve");

// The fixed-end hint, naming the inverse distribution chosen ("Inverse
// Normal"), or the distribution whose bound is found.
QString FixTypeHint(const DistributionRow& row) {
  // The suffix is cut only when it is there; 13 is its length with the leading blank, so "Inverse
  // Normal Distribution" gives "Inverse Normal" and a caption without the suffix is used whole.
  QString name = QString::fromUtf8(row.caption);
  if (name.endsWith(QLatin1String(" Distribution"))) name.chop(13);
  return QStringLiteral("When doing an %1 with A and B,\n"
                        "one of these must be fixed as\n"
                        "we can only solve for one unknown.")
      .arg(name);
}

// The distribution list: the kinds under three headings, each entry holding
// its kind's number. A heading cannot be chosen.
void FillDistributionList(TPopupBox* box) {
  const struct {
    KindGroup group;
    const char* heading;
  } groups[] = {{KindGroup::Continuous, "Continuous"},
                {KindGroup::Discrete, "Discrete"},
                {KindGroup::FindingTheBound, "Finding the Bound"}};
  // A combo box's default model is a QStandardItemModel, which lets the headings go in as items
  // with flags and a font of their own. The entries are then added through the box to the same
  // model, so headings and entries stay in the order of the loop.
  auto* model = qobject_cast<QStandardItemModel*>(box->model());
  for (const auto& group : groups) {
    auto* heading = new QStandardItem(QString::fromLatin1(group.heading));
    // Without flags an item is neither enabled nor selectable. A heading also gets no user data,
    // so a search for a kind's number cannot find it, and DistributionIndex would give -1 for it.
    heading->setFlags(Qt::NoItemFlags);
    QFont bold = box->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setData(QStringLiteral("heading"), Qt::AccessibleDescriptionRole);
    model->appendRow(heading);
    // The kind's number is stored as the entry's data because its place in the list is a different
    // number: headings take up rows and the groups reorder the kinds. Code that needs the kind
    // must go through currentData or findData, not through the row.
    for (const DistributionRow& row : DistributionRows())
      if (row.group == group.group) box->addItem(QString::fromUtf8(row.caption), row.number);
  }
}

// The edit type of a parameter's field.
TEditType ParameterEditType(const KindParameter& parameter, bool classic) {
  // The caller passes classic as true only when the classic algorithms are ticked and the kind has
  // one. Whole parameters then become etInteger or etPositive and decimal ones etReal or
  // etPosReal, the first of each pair where a sign is allowed.
  if (IsWholeParameter(parameter, classic)) return parameter.takesSign ? etInteger : etPositive;
  return parameter.takesSign ? etReal : etPosReal;
}

// The name a screen reader gives a field: its label's caption without the
// colon, a trailing blank or the symbol in brackets ("Mean (^m):" is "Mean").
QString FieldNameFromCaption(const QString& caption) {
  // The ampersand that marks a shortcut key would be read aloud, so it goes first. "Probability :"
  // loses its colon and then the blank before it, which is why the text is trimmed twice.
  QString name = TKyvoMathLabel::PlainCaption(caption).remove(u'&').trimmed();
  if (name.endsWith(u':')) name.chop(1);
  name = name.trimmed();
  if (name.endsWith(u')')) {
    // The last " (" is taken, so only the closing bracket's own part is cut. Where there is none
    // the search gives -1 and the name stays as it is.
    const qsizetype open = name.lastIndexOf(QLatin1String(" ("));
    if (open > 0) name.truncate(open);
  }
  return name;
}

// Clicks on the math labels of the range types.
class RangeLabelClicks : public QObject {
 public:
  // The form is the parent and deletes the filter with itself, so form_ stays valid for as long as
  // the filter can be called.
  explicit RangeLabelClicks(TPDFMainForm* form) : QObject(form), form_(form) {}

  // A click counts when the left button is released inside the label, so pressing and then sliding
  // off chooses nothing. The cast to TKyvoMathLabel is unchecked: install this filter on math
  // labels only. The event is passed on afterwards, so the label still handles it itself.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      auto* label = static_cast<TKyvoMathLabel*>(watched);
      if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint()))
        form_->KyvoLabel8Click(label);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TPDFMainForm* form_;
};

// A double-click on the range picture opens the graph, drawn to scale.
class PictureDoubleClicks : public QObject {
 public:
  explicit PictureDoubleClicks(TPDFMainForm* form) : QObject(form), form_(form) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The type is tested before the cast, since only then is the event known to be a mouse event.
    // A left double-click is consumed by returning true; everything else goes on to the picture.
    if (event->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      form_->GraphItemClick();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TPDFMainForm* form_;
};

}  // namespace

// The key under which a background drawing is stored and later taken. DrawInBackground and value()
// must both build it here, or a finished picture would not be found and would be drawn a second
// time.
QString TPDFMainForm::TPictureList::PictureName(int index) { return QStringLiteral("question picture %1").arg(index); }

void TPDFMainForm::TPictureList::DrawInBackground(const QList<int>& indices) {
  std::vector<std::pair<QString, std::function<QImage()>>> drawings;
  // The index is captured by value because the drawing runs after the loop variable is gone. The
  // drawings yield QImage, which may be painted outside the GUI thread; turning them into QPixmap
  // is left to value().
  for (const int index : indices) drawings.emplace_back(PictureName(index), [index] { return CreatePDFBitmap(index); });
  DrawPicturesInBackground(std::move(drawings));
}

int TPDFMainForm::TPictureList::size() const { return PDFBitmapCount; }

QPixmap TPDFMainForm::TPictureList::value(int index) const {
  // An index outside the list gives a null pixmap, so callers need no range check of their own.
  if (index < 0 || index >= PDFBitmapCount) return {};
  // The cache gets its full size on the first request, with null pixmaps marking pictures not yet
  // made. It is mutable because value() is const and still fills it.
  if (drawn_.isEmpty()) drawn_.resize(PDFBitmapCount);
  if (drawn_[index].isNull()) {
    // A picture drawn in the background is used if there is one; a null result means drawing it
    // here, so value() also works for pictures that were never queued. Since a QPixmap is made
    // next, call this on the GUI thread only.
    QImage picture = TakeBackgroundPicture(PictureName(index));
    if (picture.isNull()) picture = CreatePDFBitmap(index);
    drawn_[index] = QPixmap::fromImage(picture);
  }
  return drawn_[index];
}

// Builds each control in its starting state and connects the selection signals last, so setting
// the first range, fixed end and accuracy runs no handler while later controls are still null. It
// does not adapt the panel to the distribution chosen; PDFTypeChange does that and also reads
// ClassicItem, so the menu must exist before the first change of the list.
void TPDFMainForm::CreatePanelControls() {
  MainPanel = new QFrame(centralWidget());
  MainPanel->setObjectName(QStringLiteral("MainPanel"));
  MainPanel->setMinimumSize(ClientWidth, 319);
  SetHelpContext(MainPanel, 5000);
  QWidget* panel = MainPanel;

  const auto heading = [panel](const QString& caption, const QRect& geometry, Qt::Alignment alignment) {
    auto* label = new TKyvoLabel2(panel);
    label->SetCaption(caption);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
  };
  const auto mathLabel = [panel](const QString& caption, const QRect& geometry) {
    auto* label = new TKyvoMathLabel(panel);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->SetLabelStyle(lsRecessed);
    label->SetFontColour(ColorFromTColor(HeadingColourSetting));
    label->SetCaption(caption);
    label->setGeometry(geometry);
    return label;
  };

  KyvoLabel1 = heading(QStringLiteral("Choose Distribution"), {6, 7, 154, 15}, Qt::AlignHCenter);
  KyvoLabel1->setObjectName(QStringLiteral("KyvoLabel1"));

  PDFType = new TPopupBox(panel);
  PDFType->setObjectName(QStringLiteral("PDFType"));
  PDFType->setGeometry(3, 25, 159, 21);
  FillDistributionList(PDFType);
  PDFType->SetItemHeight(18);
  // The whole list at once: its entries and headings, 18 pixels each.
  PDFType->SetListSize(190, 18 * PDFType->count());
  PDFType->setAccessibleName(QStringLiteral("Choose Distribution"));
  SetHint(PDFType, QStringLiteral("Available Distributions"));
  SetHelpContext(PDFType, 5010);

  FindBound = new QCheckBox(QStringLiteral("Find the &Bound"), panel);
  FindBound->setObjectName(QStringLiteral("FindBound"));
  FindBound->setGeometry(8, 50, 151, 19);
  SetHint(FindBound, QStringLiteral("Turn the question around: give the Probability\n"
                                    "and find the bound A (or B) that gives it"));
  SetHelpContext(FindBound, 5065);

  FixType = new QGroupBox(QStringLiteral(" Fix End "), panel);
  FixType->setObjectName(QStringLiteral("FixType"));
  FixType->setGeometry(4, 74, 155, 63);
  // The inverse normal must be in the distribution table, as the result is used without a check.
  // This is only the starting hint; ApplyBoundChoice replaces it with one naming the kind whose
  // bound is asked for.
  SetHint(FixType, FixTypeHint(*FindDistribution(InverseNormal)));
  SetHelpContext(FixType, 5060);
  FixTypeButtons = new QButtonGroup(this);
  const char* const fixCaptions[] = {"Fix A", "Fix B"};
  // The ids 0 and 1 are compared with FixA and FixB elsewhere, so the captions must stay in the
  // order of those constants.
  for (int i = 0; i < 2; ++i) {
    auto* button = new QRadioButton(QString::fromLatin1(fixCaptions[i]), FixType);
    button->setGeometry(10, 18 + 21 * i, 135, 19);
    FixTypeButtons->addButton(button, i);
    SetHint(button, FixType->toolTip());
    SetHelpContext(button, 5060);
  }
  FixTypeButtons->button(FixA)->setChecked(true);

  PDFRange = new QGroupBox(panel);
  PDFRange->setObjectName(QStringLiteral("PDFRange"));
  PDFRange->setGeometry(171, 6, 28, 305);
  PDFRange->setAccessibleName(QStringLiteral("Range Type"));
  SetHint(PDFRange, RangeHint);
  SetHelpContext(PDFRange, 5020);
  PDFRangeButtons = new QButtonGroup(this);
  auto* labelClicks = new RangeLabelClicks(this);
  for (int k = 0; k < RangeTypeCount; ++k) {
    auto* button = new QRadioButton(PDFRange);
    // Rows are 22 pixels apart. The group starts at 6 in the panel, so the button of row 2 lies at
    // 6 + 17 + 44 = 67 and its label, a child of the panel and not of the group, at 24 + 44 = 68.
    // A change of the spacing has to be made in both places.
    button->setGeometry(7, 17 + 22 * k, 17, 17);
    PDFRangeButtons->addButton(button, k);
    SetHint(button, RangeHint);
    SetHelpContext(button, 5020);

    const int left = (k == ALtXLtB || k == ALtXLeB) ? 203 : 202;
    TKyvoMathLabel* label = mathLabel(QString::fromLatin1(RangeCaptions[k]), {left, 24 + 22 * k, 150, 15});
    // The object names skip from 5 to 8: range 0 is KyvoLabel5, range 1 is KyvoLabel8 and range 12
    // is KyvoLabel19.
    label->setObjectName(k == 0 ? QStringLiteral("KyvoLabel5") : QStringLiteral("KyvoLabel%1").arg(7 + k));
    label->setProperty(TagProperty, k);
    label->installEventFilter(labelClicks);
    SetHint(label, RangeHint);
    // Appended in loop order, so the position in RangeLabels is the range type.
    RangeLabels.append(label);
    button->setAccessibleName(TKyvoMathLabel::PlainCaption(label->Caption()));
  }
  PDFRangeButtons->button(XEqA)->setChecked(true);

  MeanLabel = mathLabel(QStringLiteral("Mean (^m):"), {337, 15, 67, 13});
  MeanLabel->setObjectName(QStringLiteral("MeanLabel"));
  SigmaLabel = mathLabel(QStringLiteral("Standard Dev (^s):"), {282, 45, 121, 13});
  SigmaLabel->setObjectName(QStringLiteral("SigmaLabel"));
  // PLabel and NLabel share the places of MeanLabel and SigmaLabel beside the same two fields.
  // PDFTypeChange shows at most one of each pair, depending on whether the kind's parameter has a
  // symbol caption.
  PLabel = heading(QStringLiteral("p :"), {384, 15, 16, 13}, Qt::AlignRight);
  PLabel->setObjectName(QStringLiteral("PLabel"));
  NLabel = heading(QStringLiteral("n :"), {384, 45, 16, 13}, Qt::AlignRight);
  NLabel->setObjectName(QStringLiteral("NLabel"));
  // A third parameter (where a kind has one) in the left column, its
  // caption above it.
  ThirdLabel = heading(QStringLiteral("n :"), {8, 146, 151, 13}, Qt::AlignLeft);
  ThirdLabel->setObjectName(QStringLiteral("ThirdLabel"));
  LabelA = heading(QStringLiteral("A :"), {294, 69, 106, 13}, Qt::AlignRight);
  LabelA->setObjectName(QStringLiteral("LabelA"));
  LabelB = heading(QStringLiteral("B :"), {296, 96, 104, 13}, Qt::AlignRight);
  LabelB->setObjectName(QStringLiteral("LabelB"));
  ResultLabel = heading(QStringLiteral("Probability:"), {300, 124, 101, 13}, Qt::AlignRight);
  ResultLabel->setObjectName(QStringLiteral("ResultLabel"));

  // The fields take their properties in the order a form description stores
  // them: the text, the alignment, the edit type, the read-only colour and the
  // decimals, which leaves "0.0000000".
  const auto field = [panel, this](const char* name, const QRect& geometry, TEditType type, const QString& hint,
                                   int helpContext) {
    auto* edit = new TKyvoEdit3(panel);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    edit->SetText(QStringLiteral("0.0000000"));
    edit->SetAlignment(taRightJustify);
    edit->SetEditType(type);
    edit->SetReadOnlyOnColour(AnswerColour);
    edit->SetDecimals(7);
    SetHint(edit, hint);
    SetHelpContext(edit, helpContext);
    return edit;
  };
  Mean = field("Mean", {405, 12, 121, 21}, etReal, QStringLiteral("The Mean of the Normal Distribution"), 5040);
  SDev = field("SDev", {405, 39, 121, 21}, etPosReal, QStringLiteral("The Standard Deviation of the Normal Distribution"),
               5040);
  Third = field("Third", {38, 162, 121, 21}, etPositive, QString(), 5040);
  // The third field and its caption stay hidden until PDFTypeChange meets a kind with three
  // parameters.
  Third->hide();
  ThirdLabel->hide();
  A = field("A", {404, 66, 121, 21}, etReal, BoundAHint, 5040);
  B = field("B", {404, 95, 121, 21}, etReal, BoundBHint, 5040);
  Answer = field("Answer", {404, 122, 121, 21}, etReal, ProbabilityAnswerHint, 5050);
  // The fields keep the numbers as entered, the answer as computed; both
  // shown in the display rule.
  for (TKyvoEdit3* input : {Mean, SDev, Third, A, B}) {
    input->SetValueKeeping(TKyvoEdit3::TValueKeeping::AsEntered);
    // textEdited comes from the user's typing only, not from text set by the program, so
    // refreshing or restoring a field does not count as a changed question.
    connect(input, &QLineEdit::textEdited, this, [this] { QuestionChanged(); });
  }
  Answer->SetValueKeeping(TKyvoEdit3::TValueKeeping::Computed);
  // Read-only, and a tab stop so that its text can be selected and copied by
  // the keyboard; its context menu copies the answer as a sentence too.
  Answer->setFocusPolicy(Qt::StrongFocus);
  Answer->SetReadOnly(true);
  Answer->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Answer, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The standard menu belongs to the caller. popup() returns while the menu is still open, so it
    // cannot be deleted here; the attribute below deletes it when it closes.
    QMenu* menu = Answer->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    // The menu only refers to the action from the Calculate menu and does not own it, so deleting
    // the popup leaves it alone. It is looked up when the menu opens and need not exist while the
    // panel is being built.
    menu->addAction(CopyAnswerItem);
    menu->popup(Answer->mapToGlobal(at));
  });
  Answer->SetColor(AnswerColour);

  CalcBtn = new TKyvoButton(panel);
  CalcBtn->setObjectName(QStringLiteral("CalcBtn"));
  CalcBtn->setGeometry(404, 152, 123, 42);
  CalcBtn->setText(QStringLiteral("&Calculate!"));
  CalcBtn->setFont(KyvoFont(QStringLiteral("Arial"), 10, true));
  CalcBtn->SetTextColour(ColorFromTColor(clNavy));
  CalcBtn->SetSunkenText(true);
  CalcBtn->setIcon(Bitmaps.value(CalcButtonBitmap));
  CalcBtn->setIconSize({32, 32});
  CalcBtn->setAccessibleName(QStringLiteral("Calculate"));
  SetHint(CalcBtn, QStringLiteral("Calculate the Answer"));
  SetHelpContext(CalcBtn, 5050);
  connect(CalcBtn, &QPushButton::clicked, this, [this] { CalcBtnClick(); });

  Image = new TPictureBox(panel);
  Image->setObjectName(QStringLiteral("Image"));
  Image->setGeometry(372, 203, 154, 97);
  Image->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Image->setAccessibleName(QStringLiteral("Picture of the distribution"));
  SetHint(Image, QStringLiteral("Picture of the current PDF and area being calculated. This is not to scale."));
  Image->installEventFilter(new PictureDoubleClicks(this));

  LogoPanel = new QFrame(panel);
  LogoPanel->setObjectName(QStringLiteral("LogoPanel"));
  LogoPanel->setGeometry(6, 274, 68, 37);
  LogoPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  LogoPanel->setLineWidth(2);
  // A child widget does not paint its own window colour by default, so without this the black set
  // below would not show.
  LogoPanel->setAutoFillBackground(true);
  QPalette black = LogoPanel->palette();
  black.setColor(QPalette::Window, Qt::black);
  LogoPanel->setPalette(black);
  SetHint(LogoPanel, QStringLiteral("An Kyvo Consultancy Production"));
  LogoLabel = new TKyvoEffectLabel(LogoPanel);
  LogoLabel->setText(QStringLiteral("Kyvo"));
  LogoLabel->setGeometry(LogoPanel->contentsRect());
  LogoLabel->SetEffect(TKyvoEffectLabel::Raised);
  // 27 pixels of Times New Roman fill the panel; a wider face that stands in
  // for it (when Liberation Serif is not installed) is made smaller until the
  // caption, measured in the font actually used, fits.
  LogoLabel->FitFont(QFont(InstalledFace(QStringLiteral("Times New Roman"))), 27);
  LogoLabel->setAlignment(Qt::AlignCenter);
  LogoLabel->SetColours(ColorFromTColor(clTeal), ColorFromTColor(clAqua), ColorFromTColor(clNavy));
  // Mouse events pass through the caption to LogoPanel, which carries the hint.
  LogoLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  LogoPanel->setAccessibleName(QStringLiteral("Kyvo"));

  KyvoLabel2 = heading(QStringLiteral("Accuracy"), {86, 275, 76, 13}, Qt::AlignHCenter);
  KyvoLabel2->setObjectName(QStringLiteral("KyvoLabel2"));
  Accuracy = new TKyvoSpinEdit(panel);
  Accuracy->setObjectName(QStringLiteral("Accuracy"));
  Accuracy->setGeometry(86, 290, 79, 21);
  Accuracy->setRange(0, 10);
  // Matches the 7 decimals the fields were given above. The value is set before the signal is
  // connected, so AccuracyChange does not run here, and changing one number means changing the
  // other.
  Accuracy->setValue(7);
  Accuracy->SetMaxLength(2);
  Accuracy->SetTypingAllowed(true);  // 0 to 10, typed as well as stepped
  Accuracy->SetRepeatInterval(250);
  Accuracy->setAccessibleName(QStringLiteral("Accuracy"));
  SetHint(Accuracy, QStringLiteral("Number of Decimal Places displayed"));
  SetHelpContext(Accuracy, 5030);

  connect(PDFType, &QComboBox::currentIndexChanged, this, [this] {
    // The list's entry says whether a bound is asked for.
    const QSignalBlocker quiet(FindBound);
    // Choosing an inverse entry ticks the box and choosing another kind clears it, so Find the
    // Bound does not carry over from one kind to the next. The box must be right before
    // PDFTypeChange, which works out captions, hints and edit types from it.
    FindBound->setChecked(IsInverseKind(DistributionIndex()));
    PDFTypeChange();
  });
  // clicked, not toggled: it is not sent when the list's handler sets the box, so the list and the
  // box cannot call each other in a circle.
  connect(FindBound, &QCheckBox::clicked, this, [this] { FindBoundClick(); });
  // A change of range sends this twice, once for the button that loses the mark and once for the
  // one that gains it. Only the second is acted on, so the panel is refreshed once per change.
  connect(PDFRangeButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) PDFRangeClick();
  });
  connect(FixTypeButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) FixTypeClick();
  });
  connect(Accuracy, &QSpinBox::valueChanged, this, [this] { AccuracyChange(); });
}

void TPDFMainForm::SetTabOrder() {
  // Qt's tab chain is built pair by pair, so each widget has to be linked to the one before it.
  // previous carries the last widget from one loop to the next; a control added to the panel must
  // be put into one of these lists to get its place.
  QWidget* order[] = {PDFType, FindBound, FixTypeButtons->button(FixA), FixTypeButtons->button(FixB),
                      PDFRangeButtons->button(0)};
  QWidget* previous = nullptr;
  for (QWidget* w : order) {
    if (previous) setTabOrder(previous, w);
    previous = w;
  }
  for (int k = 1; k < RangeTypeCount; ++k) {
    setTabOrder(previous, PDFRangeButtons->button(k));
    previous = PDFRangeButtons->button(k);
  }
  // Third comes between SDev and A, in the order of the parameters, although it stands in the left
  // column. Tab passes over fields that are hidden.
  for (QWidget* w : std::initializer_list<QWidget*>{Mean, SDev, Third, A, B, CalcBtn, Accuracy, Answer}) {
    setTabOrder(previous, w);
    previous = w;
  }
}

void TPDFMainForm::SetHint(QWidget* control, const QString& hint) { control->setToolTip(hint); }

// Gives -1 when nothing is selected or the current row carries no number. FindDistribution's
// result is tested for null wherever this number is looked up.
int TPDFMainForm::DistributionIndex() const {
  const QVariant kind = PDFType->currentData();
  return kind.isValid() ? kind.toInt() : -1;
}

void TPDFMainForm::SelectDistribution(int kind) {
  // A number the list does not hold leaves the selection alone. Selecting the entry that is
  // already current sends no signal, so PDFTypeChange does not run in that case.
  const int index = PDFType->findData(kind);
  if (index >= 0) PDFType->setCurrentIndex(index);
}

bool TPDFMainForm::AsksForBoundShown() const {
  // Both signs count, as a kind without an inverse entry asks for a bound through the box alone.
  // The findBound of a Question is narrower: it leaves the inverse kinds out.
  return IsInverseKind(DistributionIndex()) || FindBound->isChecked();
}
int TPDFMainForm::RangeIndex() const { return PDFRangeButtons->checkedId(); }
int TPDFMainForm::FixTypeIndex() const { return FixTypeButtons->checkedId(); }

void TPDFMainForm::SetRangeIndex(int range) {
  // A range without a button is ignored. Marking a new button runs PDFRangeClick through
  // idToggled; marking the one already chosen does nothing.
  if (QAbstractButton* button = PDFRangeButtons->button(range)) button->setChecked(true);
}

// --- Distribution and range -------------------------------------------------

void TPDFMainForm::PDFTypeChange() {
  Answer->SetText(QString());
  if (const DistributionRow* row = FindDistribution(DistributionIndex())) {
    const bool classic = ClassicItem->isChecked();
    // The three fields in parameter order, each with its two possible captions. Third has no
    // symbol label, so the null there has to be tested before use.
    const struct {
      TKyvoEdit3* field;
      TKyvoMathLabel* symbolLabel;
      TKyvoLabel2* label;
    } fieldSlots[] = {{Mean, MeanLabel, PLabel}, {SDev, SigmaLabel, NLabel}, {Third, nullptr, ThirdLabel}};
    for (int i = 0; i < static_cast<int>(std::size(fieldSlots)); ++i) {
      const auto& slot = fieldSlots[i];
      // With one parameter, for example, Mean is set up, SDev is hidden with both its captions,
      // and Third is hidden with its own.
      const bool used = i < row->parameterCount;
      // The first field always shows; a field no parameter uses keeps its
      // value, type and hint for the kinds that do.
      if (i > 0) slot.field->setVisible(used);
      if (!used) {
        if (slot.symbolLabel) slot.symbolLabel->hide();
        slot.label->hide();
        continue;
      }
      const KindParameter& parameter = row->parameters[i];
      // The symbol caption needs a label that can draw it. A parameter in Third is therefore shown
      // with the plain label even if it has a symbol caption.
      const bool symbols = parameter.symbolCaption && slot.symbolLabel;
      if (slot.symbolLabel) slot.symbolLabel->setVisible(symbols);
      slot.label->setVisible(!symbols);
      if (symbols) {
        slot.symbolLabel->SetCaption(QString::fromUtf8(parameter.caption));
      } else {
        slot.label->SetCaption(QString::fromUtf8(parameter.caption));
        // Captions differ in length, so the label is widened to the left while its right edge
        // stays at 400, next to the field. Third's caption stands above its field and keeps its
        // place.
        if (slot.field != Third) PlaceRightAligned(slot.label, 400);
      }
      SetHint(slot.field, QString::fromUtf8(parameter.hint));
      // Straight to the type the algorithms read, so a fractional value is kept.
      slot.field->SetEditType(ParameterEditType(parameter, classic && row->classic));
    }
    for (TKyvoEdit3* field : {Mean, SDev, Third, A, B}) SetHelpContext(field, row->fieldsHelpContext);
  }
  // The order matters: the edit types and the fixed form are settled first, and PDFRangeClick
  // comes last because it ends by answering the question from the fields.
  ApplyBoundChoice();
  ApplyAlgorithmChoice();
  PDFRangeClick();
}

// What a bound question changes: A holds the probability (a decimal), B the
// fixed end (whole for a discrete kind), and the Fix End group names the kind.
void TPDFMainForm::ApplyBoundChoice() {
  const DistributionRow* row = FindDistribution(DistributionIndex());
  if (!row) return;
  const bool bound = AsksForBoundShown();
  // For a discrete kind both fields take whole numbers while a probability is asked for; when a
  // bound is asked for, A turns to a decimal and B stays whole. For a continuous kind both are
  // decimals either way.
  A->SetEditType(row->discrete && !bound ? etPositive : etReal);
  B->SetEditType(row->discrete ? etPositive : etReal);
  if (bound) {
    SetHint(FixType, FixTypeHint(*row));
    // The radio buttons have hints of their own, so the group's new hint has to be copied to them.
    // When no bound is asked for the old hint can stay, as PDFRangeClick hides the group.
    for (QAbstractButton* button : FixTypeButtons->buttons()) SetHint(button, FixType->toolTip());
  }
}

void TPDFMainForm::FindBoundClick() {
  const DistributionRow* row = FindDistribution(DistributionIndex());
  if (!row) return;
  const bool checked = FindBound->isChecked();
  // A kind and its inverse entry are one choice: the box and the list never
  // disagree.
  if (checked && row->inverseKind >= 0) return SelectDistribution(row->inverseKind);
  // Moving to the partner entry changes the list, whose handler sets the box and runs
  // PDFTypeChange, so the refresh is already done on return.
  if (!checked && row->IsInverse()) return SelectDistribution(row->inverts);
  // Reached when the kind has no partner entry: the list stays as it is and only the meaning of A,
  // B and Answer changes, so the parameter fields are left alone.
  Answer->SetText(QString());
  ApplyBoundChoice();
  PDFRangeClick();
}

void TPDFMainForm::ApplyAlgorithmChoice() {
  const DistributionRow* row = FindDistribution(DistributionIndex());
  // Ticking the classic algorithms has no effect on a kind without one: the panel stays hidden,
  // and the fields keep the free form and their precise types.
  const bool classic = ClassicItem->isChecked() && row && row->classic;
  ClassicPanel->setVisible(classic);
  // The classic algorithms keep the fixed form of the old printed tables.
  for (TKyvoEdit3* field : {Mean, SDev, Third, A, B, Answer}) field->SetFixedFormOnly(classic);
  if (!row) return;
  // A parameter that is a whole number for the classic algorithm only.
  TKyvoEdit3* const fields[] = {Mean, SDev};
  // Only Mean and SDev are looked at, and the second condition keeps a kind with three parameters
  // inside the array. Parameters that do not depend on the algorithm keep the type PDFTypeChange
  // gave them.
  for (int i = 0; i < row->parameterCount && i < static_cast<int>(std::size(fields)); ++i)
    if (row->parameters[i].wholeWhenClassic) fields[i]->SetEditType(ParameterEditType(row->parameters[i], classic));
}

void TPDFMainForm::PlaceRightAligned(QLabel* label, int right) {
  // The least width of 16 is the one PLabel and NLabel start with. With right at 400, a caption 70
  // wide starts at 330, and one 10 wide gets 16 and starts at 384.
  const int width = std::max(16, label->sizeHint().width());
  label->setGeometry(right - width, label->y(), width, label->height());
}

// The common refresh after a change of range, fixed end, kind or Find the Bound. It decides which
// fields show and what they are called, then clears the answer, which belonged to the earlier
// question.
void TPDFMainForm::PDFRangeClick() {
  const int k = RangeIndex();
  const int d = DistributionIndex();
  const bool inverse = AsksForBoundShown();
  // Relies on the ranges with one bound being numbered without a gap from XEqA to XGeA. With no
  // range chosen, k is -1 and neither branch changes the layout.
  if (k >= XEqA && k <= XGeA) {
    LabelB->hide();
    B->hide();
    CalcBtn->setEnabled(true);
    // With one bound there is a single unknown, so there is no end to fix.
    FixType->hide();
    LabelA->SetCaption(inverse ? QStringLiteral("Probability :") : QStringLiteral("A :"));
    LabelB->SetCaption(QStringLiteral("B :"));
    ResultLabel->SetCaption(inverse ? QStringLiteral("A :") : QStringLiteral("Probability :"));
  } else if (UsesBoundB(k)) {
    LabelB->show();
    B->show();
    CalcBtn->setEnabled(true);
    if (inverse) {
      FixType->show();
      LabelA->SetCaption(QStringLiteral("Probability :"));
      // For a bound question the fields change roles: A takes the probability, B the end that is
      // fixed, and Answer the other end. With Fix A the captions beside A, B and Answer thus read
      // "Probability :", "A :" and "B :".
      const bool fixA = FixTypeIndex() == FixA;
      LabelB->SetCaption(fixA ? QStringLiteral("A :") : QStringLiteral("B :"));
      ResultLabel->SetCaption(fixA ? QStringLiteral("B :") : QStringLiteral("A :"));
    } else {
      FixType->hide();
      LabelA->SetCaption(QStringLiteral("A :"));
      LabelB->SetCaption(QStringLiteral("B :"));
      ResultLabel->SetCaption(QStringLiteral("Probability :"));
    }
  }
  // A negative index means there is no picture for this pair, and the one shown before stays.
  const int picture = PDFBitmapIndex(d, k);
  if (picture >= 0) SetImageIndex(picture);
  UpdateBoundHints();
  Answer->SetText(QString());
  // The names are taken from the captions and their visibility, so this has to follow the changes
  // above. AnswerAsTyped must come after the clearing of Answer, or its result would be wiped at
  // once.
  UpdateAccessibleNames();
  AnswerAsTyped();
}

// The inverse kind of the printed tables (the inverse normal) keeps their
// hints; the other inverse kinds say that A holds the probability, B the
// fixed end and the answer the bound found.
void TPDFMainForm::UpdateBoundHints() {
  const DistributionRow* row = FindDistribution(DistributionIndex());
  if (!row || !AsksForBoundShown() || (row->IsInverse() && row->classic)) {
    SetHint(A, BoundAHint);
    SetHint(B, BoundBHint);
    SetHint(Answer, ProbabilityAnswerHint);
    return;
  }
  // B is sought only when the range has two bounds and A is fixed. In that case field B holds the
  // value of A, which is why its hint speaks of A. With one bound the answer is A, whatever the
  // hidden group says.
  const bool findB = UsesBoundB(RangeIndex()) && FixTypeIndex() == FixA;
  SetHint(A, QStringLiteral("The Probability the range is to have.\nMust be in (0, 1)"));
  SetHint(B, findB ? QStringLiteral("The value of A, which is fixed") : QStringLiteral("The value of B, which is fixed"));
  SetHint(Answer, findB ? QStringLiteral("The value of B that gives the Probability")
                        : QStringLiteral("The value of A that gives the Probability"));
}

void TPDFMainForm::SetImageIndex(int index) {
  // Asking again for the picture already shown costs nothing, and an index outside the list keeps
  // the current one.
  if (index == imageIndex_ || index < 0 || index >= Bitmaps.size()) return;
  imageIndex_ = index;
  // The picture box gets a function and not a pixmap, so the drawing can wait until the picture is
  // needed. It refers to this form's Bitmaps, hence the form must outlive its use.
  Image->SetPicture([this, index] { return Bitmaps.value(index); });
}

void TPDFMainForm::KyvoLabel8Click(TKyvoMathLabel* sender) { SetRangeIndex(sender->property(TagProperty).toInt()); }

void TPDFMainForm::FixTypeClick() { PDFRangeClick(); }

void TPDFMainForm::AccuracyChange() {
  const int decimals = Accuracy->value();
  // Changes how many decimals are displayed, Answer included. The question stays the same, so the
  // answer is neither cleared nor worked out again here.
  for (TKyvoEdit3* field : {Mean, SDev, Third, A, B, Answer}) field->SetDecimals(decimals);
}

void TPDFMainForm::UpdateAccessibleNames() {
  const auto name = [](QWidget* field, const TKyvoLabel* label) {
    const QString text = FieldNameFromCaption(label->Caption());
    // A name that is already right is not set again, since setting one can notify a screen reader
    // and this runs on each refresh.
    if (field->accessibleName() != text) field->setAccessibleName(text);
  };
  // A hidden field keeps the name it had.
  name(Mean, MeanLabel->isVisibleTo(MainPanel) ? static_cast<TKyvoLabel*>(MeanLabel) : PLabel);
  // isVisibleTo asks whether the label would show if the panel did, so the test also works before
  // the window is on screen. With neither caption showing, SDev is hidden and is skipped.
  if (SigmaLabel->isVisibleTo(MainPanel)) name(SDev, SigmaLabel);
  else if (NLabel->isVisibleTo(MainPanel)) name(SDev, NLabel);
  if (ThirdLabel->isVisibleTo(MainPanel)) name(Third, ThirdLabel);
  name(A, LabelA);
  name(B, LabelB);
  name(Answer, ResultLabel);
}


// --- The question held --------------------------------------------------------

Question TPDFMainForm::QuestionShown() const {
  // Each field is read both as a decimal and as a whole number, so the question carries both forms
  // and the choice is left to whoever answers it.
  const auto read = [](const TKyvoEdit3* field) { return FieldValue{field->AsFloat(), field->AsInteger()}; };
  Question question;
  question.distribution = DistributionIndex();
  question.range = RangeIndex();
  question.fixType = FixTypeIndex();
  question.parameters[0] = read(Mean);
  question.parameters[1] = read(SDev);
  // Read even when the kind has fewer parameters and the field is hidden; it then holds a value
  // left from another kind, so go by the kind's parameter count before using it.
  question.parameters[2] = read(Third);
  // An inverse kind already says that a bound is wanted, although the box is ticked for it too.
  // The flag is therefore set only for a kind that is not an inverse one.
  question.findBound = FindBound->isChecked() && !IsInverseKind(question.distribution);
  question.a = read(A);
  question.b = read(B);
  question.classic = ClassicItem->isChecked();
  return question;
}

Question TPDFMainForm::QuestionTyped() const {
  const auto read = [](const TKyvoEdit3* field) {
    const QString text = field->text();
    return FieldValue{StrToFloatOrZero(text), StrToIntOrZero(text)};
  };
  // The selections and flags come from QuestionShown; only the five field values are replaced, by
  // ones parsed from the text as it stands.
  Question question = QuestionShown();
  question.parameters[0] = read(Mean);
  question.parameters[1] = read(SDev);
  question.parameters[2] = read(Third);
  question.a = read(A);
  question.b = read(B);
  return question;
}

AnswerReportData TPDFMainForm::AnswerReportDataShown() const {
  AnswerReportData data;
  data.distributionText = PDFType->currentText();
  data.distribution = DistributionIndex();
  data.range = RangeIndex();
  data.fixType = FixTypeIndex();
  data.findBound = FindBound->isChecked() && !IsInverseKind(data.distribution);
  // The probability kept for a found bound belongs to the answer on show, so once Answer has been
  // emptied it is left out of the report.
  data.boundProbability = Answer->text().isEmpty() ? QString() : boundProbabilityText_;
  if (const DistributionRow* row = FindDistribution(data.distribution)) {
    const TKyvoEdit3* fields[] = {Mean, SDev, Third};
    // Only the parameters the kind uses are listed, so values left in hidden fields do not get
    // printed.
    for (int i = 0; i < row->parameterCount && i < static_cast<int>(std::size(fields)); ++i)
      data.parameters.append(fields[i]->text());
  }
  data.a = A->text();
  data.b = B->text();
  data.answer = Answer->text();
  // Unlike the flag in QuestionShown, which is the menu tick as it stands, this is true only when
  // the kind has a classic algorithm.
  data.classic = ClassicItem->isChecked() && HasClassicAlgorithm(data.distribution);
  return data;
}
