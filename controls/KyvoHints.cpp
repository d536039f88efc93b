/*
 * Answers the application's tool tip requests by one style shared by the whole program. Setting a
 * style installs an event filter on the application object; the filter swallows a request, leaves
 * it to Qt, or passes the hint text, position and owning widget to a single balloon window. The
 * balloon sizes and places itself, cuts its window to a rounded shape with a pointer, and paints
 * that same shape. A timer, a key, a click, the wheel, a deactivated window or the pointer leaving
 * the owner hides it.
 */
#include "controls/KyvoHints.h"

#include <QApplication>
#include <QBitmap>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QToolTip>
#include <algorithm>

#include "controls/KyvoFonts.h"

namespace {

HintStyle Style = HintStyle::Standard;

// Watches the application's tool tip requests and answers them by the style.
class HintFilter : public QObject {
 public:
  static void Install() {
    static HintFilter* filter = nullptr;
    // Without an application object nothing is installed and the pointer stays null, so a later
    // call tries again.
    if (!filter && qApp) {
      filter = new HintFilter(qApp);
      qApp->installEventFilter(filter);
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ToolTip: return ToolTip(watched, static_cast<QHelpEvent*>(event));
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::Wheel:
      case QEvent::WindowDeactivate:
        TKyvoBalloonHint::Instance()->HideHint();
        break;
      case QEvent::Leave:
        if (watched == TKyvoBalloonHint::Instance()->Owner()) TKyvoBalloonHint::Instance()->HideHint();
        break;
      default:
        break;
    }
    // The events that hide the balloon still go on to their receiver.
    return false;
  }

 private:
  using QObject::QObject;

  // True ends the event here; false lets Qt handle it as usual.
  static bool ToolTip(QObject* watched, QHelpEvent* help) {
    if (Style == HintStyle::Standard || !watched->isWidgetType()) return false;
    if (Style == HintStyle::None) {
      QToolTip::hideText();
      return true;
    }
    // The hint of the control under the pointer, or of the nearest control
    // around it that has one.
    QWidget* widget = static_cast<QWidget*>(watched);
    QWidget* owner = widget;
    while (owner && owner->toolTip().isEmpty() && !owner->isWindow()) owner = owner->parentWidget();
    if (!owner || owner->toolTip().isEmpty()) return false;  // item views give their own
    TKyvoBalloonHint::Instance()->ShowHint(owner->toolTip(), help->globalPos(), owner);
    return true;
  }
};

}  // namespace

void SetHintStyle(HintStyle style) {
  Style = style;
  HintFilter::Install();
  if (style != HintStyle::Balloon) TKyvoBalloonHint::Instance()->HideHint();
  if (style == HintStyle::None) QToolTip::hideText();
}

void SetHintStyle(int hintState) {
  SetHintStyle(hintState == 0 ? HintStyle::None : hintState == 2 ? HintStyle::Balloon : HintStyle::Standard);
}

HintStyle CurrentHintStyle() { return Style; }

// ---------------------------------------------------------------------------

TKyvoBalloonHint* TKyvoBalloonHint::Instance() {
  // The QPointer turns null once the balloon is deleted, so the next call makes a new one instead
  // of returning a dangling pointer.
  static QPointer<TKyvoBalloonHint> balloon;
  if (!balloon) balloon = new TKyvoBalloonHint;
  return balloon;
}

TKyvoBalloonHint::TKyvoBalloonHint() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("BalloonHint"));
  // Taking the activation would send the user's window a WindowDeactivate, which the filter
  // answers by hiding the hint.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFont(WindowFont());
  hideTimer_.setSingleShot(true);
  connect(&hideTimer_, &QTimer::timeout, this, &TKyvoBalloonHint::HideHint);
  connect(qApp, &QCoreApplication::aboutToQuit, this, &QObject::deleteLater);
}

