/*
 * Offers named colours in a combo box whose last item opens a colour dialog, and converts colours
 * to and from text. The constructor fills the list; SetSelectedColour adds a colour that is
 * missing and then selects it. The members customItem_, previous_ and browsing_ work together: the
 * index of the last item, the selection to return to when no colour is chosen there, and a mark
 * that keys or the wheel are moving the selection, during which the dialog stays shut.
 */
#include "controls/KyvoColourCombo.h"

#include <QColorDialog>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QWheelEvent>

#include "controls/KyvoStyle.h"

namespace {

// Red is in the lowest byte of value and blue in the third: clRed is 0x0000FF and clBlue 0xFF0000.
// The order of the table is also the order of the list and of the context menus.
struct NamedColour {
  const char* name;
  TColor value;
};

// The standard colours, then the system colours ($80000000 + index).
constexpr NamedColour NamedColours[] = {
    {"clBlack", 0x000000},       {"clMaroon", 0x000080},     {"clGreen", 0x008000},
    {"clOlive", 0x008080},       {"clNavy", 0x800000},       {"clPurple", 0x800080},
    {"clTeal", 0x808000},        {"clGray", 0x808080},       {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},         {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},        {"clFuchsia", 0xFF00FF},    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clScrollBar", static_cast<TColor>(0x80000000)},         {"clBackground", static_cast<TColor>(0x80000001)},
    {"clActiveCaption", static_cast<TColor>(0x80000002)},     {"clInactiveCaption", static_cast<TColor>(0x80000003)},
    {"clMenu", static_cast<TColor>(0x80000004)},              {"clWindow", static_cast<TColor>(0x80000005)},
    {"clWindowFrame", static_cast<TColor>(0x80000006)},       {"clMenuText", static_cast<TColor>(0x80000007)},
    {"clWindowText", static_cast<TColor>(0x80000008)},        {"clCaptionText", static_cast<TColor>(0x80000009)},
    {"clActiveBorder", static_cast<TColor>(0x8000000A)},      {"clInactiveBorder", static_cast<TColor>(0x8000000B)},
    {"clAppWorkSpace", static_cast<TColor>(0x8000000C)},      {"clHighlight", static_cast<TColor>(0x8000000D)},
    {"clHighlightText", static_cast<TColor>(0x8000000E)},     {"clBtnFace", static_cast<TColor>(0x8000000F)},
    {"clBtnShadow", static_cast<TColor>(0x80000010)},         {"clGrayText", static_cast<TColor>(0x80000011)},
    {"clBtnText", static_cast<TColor>(0x80000012)},           {"clInactiveCaptionText", static_cast<TColor>(0x80000013)},
    {"clBtnHighlight", static_cast<TColor>(0x80000014)},      {"cl3DDkShadow", static_cast<TColor>(0x80000015)},
    {"cl3DLight", static_cast<TColor>(0x80000016)},           {"clInfoText", static_cast<TColor>(0x80000017)},
    {"clInfoBk", static_cast<TColor>(0x80000018)},
};

const QString CustomItemText = QStringLiteral("Custom...");

// A one-pixel pen makes drawRect cover one pixel more than the size given, so 19 by 11 fills the
// 20 by 12 pixmap. The constructor sets the same icon size.
QIcon Swatch(TColor colour) {
  QPixmap pixmap(20, 12);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.setBrush(ColorFromTColor(colour));
  painter.drawRect(0, 0, 19, 11);
  return QIcon(pixmap);
}

// Red 255, green 128 and blue 0 give 255 + 128 * 256 = 0x0080FF. The alpha value is dropped.
TColor FromQColor(const QColor& c) { return static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16)); }

}  // namespace

QString ColourToText(TColor colour) {
  for (const NamedColour& named : NamedColours)
    if (named.value == colour) return QString::fromLatin1(named.name);
  // The cast to unsigned keeps a value with the top bit set at eight hex digits without a minus
  // sign. 0x0080FF becomes "$000080FF", which TextToColour reads back; SelectedColour depends on
  // that.
  return QStringLiteral("$%1").arg(static_cast<quint32>(colour), 8, 16, QChar(u'0')).toUpper();
}

std::optional<TColor> TextToColour(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  for (const NamedColour& named : NamedColours)
    if (t.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) return named.value;
  // "$0080FF", "0x80ff" and "33023" all give the same colour. Hex is read unsigned so that values
  // from $80000000 up fit, while decimal is read signed and fails above 2147483647. A lone "$"
  // fails as well.
  bool ok = false;
  quint32 value = 0;
  if (t.startsWith(u'$')) value = t.mid(1).toUInt(&ok, 16);
  else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) value = t.mid(2).toUInt(&ok, 16);
  else {
    const int decimal = t.toInt(&ok, 10);
    value = static_cast<quint32>(decimal);
  }
  if (!ok) return std::nullopt;
  return static_cast<TColor>(value);
}

