#include "controls/KyvoStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPalette>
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

TDeferredIconStyle::TDeferredIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon TDeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  // Asked with an option, the style may draw for it: at once.
  if (option) return QProxyStyle::standardIcon(icon, option, widget);
  return QIcon(new TDeferredStandardIcon(baseStyle(), icon, widget));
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
