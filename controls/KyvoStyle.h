#pragma once

// The program's own touches to the style the desktop (or -style) chose, for
// the widgets that ask for them: a drop-down list shows as many rows as it is
// given and scrolls the rest (the style's own pop-up would show them all),
// and menu items are 22 pixels high.

#include <QProxyStyle>

class TKyvoStyle : public QProxyStyle {
  Q_OBJECT

 public:
  static constexpr int MenuItemHeight = 22;

  // Over a fresh instance of the application's style.
  TKyvoStyle();

  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
};

// The one instance, made when first asked for and kept until the application
// ends. The widget does not own it.
QStyle* KyvoStyle();

// The application's style with its standard icons made when first drawn:
// a menu bar asks for one as it is made, and a style's icon from a file
// loads every image format plugin (and Qt SVG with them) before the first
// window is shown. Installed over the style the desktop or -style chose.
class TDeferredIconStyle : public QProxyStyle {
  Q_OBJECT

 public:
  explicit TDeferredIconStyle(QStyle* base);
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  // Fusion's group box frame, drawn as Fusion draws it from a picture read
  // without asking the image format plugins (Fusion's own reading loads them
  // all, and Qt SVG with them, at a window's first paint).
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

 private:
  bool fusion_;
};

// Installs TDeferredIconStyle over the application's style, keeping its
// palette.
void InstallDeferredIconStyle();

// The name of the style under the program's own proxies ("fusion").
QString ApplicationStyleName();
