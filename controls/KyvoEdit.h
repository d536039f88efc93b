#pragma once

// The program's single-line edit fields.
//
// TKyvoEdit2 filters typed characters by an edit type, aligns its text, turns
// Enter into a move to the next control and can colour itself by its read-only
// state. TKyvoEdit3 adds value stores (integer, extended float, date/time,
// currency in cents) that follow the text: the text is parsed into them when
// the field is left or the text assigned, and rendered from them when the
// field is left, a value assigned or a display flag changed.

#include <QLineEdit>
#include <QString>
#include <bitset>
#include <cstdint>

#include "controls/KyvoAlignment.h"
#include "controls/KyvoColours.h"
#include "controls/KyvoDateTime.h"

enum TEditType {
  etPositive,
  etInteger,
  etPosReal,
  etReal,
  etDate,
  etTime,
  etCurrency,
  etHex,
  etAVETMISS,
  etString,
  etChoice
};

// Enter moves the focus to the next control (nothing in the program changes it).
extern bool EnterMovesFocus;
// The magnitude below which BlankIfZero treats a float or date value as zero.
extern const long double BlankTolerance;

class TKyvoEdit2 : public QLineEdit {
  Q_OBJECT

 public:
  explicit TKyvoEdit2(QWidget* owner = nullptr);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);

  // The field's own read-only flag, applied to the line edit.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);

  bool UseReadOnlyColours() const { return FUseReadOnlyColours; }
  void SetUseReadOnlyColours(bool value);
  TColor ReadOnlyOnColour() const { return FReadOnlyOnColour; }
  void SetReadOnlyOnColour(TColor value);
  TColor ReadOnlyOffColour() const { return FReadOnlyOffColour; }
  void SetReadOnlyOffColour(TColor value);

  // The background colour (the palette's Base role); clWindow at construction.
  TColor Color() const { return FColor; }
  void SetColor(TColor value);

  TEditType EditType() const { return FEditType; }
  virtual void SetEditType(TEditType value);
  // The character codes a typed key may have; empty lets everything through.
  const std::bitset<256>& AllowedChars() const { return FAllowedChars; }

  // 0 is unlimited; also the width of ZeroPad rendering.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int value);

  // The read-only colour when UseReadOnlyColours is on, else the colour the
  // field had when read-only colouring was switched on.
  void UpdateColours();

 signals:
  // Every character key after the filter; a swallowed or rejected key arrives
  // as QChar(0), a Ctrl+letter as its control code (Ctrl+C is 3).
  void OnKeyPress(QChar key);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  // A typed character was refused: the default beep.
  virtual void KeyRejected();
  // Whether typed text may go in; where it may not, why (empty: no reason
  // given). The edit type's characters, one decimal separator.
  virtual bool AcceptsTyped(const QString& typed, QString& why) const;
  // A refusal with its reason: the beep, and a short balloon at the field
  // that says what the field takes, gone after a few seconds or at the next
  // key it takes.
  void RefuseKey(const QString& why);

 private:
  bool CharAllowed(QChar key, const QString& current) const;
  void ApplyAlignment();

  friend class TKyvoEdit3;

  TAlignment FAlignment = taLeftJustify;
  bool FReadOnly = false;
  bool FUseReadOnlyColours = false;
  TColor FReadOnlyOnColour;
  TColor FReadOnlyOffColour = clWindow;
  TColor FColor = clWindow;
  TColor FSavedColor = clWindow;
  TEditType FEditType = etPositive;
  std::bitset<256> FAllowedChars;
  int FMaxLength = 0;
  bool balloonShown_ = false;
};

class TKyvoEdit3 : public TKyvoEdit2 {
  Q_OBJECT

 public:
  explicit TKyvoEdit3(QWidget* owner = nullptr);

  // How a decimal field (etPosReal, etReal) keeps its value:
  //   AsShown   the value as the text shows it: parsed back after every
  //             rendering (the store then holds the value as shown);
  //   AsEntered the value the user entered (or the program assigned), in
  //             full; shown padded to Decimals but never cut, in the display
  //             rule (scientific where the fixed form shows no significant
  //             digit); typed and pasted text may carry an exponent (1e-3);
  //   Computed  a value the program computed (an answer), in full; shown
  //             rounded to Decimals in the display rule.
  // A click that brings the focus into an AsEntered or Computed field
  // selects its whole text.
  enum class TValueKeeping { AsShown, AsEntered, Computed };
  TValueKeeping ValueKeeping() const { return FKeeping; }
  void SetValueKeeping(TValueKeeping value);
  // The fixed form only, never the scientific one (the classic display).
  bool FixedFormOnly() const { return FFixedFormOnly; }
  void SetFixedFormOnly(bool value);

  // Reading takes the window text into the text store. Writing a text equal
  // to the text store does nothing; otherwise the text is shown exactly as
  // given and, with UseValues on, parsed into the value stores.
  QString Text();
  void SetText(const QString& value);

  long double AsFloat() const;
  void SetAsFloat(long double value);
  std::int32_t AsInteger() const { return FInteger; }
  void SetAsInteger(std::int32_t value);
  // Cents, in the same store as AsInteger.
  std::int32_t AsCurrency() const { return FInteger; }
  void SetAsCurrency(std::int32_t value);
  TDateTime AsDateTime() const { return FDateTime; }
  void SetAsDateTime(TDateTime value);

  // Digits after the decimal separator for etPosReal and etReal (0..255).
  int Decimals() const { return FDecimals; }
  void SetDecimals(int value);
  bool BlankIfZero() const { return FBlankIfZero; }
  void SetBlankIfZero(bool value);
  bool Commas() const { return FCommas; }
  void SetCommas(bool value);
  bool ZeroPad() const { return FZeroPad; }
  void SetZeroPad(bool value);
  bool Monetary() const { return FMonetary; }
  void SetMonetary(bool value);
  bool UseValues() const { return FUseValues; }
  void SetUseValues(bool value);

  // Converts the value to the new type's store and re-renders the text.
  void SetEditType(TEditType value) override;

  // Shows the text the value stores call for.
  void RefreshText();
  // What leaving the field does: the text is parsed into the value stores and
  // shown again from them. Raises the errors parsing raises.
  void CommitText();

 signals:
  void OnEnter();
  void OnExit();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool AcceptsTyped(const QString& typed, QString& why) const override;

  // Parses the window text into the value stores (all 0 first).
  void TextToValues();
  // The text the value stores call for.
  QString ValuesToText() const;

 private:
  void RenderIf(bool matters);

  bool FBlankIfZero = false;
  bool FCommas = false;
  bool FMonetary = false;
  bool FZeroPad = false;
  bool FUseValues = true;
  TValueKeeping FKeeping = TValueKeeping::AsShown;
  bool FFixedFormOnly = false;
  // Of the value entered (AsEntered): the decimals that show all its digits
  // in the fixed form, and its significant digits after the first.
  int FEnteredDecimals = 0;
  int FEnteredDigits = 0;
  // Computed: no value given since the text was emptied (a blank answer
  // stays blank whatever the decimals).
  bool FBlank = false;
  bool FFocusByClick = false;
  int FDecimals = 4;
  std::int32_t FInteger = 0;
  long double FFloat = 0;
  TDateTime FDateTime = 0;
  QString FText;
  void LeaveField();
  void StartWatchingGlance();
  void StopWatchingGlance();

  // The focus left for another window, a popup or the menu bar and has not
  // come back yet.
  bool FAwayInOtherWindow = false;
  QMetaObject::Connection glanceWatch_;
};