void TKyvoBalloonHint::ShowHint(const QString& text, const QPoint& at, QWidget* owner) {
  text_ = text;
  owner_ = owner;
  const QFontMetrics metrics(font());
  const QRect textRect = metrics.boundingRect(QRect(0, 0, 400, 10000), Qt::TextWordWrap, text);
  // paintEvent takes the same margins off again: text of 100 by 16 gives a body of 118 by 28, and
  // its text area comes back to 100 by 16.
  const QSize body(textRect.width() + 2 * Radius + 4, textRect.height() + 2 * Radius - 2);
  const QSize whole(body.width(), body.height() + PointerHeight);

  // Below the point with the pointer up, unless there is no room; the pointer
  // sits a little in from the balloon's left edge, or its right edge near the
  // right of the screen.
  const QScreen* screen = QGuiApplication::screenAt(at);
  const QRect area = screen ? screen->availableGeometry() : QRect(at - QPoint(2000, 2000), QSize(4000, 4000));
  pointsUp_ = at.y() + 20 + whole.height() <= area.bottom();
  int left = at.x() - 2 * Radius;
  // The inner max keeps the upper limit from falling below the lower one, which std::clamp
  // requires, when the balloon is wider than the screen. With a screen from 0 to 1919, a width of
  // 118 and a point at 1900, left becomes 1801 and the pointer sits at 99.
  left = std::clamp(left, area.left(), std::max(area.left(), area.right() - whole.width()));
  pointerX_ = std::clamp(at.x() - left, 2 * Radius, whole.width() - 2 * Radius);
  const int top = pointsUp_ ? at.y() + 16 : at.y() - 4 - whole.height();

  // Outline() reads the widget's size, pointsUp_ and pointerX_, so all three must be set before
  // the mask is drawn.
  setGeometry(left, top, whole.width(), whole.height());
  QBitmap mask(whole);
  mask.fill(Qt::color0);
  QPainter maskPainter(&mask);
  maskPainter.setRenderHint(QPainter::Antialiasing, false);
  maskPainter.setPen(Qt::color1);
  maskPainter.setBrush(Qt::color1);
  maskPainter.drawPath(Outline());
  maskPainter.end();
  setMask(mask);
  setAccessibleName(text);
  show();
  raise();
  update();
  // A tenth of a second per character, within 5 to 20 seconds: 80 characters stay for 8 seconds. A
  // new hint restarts the time.
  hideTimer_.start(std::clamp(static_cast<int>(text.size()) * 100, 5000, 20000));
}

void TKyvoBalloonHint::HideHint() {
  hideTimer_.stop();
  if (isVisible()) hide();
  owner_ = nullptr;
}

// The body stops one pixel short at the right and bottom to leave room for the pen. The pointer's
// base reaches one pixel into the body, so that uniting them gives one outline with no line
// between.
QPainterPath TKyvoBalloonHint::Outline() const {
  const int top = pointsUp_ ? PointerHeight : 0;
  const QRectF body(0, top, width() - 1, height() - PointerHeight - 1);
  QPainterPath path;
  path.addRoundedRect(body, Radius, Radius);
  QPainterPath pointer;
  const qreal x = pointerX_;
  if (pointsUp_) {
    pointer.moveTo(x - 2, 0);
    pointer.lineTo(x + 8, top + 1);
    pointer.lineTo(x - 4, top + 1);
  } else {
    const qreal bottom = body.bottom();
    pointer.moveTo(x - 2, height() - 1);
    pointer.lineTo(x + 8, bottom - 1);
    pointer.lineTo(x - 4, bottom - 1);
  }
  pointer.closeSubpath();
  return path.united(pointer);
}

void TKyvoBalloonHint::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPalette& p = QToolTip::palette();
  painter.setPen(QPen(p.color(QPalette::ToolTipText), 1));
  painter.setBrush(p.color(QPalette::ToolTipBase));
  // The half-pixel shift centres the one-pixel pen on whole pixels, keeping straight edges sharp
  // under antialiasing.
  painter.drawPath(Outline().translated(0.5, 0.5));
  painter.setPen(p.color(QPalette::ToolTipText));
  const int top = pointsUp_ ? PointerHeight : 0;
  const QRect textArea(Radius + 2, top + Radius - 1, width() - 2 * Radius - 4, height() - PointerHeight - 2 * Radius + 2);
  painter.drawText(textArea, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text_);
}
