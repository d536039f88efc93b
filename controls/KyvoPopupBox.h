#pragma once

// A drop-down pick list: the chosen item's text centred in the box, and a
// list with its own background, selection text and selection background.

#include <QComboBox>

class TPopupBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TPopupBox(QWidget* owner = nullptr);

  // The list's colours: background, selected item text, selected item
  // background. The colours the items are drawn in keep to the readable.
  void SetListColours(const QColor& color, const QColor& colorSel, const QColor& colorSelBG);
  QColor ListColor() const;
  QColor ListColorSel() const;
  QColor ListColorSelBG() const;
  // The box's own background.
  void SetBoxColour(const QColor& colour);

  void SetListSize(int width, int height);
  void SetItemHeight(int height);
  int ItemHeight() const { return itemHeight_; }

  void showPopup() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor listColorSel_;
  int itemHeight_ = 18;
  int listWidth_ = 0;
  int listHeight_ = 0;
};
