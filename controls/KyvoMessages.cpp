#include "controls/KyvoMessages.h"

#include "controls/KyvoConvert.h"
#include "controls/KyvoWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Shows the arrow for as long as it lives, then leaves the application's
// override cursor exactly as it found it (none stays none).
class ArrowCursorWhileOpen {
 public:
  ArrowCursorWhileOpen() { QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor)); }
  ~ArrowCursorWhileOpen() { QGuiApplication::restoreOverrideCursor(); }
  ArrowCursorWhileOpen(const ArrowCursorWhileOpen&) = delete;
  ArrowCursorWhileOpen& operator=(const ArrowCursorWhileOpen&) = delete;
};

// A message box that ends without a button when it is closed with Escape or
// with the close box. (QMessageBox would press its only button, so an "OK"
// box could not tell OK from Escape.)
class KyvoMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Cancel)) {
      reject();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override { QDialog::closeEvent(event); }
};

enum class Answer { YesNo, Ok };

// How wide a dialog must be for the window manager to show its whole title:
// title bars write in bold, somewhat larger than the dialog's own font, with
// the window's icon and three buttons beside the text.
int WidthForTitle(const QWidget& dialog, const QString& title) {
  QFont font = dialog.font();
  font.setBold(true);
  if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * 1.25);
  else font.setPixelSize(font.pixelSize() * 5 / 4);
  constexpr int IconAndButtons = 4 * 24 + 24;
  return QFontMetrics(font).horizontalAdvance(title) + IconAndButtons;
}

bool ShowMessage(QMessageBox::Icon icon, const QString& title, const QString& message, Answer answer) {
  ArrowCursorWhileOpen arrow;
  KyvoMessageBox box(icon, title, message, QMessageBox::NoButton, CommandWindow());
  QPushButton* accepting = nullptr;
  if (answer == Answer::YesNo) {
    accepting = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
  } else {
    accepting = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  }
  box.setDefaultButton(accepting);
  box.exec();
  return box.clickedButton() == accepting;
}

}  // namespace

bool ConfirmMessage(const QString& message) {
  return ShowMessage(QMessageBox::Question, QStringLiteral("Confirm"), message, Answer::YesNo);
}

bool InformationMessage(const QString& message) {
  return ShowMessage(QMessageBox::Information, QStringLiteral("Information"), message, Answer::Ok);
}

bool WarningMessage(const QString& message) {
  return ShowMessage(QMessageBox::Warning, QStringLiteral("Warning"), message, Answer::Ok);
}

bool ErrorMessage(const QString& message) {
  return ShowMessage(QMessageBox::Critical, QStringLiteral("Error"), message, Answer::Ok);
}

bool InputInteger(const QString& caption, const QString& prompt, std::int32_t& value) {
  ArrowCursorWhileOpen arrow;
  QInputDialog query(CommandWindow());
  query.setInputMode(QInputDialog::TextInput);
  query.setWindowTitle(caption);
  query.setLabelText(prompt);
  query.setOkButtonText(QStringLiteral("OK"));
  query.setCancelButtonText(QStringLiteral("Cancel"));
  query.setTextValue(value == 0 ? QString() : IntToText(value));
  // The dialog's layout sets its minimum size from its contents: the entry
  // box, which spans the dialog within its margins, is made as wide as the
  // title needs.
  if (auto* entry = query.findChild<QLineEdit*>()) {
    const QMargins margins = query.layout() ? query.layout()->contentsMargins() : QMargins();
    entry->setMinimumWidth(WidthForTitle(query, caption) - margins.left() - margins.right());
  }
  if (query.exec() != QDialog::Accepted) return false;
  const QString entry = query.textValue();
  if (entry.isEmpty()) return false;
  value = StrToIntOrZero(entry);
  return true;
}
