#include "controls/KyvoButton.h"

#include <QKeyEvent>
#include <QPen>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "controls/KyvoColours.h"

TKyvoButton::TKyvoButton(QWidget* owner) : QPushButton(owner) {}

void TKyvoButton::SetSunkenText(bool on) {
  sunkenText_ = on;
  update();
}

void TKyvoButton::SetTextColour(const QColor& colour) {
  textColour_ = colour;
  update();
}

void TKyvoButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !event->isAutoRepeat()) {
    event->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void TKyvoButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  const QIcon picture = option.icon;
  option.text.clear();
  option.icon = QIcon();
  painter.drawControl(QStyle::CE_PushButton, option);

  // Picture and caption side by side, centred as one block.
  const QRect content = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  const int shift = isDown() || isChecked() ? 1 : 0;
  const QSize pictureSize = picture.isNull() ? QSize() : iconSize();
  const int gap = picture.isNull() || caption.isEmpty() ? 0 : 4;
  const QFontMetrics metrics(font());
  const int textWidth = metrics.horizontalAdvance(QString(caption).remove(QLatin1Char('&')));
  const int blockWidth = pictureSize.width() + gap + textWidth;
  int x = content.left() + (content.width() - blockWidth) / 2 + shift;
  const int y = content.top() + shift;
  if (!picture.isNull()) {
    const QRect pictureRect(x, y + (content.height() - pictureSize.height()) / 2, pictureSize.width(),
                            pictureSize.height());
    picture.paint(&painter, pictureRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    x += pictureSize.width() + gap;
  }
  const QRect textRect(x, y, textWidth + 2, content.height());
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
  painter.setFont(font());
  painter.setLayoutDirection(Qt::LeftToRight);  // the caption after its picture
  if (sunkenText_ && isEnabled()) {
    painter.setPen(ColorFromTColor(clBtnHighlight));
    painter.drawText(textRect.translated(1, 1), flags, caption);
  }
  // A caption colour of its own is kept readable on the button's face, which
  // the style shades somewhat lighter and darker than the button colour.
  const QColor face = palette().color(QPalette::Button);
  painter.setPen(!isEnabled()            ? palette().color(QPalette::Disabled, QPalette::ButtonText)
                 : textColour_.isValid() ? ReadableOn(ReadableOn(textColour_, face.lighter(150)), face.darker(120))
                                         : palette().color(QPalette::ButtonText));
  painter.drawText(textRect, flags, caption);

  // The focus mark: a dotted frame inside the face whenever the button has
  // the focus (the style's own shows only once the keyboard has moved it,
  // and hardly on some backgrounds).
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(content.adjusted(0, 0, -1, -1));
  }
}
