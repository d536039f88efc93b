#include "controls/KyvoEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QRegularExpression>
#include <QToolTip>
#include <QValidator>
#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/KyvoConvert.h"
#include "controls/KyvoErrors.h"
#include "engine/NumberText.h"
#include "controls/KyvoFinancials.h"
#include "controls/PreferenceValues.h"
#include "engine/Arithmetic.h"

bool EnterMovesFocus = true;
const long double BlankTolerance = 1e-6L;

namespace {

constexpr std::int32_t Int32Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Highest = std::numeric_limits<std::int32_t>::max();

// The value store behind each edit type.
enum class Store { Integer, Float, DateTime, Cents, None };

Store StoreOf(TEditType type) {
  switch (type) {
    case etPositive:
    case etInteger: return Store::Integer;
    case etPosReal:
    case etReal: return Store::Float;
    case etDate:
    case etTime: return Store::DateTime;
    case etCurrency: return Store::Cents;
    default: return Store::None;
  }
}

bool IsIntegerType(TEditType type) { return StoreOf(type) == Store::Integer; }
bool IsFloatType(TEditType type) { return StoreOf(type) == Store::Float; }

// A float taken into the 32-bit integer store: rounded to nearest, ties to
// even (the default rounding mode). A value beyond the 32-bit range saturates
// to the nearest end instead of failing, so a type switch always completes and
// the field shows what it holds; NaN has no nearest end and becomes 0. Cents
// stop at -2147483647, the lowest amount that can still be shown.
std::int32_t RoundToStore(long double value, std::int32_t lowest) {
  if (std::isnan(value)) return 0;
  const long double rounded = std::nearbyint(value);
  if (rounded <= static_cast<long double>(lowest)) return lowest;
  if (rounded >= static_cast<long double>(Int32Highest)) return Int32Highest;
  return static_cast<std::int32_t>(rounded);
}

// Focus that leaves for another window, a popup menu or the menu bar and comes
// back is not a move between the controls of the window: the field neither
// commits nor re-selects its text for it.
bool IsFocusGlance(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
         reason == Qt::MenuBarFocusReason;
}

// Keys outside the character range: Qt numbers them from Key_Escape on.
bool IsEditingKey(int key) { return key >= Qt::Key_Escape && key < Qt::Key_unknown; }

// A widget the focus visits without leaving the window's controls for good.
bool IsGlanceTarget(const QWidget* widget) {
  return qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QMenu*>(widget);
}

// Why a text a key or a paste would leave in a number field of a type is no
// beginning of a number of that type; empty where it is one. A whole number:
// an optional sign (with etInteger), digits. A decimal one: an optional sign
// (with etReal), digits with one decimal separator, an exponent (e, an
// optional sign, digits) after at least one digit.
QString WhyNotANumberStart(const QString& text, TEditType type) {
  const bool decimal = type == etPosReal || type == etReal;
  const bool signs = type == etInteger || type == etReal;
  const QString otherSeparator = DecimalSeparator == u',' ? QStringLiteral(".") : QStringLiteral(",");
  const QString onlyDigits = decimal ? QStringLiteral("Digits only, and e for an exponent (1e-3)")
                                     : QStringLiteral("Digits only");
  bool separator = false, exponent = false, digits = false, exponentDigits = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const bool atStart = i == 0;
    const bool afterE = i > 0 && (text[i - 1] == u'e' || text[i - 1] == u'E');
    if (c.isDigit() && c.unicode() < 128) {
      (exponent ? exponentDigits : digits) = true;
    } else if (c == u'+' || c == u'-') {
      if (afterE && decimal) continue;
      if (atStart && signs) continue;
      if (atStart && c == u'-') return QStringLiteral("This field takes no minus sign");
      return decimal ? QStringLiteral("A sign goes first, or right after the e") : onlyDigits;
    } else if (c == DecimalSeparator) {
      if (!decimal) return QStringLiteral("Whole numbers only");
      if (exponent) return QStringLiteral("The exponent is a whole number");
      if (separator) return QStringLiteral("One decimal point only");
      separator = true;
    } else if (otherSeparator.contains(c)) {
      if (!decimal) return QStringLiteral("Whole numbers only");
      return QStringLiteral("Use %1 as the decimal point").arg(DecimalSeparator);
    } else if ((c == u'e' || c == u'E') && decimal) {
      if (exponent) return QStringLiteral("One exponent only");
      if (!digits) return QStringLiteral("Digits come before the e (1e-3)");
      exponent = true;
    } else {
      return onlyDigits;
    }
  }
  (void)exponentDigits;
  return QString();
}

