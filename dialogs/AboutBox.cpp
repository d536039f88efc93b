/*
 * Builds the About box at fixed pixel positions, fills it with version texts and system facts, and
 * runs it modally. The constructor creates the controls, connects the buttons and calls FormCreate
 * last, because that writes into controls which must exist by then. ShowAboutBox adds the program
 * icon, which the constructor does not know, before it starts the dialog. OK ends the dialog
 * through accept, while the mail and web buttons leave it open. The animated curve runs on its own
 * timer and shares no state with the dialog.
 */
#include "dialogs/AboutBox.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextOption>
#include <memory>

#include "controls/KyvoButton.h"
#include "controls/KyvoColours.h"
#include "controls/KyvoFonts.h"
#include "controls/KyvoLabel.h"
#include "controls/KyvoMessages.h"
#include "controls/KyvoURL.h"
#include "controls/KyvoWindows.h"
#include "dialogs/SystemInfo.h"
#include "engine/Version.h"

namespace {

// A small bell curve whose shaded area sweeps from left to right.
class SweepingCurve : public QWidget {
 public:
  // One step every 90 ms and 40 steps to a cycle make a full sweep last 3.6 seconds. The timer is
  // a member, so it stops when the widget is destroyed.
  explicit SweepingCurve(QWidget* owner) : QWidget(owner) {
    timer_.setInterval(90);
    connect(&timer_, &QTimer::timeout, this, [this] {
      step_ = (step_ + 1) % 40;
      update();
    });
    timer_.start();
    // Clicks on the curve go to the dialog beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(2, 4, -2, -4);
    QPainterPath curve;
    const int samples = 40;
    for (int i = 0; i <= samples; ++i) {
      // Samples the bell curve exp(-z²/2) from z = -3 to 3. At i = 20, z is 0 and the point
      // touches the top of the area; at both ends the height is about 1% of it.
      const double z = -3.0 + 6.0 * i / samples;
      const QPointF point(area.left() + area.width() * i / samples, area.bottom() - area.height() * std::exp(-z * z / 2));
      i == 0 ? curve.moveTo(point) : curve.lineTo(point);
    }
    QPainterPath shaded = curve;
    // Folds the step so that the shading grows for 20 steps and shrinks for the next 20: steps 10
    // and 30 both give half the width. Step 39 leaves 1/20, so the wrap to 0 shows no jump.
    const double right = area.left() + area.width() * (step_ <= 20 ? step_ : 40 - step_) / 20.0;
    shaded.lineTo(area.bottomRight());
    shaded.lineTo(area.bottomLeft());
    shaded.closeSubpath();
    p.save();
    // The whole area under the curve is filled, but the clip lets only the part left of the edge
    // through. It is undone before the outline, which must be drawn at full width.
    p.setClipRect(QRectF(area.left(), rect().top(), right - area.left(), rect().height()));
    p.fillPath(shaded, QColor(0xFF, 0xD7, 0x00));
    p.restore();
    p.setPen(QPen(Qt::white, 1.5));
    p.drawPath(curve);
    p.drawLine(area.bottomLeft(), area.bottomRight());
  }

 private:
  QTimer timer_;
  int step_ = 0;
};

// The geometry is final, since no layout manages these labels: text that does not fit is cut off,
// unless the caller turns on word wrap and leaves height for it.
QLabel* CentredLabel(QWidget* owner, const char* name, const QRect& geometry, bool italic = false) {
  auto* label = new QLabel(owner);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(geometry);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont font = label->font();
  font.setBold(true);
  font.setItalic(italic);
  label->setFont(font);
  return label;
}

}  // namespace

