#pragma once

// A small window that asks the user to wait while the program is busy. It
// offers no way out: it stays until the program closes it.

#include <QDialog>

class TKyvoLabel;
class TKyvoEffectLabel;

class TKyvoWaitForm : public QDialog {
  Q_OBJECT

 public:
  explicit TKyvoWaitForm(QWidget* owner = nullptr);

  TKyvoLabel* KyvoLabel1 = nullptr;
  TKyvoEffectLabel* Details = nullptr;

 protected:
  // A close request from the user (the close box, Alt+F4) is ignored.
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Minimising it minimises the whole application.
  void changeEvent(QEvent* event) override;

 private:
  friend void CloseWaitWindow();
  bool closing_ = false;
};

// The wait window while it is shown, else null. At most one exists.
extern TKyvoWaitForm* KyvoWaitForm;

// Shows the wait window without waiting, painted before the caller goes on.
void ShowWaitWindow();
// Closes and frees it.
void CloseWaitWindow();