// Pasted or dropped text as typed text: a number field takes only what
// begins a number of its type.
class NumberStartValidator : public QValidator {
 public:
  explicit NumberStartValidator(const TKyvoEdit2* field) : QValidator(const_cast<TKyvoEdit2*>(field)), field_(field) {}
  State validate(QString& input, int&) const override {
    return WhyNotANumberStart(input, field_->EditType()).isEmpty() ? Intermediate : Invalid;
  }

 private:
  const TKyvoEdit2* field_;
};

}  // namespace

// ---------------------------------------------------------------------------
// TKyvoEdit2

TKyvoEdit2::TKyvoEdit2(QWidget* owner) : QLineEdit(owner), FReadOnlyOnColour(ReadOnlyColourSetting) {
  for (char16_t c = u'0'; c <= u'9'; ++c) FAllowedChars.set(c);
}

void TKyvoEdit2::SetAlignment(TAlignment value) {
  if (value == FAlignment) return;
  FAlignment = value;
  ApplyAlignment();
}

void TKyvoEdit2::ApplyAlignment() {
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (FAlignment == taRightJustify) horizontal = Qt::AlignRight;
  else if (FAlignment == taCenter) horizontal = Qt::AlignHCenter;
  setAlignment(horizontal | Qt::AlignVCenter);
}

void TKyvoEdit2::SetReadOnly(bool value) {
  if (value == FReadOnly) return;
  FReadOnly = value;
  setReadOnly(value);
  UpdateColours();
}

void TKyvoEdit2::SetUseReadOnlyColours(bool value) {
  if (value == FUseReadOnlyColours) return;
  if (value) FSavedColor = FColor;
  FUseReadOnlyColours = value;
  UpdateColours();
}

void TKyvoEdit2::SetReadOnlyOnColour(TColor value) {
  if (value == FReadOnlyOnColour) return;
  FReadOnlyOnColour = value;
  UpdateColours();
}

void TKyvoEdit2::SetReadOnlyOffColour(TColor value) {
  if (value == FReadOnlyOffColour) return;
  FReadOnlyOffColour = value;
  UpdateColours();
}

// The text keeps the desktop's colour where that reads on the background,
// and turns lighter or darker where it does not (the desktop's light text on
// the light read-only colour).
void TKyvoEdit2::SetColor(TColor value) {
  FColor = value;
  QPalette p = palette();
  const QColor base = ColorFromTColor(value);
  p.setColor(QPalette::Base, base);
  for (const auto group : {QPalette::Active, QPalette::Inactive})
    p.setColor(group, QPalette::Text, ReadableOn(QApplication::palette(this).color(group, QPalette::Text), base));
  setPalette(p);
}

void TKyvoEdit2::UpdateColours() {
  if (FUseReadOnlyColours) SetColor(FReadOnly ? FReadOnlyOnColour : FReadOnlyOffColour);
  else SetColor(FSavedColor);
}