TAboutBox2::TAboutBox2(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("AboutBox2"));
  setWindowTitle(QStringLiteral("Kyvo About Box"));
  setFont(WindowFont());
  setFixedSize(325, 369);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(10, 10, 305, 201);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Without its own fill the panel would let the dialog's gradient show through.
  Panel1->setAutoFillBackground(true);

  ProductName = new TKyvoLabel(Panel1);
  ProductName->setObjectName(QStringLiteral("ProductName"));
  QFont productFont(InstalledFace(QStringLiteral("MS Sans Serif")));
  productFont.setPixelSize(13);
  productFont.setBold(true);
  ProductName->setFont(productFont);
  ProductName->SetLabelStyle(lsRecessed);
  ProductName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  ProductName->setGeometry(8, 8, 289, 18);

  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->setGeometry(12, 34, 52, 47);
  ProgramIcon->setAlignment(Qt::AlignCenter);
  ProgramIcon->setAccessibleName(QStringLiteral("Program icon"));

  Version = CentredLabel(Panel1, "Version", {70, 48, 223, 16});
  Copyright = CentredLabel(Panel1, "Copyright", {8, 88, 289, 30});
  Copyright->setWordWrap(true);
  Label1 = CentredLabel(Panel1, "Label1", {8, 120, 289, 16}, true);
  Label1->setText(QStringLiteral("Produced by Kyvo Consultancy"));
  Comments = CentredLabel(Panel1, "Comments", {8, 138, 289, 58});
  Comments->setWordWrap(true);

  Stats = new QPlainTextEdit(this);
  Stats->setObjectName(QStringLiteral("Stats"));
  Stats->setGeometry(10, 216, 305, 101);
  Stats->setReadOnly(true);
  Stats->setLineWrapMode(QPlainTextEdit::NoWrap);
  Stats->document()->setDocumentMargin(2);
  Stats->setAccessibleName(QStringLiteral("System information"));
  QPalette statsPalette = Stats->palette();
  statsPalette.setColor(QPalette::Base, ColorFromTColor(clBtnFace));
  Stats->setPalette(statsPalette);

  // Shared set-up for the three buttons. Captions and names are read as Latin-1, and the caller
  // connects the click.
  const auto button = [this](const char* name, const char* caption, QStyle::StandardPixmap picture,
                             const QRect& geometry) {
    auto* b = new TKyvoButton(this);
    b->setText(QString::fromLatin1(caption));
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(style()->standardIcon(picture));
    b->setIconSize({14, 14});
    b->setGeometry(geometry);
    // Enter presses the button with the focus, as Space does.
    b->setAutoDefault(true);
    return b;
  };
  EmailBtn = button("EmailBtn", "EMail Kyvo", QStyle::SP_MessageBoxInformation, {10, 323, 123, 21});
  WebBtn = button("WebBtn", "Kyvo Web Site", QStyle::SP_DriveNetIcon, {10, 346, 123, 21});
  OKButton = button("OKButton", "OK", QStyle::SP_DialogOkButton, {251, 325, 64, 40});
  OKButton->setDefault(true);
  QFont bold = OKButton->font();
  bold.setBold(true);
  OKButton->setFont(bold);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(EmailBtn, &QPushButton::clicked, this, &TAboutBox2::EmailBtnClick);
  connect(WebBtn, &QPushButton::clicked, this, &TAboutBox2::WebBtnClick);

  animation_ = new SweepingCurve(this);
  animation_->setGeometry(182, 325, 60, 40);

  // The tab order is chained pair by pair: OK, e-mail, web site, then the system lines.
  setTabOrder(OKButton, EmailBtn);
  setTabOrder(EmailBtn, WebBtn);
  setTabOrder(WebBtn, Stats);
  // The focus starts on OK.
  OKButton->setFocus(Qt::OtherFocusReason);
  FormCreate();
}

