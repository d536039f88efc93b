#include "controls/KyvoStyle.h"

#include <QApplication>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

TKyvoStyle::TKyvoStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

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