void TKyvoEdit2::SetEditType(TEditType value) {
  if (value == FEditType) return;
  FEditType = value;
  if (value == etChoice) return;  // keeps the characters of the previous type

  // The regional separators are taken as they are now; one above code 255
  // cannot be typed.
  auto add = [this](QChar c) {
    if (c.unicode() <= 255) FAllowedChars.set(c.unicode());
  };
  auto addRange = [this](char16_t first, char16_t last) {
    for (char16_t c = first; c <= last; ++c) FAllowedChars.set(c);
  };
  FAllowedChars.reset();
  switch (value) {
    case etPositive:
      addRange(u'0', u'9');
      break;
    case etInteger:
      addRange(u'0', u'9');
      add(u'+'), add(u'-');
      break;
    case etPosReal:
      addRange(u'0', u'9');
      add(DecimalSeparator);
      break;
    case etReal:
      addRange(u'0', u'9');
      add(u'+'), add(u'-'), add(DecimalSeparator);
      break;
    case etDate:
      addRange(u'0', u'9');
      add(u' '), add(u'-'), add(u'/'), add(u'@'), add(DateSeparator);
      break;
    case etTime:
      addRange(u'0', u'9');
      add(u' '), add(u'.'), add(u':'), add(u'@'), add(TimeSeparator);
      break;
    case etCurrency:
      addRange(u'0', u'9');
      add(u' '), add(u'$'), add(u'('), add(u')'), add(u'+'), add(u'-');
      add(ThousandSeparator), add(DecimalSeparator);
      break;
    case etHex:
      addRange(u'0', u'9'), addRange(u'A', u'F'), addRange(u'a', u'f');
      break;
    case etAVETMISS:
      addRange(u'0', u'9');
      add(u'@');
      break;
    case etString:
      addRange(32, 255);
      break;
    case etChoice:
      break;
  }
}

void TKyvoEdit2::SetMaxLength(int value) {
  FMaxLength = value;
  setMaxLength(value > 0 ? value : 32767);  // 32767 is the line edit's own "unlimited"
}

bool TKyvoEdit2::CharAllowed(QChar key, const QString& current) const {
  const char16_t code = key.unicode();
  if (FAllowedChars.none() || code <= 32) return true;
  if (code > 255 || !FAllowedChars.test(code)) return false;
  // One decimal separator in a number, wherever it is and even when the
  // selection holding it would be replaced.
  if ((FEditType == etPosReal || FEditType == etReal || FEditType == etCurrency) && key == DecimalSeparator &&
      current.contains(DecimalSeparator))
    return false;
  return true;
}

bool TKyvoEdit2::AcceptsTyped(const QString& typed, QString&) const {
  QString current = text();
  for (QChar c : typed) {
    if (!CharAllowed(c, current)) return false;
    current += c;
  }
  return true;
}

void TKyvoEdit2::RefuseKey(const QString& why) {
  KeyRejected();
  if (why.isEmpty()) return;
  QToolTip::showText(mapToGlobal(QPoint(0, height())), why, this, QRect(), 4000);
  balloonShown_ = true;
}

void TKyvoEdit2::keyPressEvent(QKeyEvent* event) {
  // Ctrl+Enter is no move: it is left to the window's shortcuts.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && EnterMovesFocus &&
      !(event->modifiers() & Qt::ControlModifier)) {
    event->accept();
    emit OnKeyPress(QChar());
    focusNextChild();
    return;
  }

  // Editing and function keys (Delete, Backspace, arrows, Home, Escape ...) act
  // as keys whatever text the platform attaches to them: X11 gives Delete the
  // text U+007F, Backspace U+0008. Only a control code is reported.
  const QString keyText = event->text();
  if (keyText.isEmpty() || IsEditingKey(event->key())) {
    if (keyText.size() == 1 && keyText.front().unicode() < 32) emit OnKeyPress(keyText.front());
    QLineEdit::keyPressEvent(event);
    return;
  }

  // Ctrl with a letter is an editing key (copy, paste, undo ...); its
  // character is the control code, which always passes.
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) {
    QChar key = keyText.front();
    if ((key >= u'A' && key <= u'Z') || (key >= u'a' && key <= u'z')) key = QChar(key.unicode() & 0x1F);
    if (key.unicode() < 32) emit OnKeyPress(key);
    QLineEdit::keyPressEvent(event);
    return;
  }

  QString why;
  if (!AcceptsTyped(keyText, why)) {
    event->accept();
    RefuseKey(why);
    emit OnKeyPress(QChar());
    return;
  }
  // A key taken: the balloon of a refused one has said its piece.
  if (balloonShown_) {
    QToolTip::hideText();
    balloonShown_ = false;
  }
  emit OnKeyPress(keyText.front());
  QLineEdit::keyPressEvent(event);
}