void TAboutBox2::FormCreate() {
  // The number of tabs in each of these lines decides how it is measured below, so the texts and
  // this method must change together.
  const QStringList lines = SystemInfoLines(ReadSystemInfo());
  Stats->setPlainText(lines.join(u'\n'));
  // Tab stops that line the values up: the lines with two tabs pass the
  // first stop, the lines with one tab reach the second.
  const QFontMetrics metrics(Stats->font());
  int twoTabLabels = 0, oneTabLabels = 0;
  for (const QString& line : lines) {
    // Only the label before the first tab is measured; the value's width does not matter.
    const int width = metrics.horizontalAdvance(line.section(u'\t', 0, 0));
    if (line.count(u'\t') >= 2) twoTabLabels = std::max(twoTabLabels, width);
    else oneTabLabels = std::max(oneTabLabels, width);
  }
  // For example, with labels up to 110 wide on two-tab lines and 130 on one-tab lines, the stops
  // are 116, 136 and 196. The two tabs go from 110 to 116 and then 136; the single tab starts at
  // 130, past the first stop, and lands on 136 too.
  const int first = twoTabLabels + 6;
  const int second = std::max(oneTabLabels, first) + 6;
  // Starts from the document's present option, so settings other than the tabs and the wrap mode
  // are kept.
  QTextOption option = Stats->document()->defaultTextOption();
  option.setTabArray({qreal(first), qreal(second), qreal(second + 60)});
  option.setWrapMode(QTextOption::NoWrap);
  Stats->document()->setDefaultTextOption(option);

  Comments->setText(QString::fromUtf8(KyvoComments));
  ProductName->SetCaption(QString::fromUtf8(KyvoProductName));
  Version->setText(ProgramVersionText());
  Copyright->setText(QString::fromUtf8(KyvoLegalCopyright));
}

void TAboutBox2::EmailBtnClick() {
  if (!OpenInternetAddress(akMailTo, QString::fromUtf8(KyvoMakerEmail)))
    WarningMessage(QStringLiteral("Default Mailer not found"));
}

void TAboutBox2::WebBtnClick() {
  if (!OpenInternetAddress(akHttp, QString::fromUtf8(KyvoMakerWebSite)))
    WarningMessage(QStringLiteral("Default Browser not found"));
}

// The button with the focus shows it from the start (OK at first), not only
// once the focus has been moved with the keyboard.
void TAboutBox2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  setAttribute(Qt::WA_KeyboardFocusChange);
  if (QWidget* focus = focusWidget()) focus->update();
}

// Alt+X presses OK.
void TAboutBox2::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_X && event->modifiers() == Qt::AltModifier) {
    // Goes through the button's clicked signal, so the shortcut closes the box in the same way as
    // the mouse does.
    OKButton->click();
    return;
  }
  // The base class still has to see the other keys, among them Enter for the default button and
  // Escape to cancel.
  QDialog::keyPressEvent(event);
}

// A background that darkens to navy at the bottom.
void TAboutBox2::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, QColor(0xE8, 0xEC, 0xF4));
  gradient.setColorAt(1, ColorFromTColor(clNavy));
  painter.fillRect(rect(), gradient);
}

void TAboutBox2::changeEvent(QEvent* event) {
  // The base class handles the change first. Only a change of window state that leaves the box
  // minimised is passed on to the application.
  QDialog::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isMinimized()) MinimizeApplication();
}

bool ShowAboutBox(const QIcon& programIcon) {
  // Owned here and freed on return, after exec has ended.
  const auto box = std::make_unique<TAboutBox2>(CommandWindow());
  // The label already has its designed size of 52 by 47 from the constructor, so the icon is
  // requested to fit it.
  box->ProgramIcon->setPixmap(programIcon.pixmap(box->ProgramIcon->size()));
  CentreOnScreen(box.get());
  // Closing with Escape or the close box gives Rejected, hence false.
  return box->exec() == QDialog::Accepted;
}

QString ProgramVersionText() {
  return QStringLiteral("%1.%2.%3.%4").arg(KyvoVersionMajor).arg(KyvoVersionMinor).arg(KyvoVersionRelease).arg(KyvoVersionBuild);
}
