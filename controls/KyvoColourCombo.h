#pragma once

// A colour combo box: the standard and the system colours by name, each with
// a swatch, custom colours as "$00BBGGRR", and any colour through the colour
// dialog (the last item chosen with a click or Enter, or the right-click
// menu). It shows 16 rows of its list at a time.

#include <QComboBox>
#include <optional>

#include "controls/KyvoColours.h"

// The name of a colour the combo lists ("clNavy", "clBtnFace"), else its
// number as "$00BBGGRR" (eight hexadecimal digits).
QString ColourToText(TColor colour);
// A colour name, or a number (decimal, or hexadecimal after '$' or "0x");
// nothing for an empty or unreadable text.
std::optional<TColor> TextToColour(const QString& text);

class TKyvoColourCombo : public QComboBox {
  Q_OBJECT

 public:
  explicit TKyvoColourCombo(QWidget* owner = nullptr);

  // The colour the text names; -1 for an empty or unreadable text.
  TColor SelectedColour() const;
  // Selects the colour, adding it as a custom colour when it is not listed.
  void SetSelectedColour(TColor colour);
  // Opens the colour dialog at the selected colour; true when one was chosen.
  bool ChooseCustomColour();

 signals:
  // The selection changed, by the user or from code.
  void ColourChanged();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int AddColour(TColor colour);
  void Activated(int index);
  void OpenCustomColour();
  bool browsing_ = false;  // the keys or the wheel are moving through the list
  int customItem_ = -1;  // the "Custom..." item at the end
  int previous_ = -1;
};
