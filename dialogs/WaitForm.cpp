/*
 * Shows one wait window over a computation that does not return to the event loop. ShowWaitWindow
 * replaces a window still open, then pumps events until the new one is on screen and paints it;
 * CloseWaitWindow takes it away. Both work through the global KyvoWaitForm, and the form's
 * closing_ flag tells the program's own close from the user's.
 */
#include "dialogs/WaitForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWindow>

#include "controls/KyvoColours.h"
#include "controls/KyvoEffectLabel.h"
#include "controls/KyvoFonts.h"
#include "controls/KyvoLabel.h"
#include "controls/KyvoWindows.h"

// Set by ShowWaitWindow, which creates the form, and cleared by CloseWaitWindow, which deletes it.
TKyvoWaitForm* KyvoWaitForm = nullptr;

TKyvoWaitForm::TKyvoWaitForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("KyvoWaitForm"));
  setWindowTitle(QStringLiteral("Working...."));
  QFont font(InstalledFace(QStringLiteral("MS Sans Serif")));
  font.setPixelSize(11);
  setFont(font);
  setFixedSize(211, 142);

  KyvoLabel1 = new TKyvoLabel(this);
  KyvoLabel1->setObjectName(QStringLiteral("KyvoLabel1"));
  QFont heading(InstalledFace(QStringLiteral("Arial")));
  heading.setPixelSize(16);
  heading.setBold(true);
  KyvoLabel1->setFont(heading);
  KyvoLabel1->SetLabelStyle(lsRecessed);
  KyvoLabel1->SetFontColour(ColorFromTColor(clNavy));
  KyvoLabel1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  KyvoLabel1->SetCaption(QStringLiteral(" Please Wait! "));
  KyvoLabel1->setGeometry((211 - 100) / 2, 16, 100, 19);
  // The caption is wider than the designed 100 pixels in Liberation Sans.
  if (KyvoLabel1->sizeHint().width() > 100) {
    // Widens the label evenly about the centre: a caption 121 wide starts at (211 - 121) / 2 = 45
    // instead of 55.
    const int width = KyvoLabel1->sizeHint().width();
    KyvoLabel1->setGeometry((211 - width) / 2, 16, width, 19);
  }

  Details = new TKyvoEffectLabel(this);
  Details->setObjectName(QStringLiteral("Details"));
  QFont details(InstalledFace(QStringLiteral("Arial")));
  details.setPixelSize(13);
  details.setBold(true);
  Details->setFont(details);
  Details->SetEffect(TKyvoEffectLabel::NoEffect);
  Details->SetColours(Qt::black, Qt::black, Qt::black);
  Details->setAlignment(Qt::AlignCenter);
  Details->setWordWrap(true);
  Details->setText(QStringLiteral("Details"));
  Details->setGeometry(10, 56, 191, 46);
  setAccessibleName(windowTitle());
  setAccessibleDescription(QStringLiteral("Please Wait!"));
}

void TKyvoWaitForm::closeEvent(QCloseEvent* event) {
  // Only CloseWaitWindow sets the flag, so other close requests are refused.
  if (closing_) QDialog::closeEvent(event);
  else event->ignore();
}

// Escape would close a dialog; nothing closes this one but the program.
void TKyvoWaitForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Accepted, so the key is not passed on to the parent window.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TKyvoWaitForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isMinimized()) MinimizeApplication();
}

void ShowWaitWindow() {
  // Frees the former window, if there is one, before the pointer is overwritten.
  CloseWaitWindow();
  KyvoWaitForm = new TKyvoWaitForm(CommandWindow());
  CentreOnScreen(KyvoWaitForm);
  KyvoWaitForm->show();
  // Painted now: the caller computes without letting the window system in.
  QElapsedTimer waited;
  waited.start();
  QApplication::processEvents();
  // Waits until the window system has exposed the window, but no longer than about 250 ms, so a
  // window that never appears cannot hold up the caller.
  while (KyvoWaitForm->windowHandle() && !KyvoWaitForm->windowHandle()->isExposed() && waited.elapsed() < 250)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  // Paints at once; update() would only queue a paint for an event loop that may not run for a
  // while.
  KyvoWaitForm->repaint();
}

void CloseWaitWindow() {
  if (!KyvoWaitForm) return;
  TKyvoWaitForm* form = KyvoWaitForm;
  // Cleared before the form closes, so code that runs during the close already finds no wait
  // window.
  KyvoWaitForm = nullptr;
  // Must come before close(), or closeEvent would ignore the request.
  form->closing_ = true;
  form->close();
  delete form;
}
