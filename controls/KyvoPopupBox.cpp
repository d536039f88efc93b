#include "controls/KyvoPopupBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "controls/KyvoColours.h"
#include "controls/KyvoStyle.h"

namespace {

// List items of a fixed height, their text centred.
class PickListDelegate : public QStyledItemDelegate {
 public:
  explicit PickListDelegate(TPopupBox* box) : QStyledItemDelegate(box), box_(box) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), box_->ItemHeight()};
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignCenter;
    // A heading over the items (an item that cannot be chosen): bold, at the
    // left, in the list's own text colour rather than greyed out.
    if (!(index.flags() & Qt::ItemIsSelectable)) {
      option->state |= QStyle::State_Enabled;
      option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
      option->font.setBold(true);
      option->rect.adjust(4, 0, 0, 0);
    }
  }

 private:
  const TPopupBox* box_;
};

// The box's font, narrowed where the text is wider than the room for it (to
// no less than 70 % of its width), so that a long item shows whole.
QFont FontToFit(const QFont& font, const QString& text, int room) {
  const int width = QFontMetrics(font).horizontalAdvance(text);
  if (width <= room || room <= 0) return font;
  QFont narrow = font;
  narrow.setStretch(qMax(70, 100 * room / width));
  return narrow;
}

}  // namespace

TPopupBox::TPopupBox(QWidget* owner) : QComboBox(owner) {
  setStyle(KyvoStyle());
  setItemDelegate(new PickListDelegate(this));
  setEditable(false);
  listColorSel_ = view()->palette().color(QPalette::Active, QPalette::HighlightedText);
}

// The items keep the desktop's text colour where it reads on the list's
// background, and the selection colour where it reads on the selection's.
void TPopupBox::SetListColours(const QColor& color, const QColor& colorSel, const QColor& colorSelBG) {
  QPalette p = view()->palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Base, color);
    p.setColor(group, QPalette::Window, color);
    p.setColor(group, QPalette::Text, ReadableOn(QApplication::palette(this).color(group, QPalette::Text), color));
    p.setColor(group, QPalette::HighlightedText, ReadableOn(colorSel, colorSelBG));
    p.setColor(group, QPalette::Highlight, colorSelBG);
  }
  view()->setPalette(p);
  listColorSel_ = colorSel;
}

QColor TPopupBox::ListColor() const { return view()->palette().color(QPalette::Active, QPalette::Base); }
QColor TPopupBox::ListColorSel() const { return listColorSel_; }
QColor TPopupBox::ListColorSelBG() const { return view()->palette().color(QPalette::Active, QPalette::Highlight); }

void TPopupBox::SetBoxColour(const QColor& colour) {
  QPalette p = palette();
  p.setColor(QPalette::Button, colour);
  p.setColor(QPalette::Base, colour);
  setPalette(p);
}

void TPopupBox::SetListSize(int width, int height) {
  listWidth_ = width;
  listHeight_ = height;
  if (itemHeight_ > 0 && height > 0) setMaxVisibleItems(std::max(1, height / itemHeight_));
}

void TPopupBox::SetItemHeight(int height) {
  itemHeight_ = height;
  SetListSize(listWidth_, listHeight_);
}

void TPopupBox::showPopup() {
  if (listWidth_ > 0) view()->setMinimumWidth(listWidth_);
  QComboBox::showPopup();
}

void TPopupBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  const QString text = option.currentText;
  option.currentText.clear();
  painter.setFont(FontToFit(
      font(), text, style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width()));
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  const QColor ink = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
  painter.setPen(isEnabled() ? ReadableOn(ink, palette().color(QPalette::Button)) : ink);
  painter.drawText(field, Qt::AlignCenter, text);
}