// Characters composed by an input method are typed characters as well.
void TKyvoEdit2::inputMethodEvent(QInputMethodEvent* event) {
  QString why;
  if (!event->commitString().isEmpty() && !AcceptsTyped(event->commitString(), why)) {
    RefuseKey(why);
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&withoutCommit);
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

void TKyvoEdit2::KeyRejected() { QApplication::beep(); }

// ---------------------------------------------------------------------------
// TKyvoEdit3

TKyvoEdit3::TKyvoEdit3(QWidget* owner) : TKyvoEdit2(owner) {
  TKyvoEdit2::SetEditType(etString);
  // On from the start, with the construction colour as the normal colour;
  // the colour itself is left alone until a colour setter runs.
  FUseReadOnlyColours = true;
  TextToValues();
}

QString TKyvoEdit3::Text() {
  FText = text();
  return FText;
}

void TKyvoEdit3::SetText(const QString& value) {
  if (value == FText) return;
  FText = value;
  setText(value);
  if (FUseValues) TextToValues();
}

void TKyvoEdit3::TextToValues() {
  FInteger = 0;
  FFloat = 0;
  FDateTime = 0;
  FText = text();
  if (!FUseValues) return;
  switch (EditType()) {
    case etPositive:
    case etInteger: FInteger = StrToIntOrZero(FText); break;
    case etPosReal:
    case etReal: {
      FFloat = StrToFloatOrZero(FText);
      FBlank = FText.isEmpty();
      const TEnteredShape shape = FFloat == 0 ? TEnteredShape{} : EnteredShapeOf(FText);
      FEnteredDecimals = shape.fixedDecimals, FEnteredDigits = shape.digitsAfterFirst;
      break;
    }
    case etDate: FDateTime = TextToDate(FText); break;
    case etTime: FDateTime = TextToTime(FText); break;
    case etCurrency: FInteger = TextToCents(FText); break;  // overflow reaches the caller
    default: break;
  }
}

QString TKyvoEdit3::ValuesToText() const {
  if (!FUseValues) return text();
  switch (EditType()) {
    case etPositive:
    case etInteger:
      if (FBlankIfZero && FInteger == 0) return QString();
      if (FZeroPad) {
        if (MaxLength() < 0 || MaxLength() > 255) RaiseArithmeticError(ArithmeticErrorKind::RangeCheck);
        return IntToZeroPadded(FInteger, MaxLength());
      }
      return FCommas ? IntToGroupedText(FInteger) : IntToText(FInteger);
    case etPosReal:
    case etReal:
      if (FBlankIfZero && std::fabs(FFloat) < BlankTolerance) return QString();
      if (FKeeping == TValueKeeping::AsShown) return FloatToFixedText(FFloat, FDecimals);
      if (FKeeping == TValueKeeping::Computed) {
        if (FBlank) return QString();
        return FFixedFormOnly ? FloatToFixedText(FFloat, FDecimals) : DisplayNumberText(FFloat, FDecimals);
      }
      return EnteredNumberText(FFloat, FDecimals, {FEnteredDecimals, FEnteredDigits}, FFixedFormOnly);
    case etDate:
    case etTime:
      if (FBlankIfZero && std::fabs(FDateTime) < BlankTolerance) return QString();
      return EditType() == etDate ? DateToText(FDateTime) : TimeToText(FDateTime);
    case etCurrency:
      if (FBlankIfZero && FInteger == 0) return QString();
      if (FMonetary) return FCommas ? CentsToGroupedMoneyText(FInteger) : CentsToMoneyText(FInteger);
      return FCommas ? CentsToGroupedText(FInteger) : CentsToText(FInteger);
    default:
      return FText;
  }
}

void TKyvoEdit3::RefreshText() {
  // A value kept in full is shown, not parsed back from what is shown.
  if (FKeeping != TValueKeeping::AsShown && IsFloatType(EditType())) {
    FText = ValuesToText();
    if (text() != FText) setText(FText);
    return;
  }
  SetText(ValuesToText());
}

void TKyvoEdit3::RenderIf(bool matters) {
  if (matters) RefreshText();
}

long double TKyvoEdit3::AsFloat() const {
  switch (StoreOf(EditType())) {
    case Store::Integer: return FInteger;
    case Store::Float: return FFloat;
    case Store::DateTime: return FDateTime;
    case Store::Cents: return FInteger * 0.01L;
    case Store::None: break;
  }
  return StrToFloatOrZero(text());
}

// A value assigned to a field of another type, or with UseValues off, only
// clears its store. Otherwise a new value is shown; when the shown text
// differs from before it is parsed back, so the store holds the value as shown.
void TKyvoEdit3::SetAsFloat(long double value) {
  if (!FUseValues || !IsFloatType(EditType())) {
    FFloat = 0;
    return;
  }
  if (FKeeping == TValueKeeping::Computed) FBlank = false;  // a value given is shown, 0 too
  if (value == FFloat && (FKeeping == TValueKeeping::AsShown || FText == ValuesToText())) return;
  FFloat = value;
  if (FKeeping == TValueKeeping::AsEntered) {
    const TEnteredShape shape = EnteredShapeOf(value);
    FEnteredDecimals = shape.fixedDecimals, FEnteredDigits = shape.digitsAfterFirst;
  }
  RefreshText();
}

void TKyvoEdit3::SetAsInteger(std::int32_t value) {
  if (!FUseValues || !IsIntegerType(EditType())) {
    FInteger = 0;
    return;
  }
  if (value == FInteger) return;
  FInteger = value;
  RefreshText();
}

void TKyvoEdit3::SetAsCurrency(std::int32_t value) {
  if (!FUseValues || EditType() != etCurrency) {
    FInteger = 0;
    return;
  }
  if (value == FInteger) return;
  FInteger = value;
  RefreshText();
}

void TKyvoEdit3::SetAsDateTime(TDateTime value) {
  if (!FUseValues || StoreOf(EditType()) != Store::DateTime) {
    FDateTime = 0;
    return;
  }
  if (value == FDateTime) return;
  FDateTime = value;
  RefreshText();
}

void TKyvoEdit3::SetDecimals(int value) {
  value = std::clamp(value, 0, 255);
  if (value == FDecimals) return;
  FDecimals = value;
  RenderIf(IsFloatType(EditType()));
}

void TKyvoEdit3::SetBlankIfZero(bool value) {
  if (value == FBlankIfZero) return;
  FBlankIfZero = value;
  RefreshText();
}

void TKyvoEdit3::SetCommas(bool value) {
  if (value == FCommas) return;
  FCommas = value;
  RenderIf(IsIntegerType(EditType()) || EditType() == etCurrency);
}

void TKyvoEdit3::SetZeroPad(bool value) {
  if (value == FZeroPad) return;
  FZeroPad = value;
  RenderIf(IsIntegerType(EditType()));
}

void TKyvoEdit3::SetMonetary(bool value) {
  if (value == FMonetary) return;
  FMonetary = value;
  RenderIf(EditType() == etCurrency);
}

void TKyvoEdit3::SetUseValues(bool value) {
  if (value == FUseValues) return;
  FUseValues = value;
  TextToValues();
}

void TKyvoEdit3::SetEditType(TEditType value) {
  const TEditType old = EditType();
  if (value == old) return;
  TKyvoEdit2::SetEditType(value);

  // The value moves to the new type's store; a store the new type does not
  // read is cleared. Text types hold no value and give none.
  const Store from = StoreOf(old), to = StoreOf(value);
  switch (from) {
    case Store::Integer:
      if (to == Store::Float) {
        FFloat = FInteger, FInteger = 0;
        FEnteredDecimals = 0, FEnteredDigits = EnteredShapeOf(FFloat).digitsAfterFirst;
      }
      else if (to == Store::DateTime || to == Store::None) FInteger = 0;
      break;  // to integer or cents: kept
    case Store::Float:
      if (to == Store::Integer) FInteger = RoundToStore(FFloat, Int32Lowest);
      else if (to == Store::Cents) FInteger = RoundToStore(FFloat * 100.0L, -Int32Highest);
      else if (to == Store::DateTime) FDateTime = static_cast<TDateTime>(FFloat);
      if (to != Store::Float) FFloat = 0;
      break;
    case Store::DateTime:
      if (to == Store::Float) FFloat = FDateTime;
      if (to != Store::DateTime) FDateTime = 0;
      break;
    case Store::Cents:
      if (to == Store::Float) FFloat = FInteger * 0.01L, FInteger = 0;
      else if (to == Store::DateTime || to == Store::None) FInteger = 0;
      break;  // to integer: the cents read as a whole number
    case Store::None:
      break;
  }
  RefreshText();
}

void TKyvoEdit3::SetValueKeeping(TValueKeeping value) {
  if (value == FKeeping) return;
  FKeeping = value;
  // A decimal field that keeps what was entered takes typed and pasted text
  // only where it begins a number.
  const bool checked = value == TValueKeeping::AsEntered;
  if (checked && !validator()) setValidator(new NumberStartValidator(this));
  if (!checked && validator()) setValidator(nullptr);
  if (IsFloatType(EditType())) {
    if (value == TValueKeeping::AsEntered) {
      const TEnteredShape shape = EnteredShapeOf(FFloat);
      FEnteredDecimals = shape.fixedDecimals, FEnteredDigits = shape.digitsAfterFirst;
    }
    RefreshText();
  }
}

void TKyvoEdit3::SetFixedFormOnly(bool value) {
  if (value == FFixedFormOnly) return;
  FFixedFormOnly = value;
  RenderIf(IsFloatType(EditType()) && FKeeping != TValueKeeping::AsShown);
}

bool TKyvoEdit3::AcceptsTyped(const QString& typed, QString& why) const {
  if (FKeeping == TValueKeeping::AsShown || StoreOf(EditType()) == Store::None || StoreOf(EditType()) == Store::DateTime ||
      EditType() == etCurrency)
    return TKyvoEdit2::AcceptsTyped(typed, why);
  // The text the key would leave: the selection replaced, or the typed text
  // at the caret.
  QString after = text();
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  after.replace(start, hasSelectedText() ? selectedText().size() : 0, typed);
  why = WhyNotANumberStart(after, EditType());
  return why.isEmpty();
}

// A click that brings the focus in selects the whole text, as Tab does; a
// click in a field that has the focus places the caret.
void TKyvoEdit3::mousePressEvent(QMouseEvent* event) {
  // The focus comes with the press, before the press itself arrives.
  const bool entering = FFocusByClick;
  FFocusByClick = false;
  TKyvoEdit2::mousePressEvent(event);
  if (entering && FKeeping != TValueKeeping::AsShown && event->button() == Qt::LeftButton) selectAll();
}

void TKyvoEdit3::focusInEvent(QFocusEvent* event) {
  TKyvoEdit2::focusInEvent(event);
  FFocusByClick = event->reason() == Qt::MouseFocusReason;
  const bool back = FAwayInOtherWindow;
  StopWatchingGlance();
  if (back) return;
  selectAll();
  emit OnEnter();
}

void TKyvoEdit3::focusOutEvent(QFocusEvent* event) {
  TKyvoEdit2::focusOutEvent(event);
  if (IsFocusGlance(event->reason())) {
    StartWatchingGlance();
    return;
  }
  LeaveField();
}

void TKyvoEdit3::LeaveField() {
  // The toolkit called us: an error from parsing goes to the default report.
  RunCommand([this] { CommitText(); });
  emit OnExit();
}

// While the focus is away at a glance, a move from there to another control of
// this window (a click from the open menu bar into another field, say) is a
// real exit after all: the field commits then.
void TKyvoEdit3::StartWatchingGlance() {
  FAwayInOtherWindow = true;
  if (glanceWatch_) return;
  glanceWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (!now || now == this || IsGlanceTarget(now) || now->window() != window()) return;
    StopWatchingGlance();
    LeaveField();
  });
}

void TKyvoEdit3::StopWatchingGlance() {
  FAwayInOtherWindow = false;
  if (glanceWatch_) disconnect(glanceWatch_);
  glanceWatch_ = {};
}

void TKyvoEdit3::CommitText() {
  TextToValues();
  RefreshText();
}
