#include "controls/KyvoStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>
#include <QGroupBox>
#include <QImageReader>
#include <QPixmap>
#include <optional>

#include <QApplication>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

TKyvoStyle::TKyvoStyle() : QProxyStyle(QStyleFactory::create(ApplicationStyleName())) {}

int TKyvoStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
  // A list that drops down under its box, with its own number of rows.
  if (hint == SH_ComboBox_Popup) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QSize TKyvoStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const {
  QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
  if (type == CT_MenuItem)
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        item && item->menuItemType != QStyleOptionMenuItem::Separator)
      result.setHeight(MenuItemHeight);
  return result;
}

QStyle* KyvoStyle() {
  static QPointer<TKyvoStyle> style;
  if (!style) {
    style = new TKyvoStyle;
    style->setParent(qApp);
  }
  return style;
}

namespace {

// A standard icon of a style, asked of it when it is first drawn or sized.
class TDeferredStandardIcon final : public QIconEngine {
 public:
  TDeferredStandardIcon(const QStyle* style, QStyle::StandardPixmap icon, const QWidget* widget)
      : style_(style), icon_(icon), widget_(widget) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Real().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Real().pixmap(size, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Real().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Real().availableSizes(mode, state);
  }
  QIconEngine* clone() const override { return new TDeferredStandardIcon(*this); }
  QString key() const override { return QStringLiteral("TDeferredStandardIcon"); }

 private:
  const QIcon& Real() {
    if (!real_) real_ = style_ ? style_->standardIcon(icon_, nullptr, widget_) : QIcon();
    return *real_;
  }

  QPointer<const QStyle> style_;
  QStyle::StandardPixmap icon_;
  QPointer<const QWidget> widget_;
  std::optional<QIcon> real_;
};

}  // namespace

TDeferredIconStyle::TDeferredIconStyle(QStyle* base)
    : QProxyStyle(base), fusion_(base && base->name() == QStringLiteral("fusion")) {}

QIcon TDeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  // Asked with an option, the style may draw for it: at once.
  if (option) return QProxyStyle::standardIcon(icon, option, widget);
  return QIcon(new TDeferredStandardIcon(baseStyle(), icon, widget));
}

namespace {

// Fusion's group box frame: a picture among Qt's resources, drawn stretched
// with 6-pixel corners, from under the title down.
constexpr auto FusionGroupBoxPicture = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
constexpr int FusionGroupBoxTopMargin = 3;

// The picture read by Qt's built-in PNG reader, once. Qt's own loading by
// file name first asks every image format plugin whether it reads PNG,
// loading them all (and Qt SVG with them). Never destroyed: a pixmap must
// not outlive the application, and static objects go after it.
const QPixmap& FusionGroupBoxFrame() {
  static const QPixmap* frame = [] {
    QImageReader reader(QString::fromLatin1(FusionGroupBoxPicture), "png");
    reader.setAutoDetectImageFormat(false);
    return new QPixmap(QPixmap::fromImage(reader.read()));
  }();
  return *frame;
}

}  // namespace

void TDeferredIconStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const {
  if (element == PE_FrameGroupBox && fusion_ && !FusionGroupBoxFrame().isNull()) {
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const int top = box && !box->isCheckable() && box->title().isEmpty()
                        ? FusionGroupBoxTopMargin
                        : qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), option->fontMetrics.height()) +
                              FusionGroupBoxTopMargin;
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6), FusionGroupBoxFrame());
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QString ApplicationStyleName() {
  const QStyle* style = QApplication::style();
  while (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) style = proxy->baseStyle();
  return style ? style->name() : QString();
}

void InstallDeferredIconStyle() {
  const QPalette palette = QApplication::palette();
  QApplication::setStyle(new TDeferredIconStyle(QStyleFactory::create(ApplicationStyleName())));
  if (QApplication::palette() != palette) QApplication::setPalette(palette);
}