TKyvoColourCombo::TKyvoColourCombo(QWidget* owner) : QComboBox(owner) {
  setStyle(KyvoStyle());
  setEditable(false);
  setIconSize({20, 12});
  setMaxVisibleItems(16);
  // The colours go in before customItem_ is set, so AddColour appends them; the last item follows
  // at index 41, after the 41 named colours.
  for (const NamedColour& named : NamedColours) AddColour(named.value);
  addItem(CustomItemText);
  customItem_ = count() - 1;
  connect(this, &QComboBox::activated, this, &TKyvoColourCombo::Activated);
  // Connected after the filling, because the first insertion selects item 0 and would otherwise
  // announce a change. The index customItem_ is neither remembered nor announced, so previous_
  // keeps the place to return to. That return is itself a change of index and does emit
  // ColourChanged.
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index != customItem_) {
      previous_ = index;
      emit ColourChanged();
    }
  });
}

int TKyvoColourCombo::AddColour(TColor colour) {
  // Once the list is filled, a new colour goes in just before the last item: the first one takes
  // index 41 and customItem_ moves on to 42. The colour is stored as item data as well, where
  // SetSelectedColour looks it up.
  const int at = customItem_ >= 0 ? customItem_ : count();
  insertItem(at, Swatch(colour), ColourToText(colour), colour);
  setItemData(at, ColourToText(colour), Qt::AccessibleTextRole);
  if (customItem_ >= 0) ++customItem_;
  return at;
}

TColor TKyvoColourCombo::SelectedColour() const {
  // -1 stands for no colour: the last item is selected, or the current text is not a colour, as in
  // a box without a selection.
  if (currentIndex() == customItem_) return -1;
  return TextToColour(currentText()).value_or(-1);
}

void TKyvoColourCombo::SetSelectedColour(TColor colour) {
  int index = findData(colour);
  // A colour is added only when the list lacks it, so choosing it again selects the same item.
  if (index < 0 || index == customItem_) index = AddColour(colour);
  setCurrentIndex(index);
}

bool TKyvoColourCombo::ChooseCustomColour() {
  const TColor current = SelectedColour();
  // Cancelling the dialog gives an invalid colour; the selection is then untouched and the caller
  // decides whether to move it.
  const QColor chosen = QColorDialog::getColor(current == -1 ? Qt::white : ColorFromTColor(current), this,
                                               QStringLiteral("Colour"));
  if (!chosen.isValid()) return false;
  SetSelectedColour(FromQColor(chosen));
  return true;
}

// The last item, chosen from the list (a click, or Enter in it), opens the
// colour dialog; cancelling it keeps the colour.
void TKyvoColourCombo::Activated(int index) {
  // QComboBox also sends activated when arrow keys, typing or the wheel move the selection;
  // browsing_ keeps those from opening the dialog.
  if (index != customItem_ || browsing_) return;
  OpenCustomColour();
}

void TKyvoColourCombo::OpenCustomColour() {
  const int before = previous_;
  if (!ChooseCustomColour()) setCurrentIndex(before);
}

// Arrow keys, typing and the wheel only move through the list, also onto its
// last item; Enter there chooses it.
void TKyvoColourCombo::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter on the numeric keypad carries KeypadModifier, so that one is masked out; with Ctrl or
  // another modifier the key goes to QComboBox.
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && currentIndex() == customItem_) {
    event->accept();
    OpenCustomColour();
    return;
  }
  // The rollback restores the flag on leaving the function, also when an exception passes through.
  const QScopedValueRollback<bool> browsing(browsing_, true);
  QComboBox::keyPressEvent(event);
}

void TKyvoColourCombo::wheelEvent(QWheelEvent* event) {
  const QScopedValueRollback<bool> browsing(browsing_, true);
  QComboBox::wheelEvent(event);
}

// Left on the last item without choosing it, the box goes back to its colour.
void TKyvoColourCombo::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // Opening the box's own list also takes the focus away, with PopupFocusReason; without this test
  // the selection would jump back while the list is open.
  if (event->reason() != Qt::PopupFocusReason && currentIndex() == customItem_ && previous_ >= 0)
    setCurrentIndex(previous_);
}

void TKyvoColourCombo::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  // The menu does not move the selection onto the last item, so after a cancelled dialog there is
  // nothing to set back, unlike in OpenCustomColour.
  menu.addAction(QStringLiteral("&Custom Colour..."), this, [this] { ChooseCustomColour(); });
  QMenu* system = menu.addMenu(QStringLiteral("&System Colours"));
  QMenu* standard = menu.addMenu(QStringLiteral("S&tandard Colours"));
  for (const NamedColour& named : NamedColours) {
    QMenu* into = IsSystemColour(named.value) ? system : standard;
    into->addAction(Swatch(named.value), QString::fromLatin1(named.name), this,
                    [this, value = named.value] { SetSelectedColour(value); });
  }
  menu.exec(event->globalPos());
}
