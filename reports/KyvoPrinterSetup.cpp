/*
 * Lets the user pick one printer from a list and hands back its name. The list fills a combo box,
 * and each change of the choice asks the portOf callback for the text shown beside "Where:".
 * ChoosePrinter runs the dialog with the installed printers and stores nothing itself, so applying
 * the name is left to its caller.
 */
#include "reports/KyvoPrinterSetup.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/KyvoWindows.h"
#include "reports/Printers.h"

TKyvoPrinterSetupForm::TKyvoPrinterSetupForm(const QStringList& printers, const QString& current,
                                             std::function<QString(const QString&)> portOf, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      portOf_(std::move(portOf)) {
  setObjectName(QStringLiteral("KyvoPrinterSetupForm"));
  setWindowTitle(QStringLiteral("Print Setup"));

  auto* group = new QGroupBox(QStringLiteral("Printer"), this);
  NameCB = new QComboBox(group);
  NameCB->setObjectName(QStringLiteral("NameCB"));
  NameCB->addItems(printers);
  NameCB->setMinimumWidth(220);
  // indexOf gives -1 for a printer that is not in the list, and max turns that into 0, the first
  // entry. With an empty list the combo box stays without a choice.
  NameCB->setCurrentIndex(std::max(0, static_cast<int>(printers.indexOf(current))));
  NameCB->setEnabled(!printers.isEmpty());
  WhereLabel = new QLabel(group);
  WhereLabel->setObjectName(QStringLiteral("WhereLabel"));
  WhereLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* nameLabel = new QLabel(QStringLiteral("&Name:"), group);
  nameLabel->setBuddy(NameCB);
  auto* form = new QFormLayout(group);
  form->addRow(nameLabel, NameCB);
  form->addRow(QStringLiteral("Where:"), WhereLabel);

  auto* buttons = new QDialogButtonBox(this);
  OKBtn = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setEnabled(!printers.isEmpty());
  CancelBtn = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Connected after the list is filled, so filling it triggers no call; the ShowWhere at the end
  // of the constructor writes the first text.
  connect(NameCB, &QComboBox::currentIndexChanged, this, [this] { ShowWhere(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  ShowWhere();
}

QString TKyvoPrinterSetupForm::ChosenPrinter() const { return NameCB->currentText(); }

void TKyvoPrinterSetupForm::ShowWhere() {
  const QString name = NameCB->currentText();
  // The name is empty when no printer is listed, and calling an empty std::function would throw,
  // so both are tested before the call.
  WhereLabel->setText(name.isEmpty() || !portOf_ ? QString() : portOf_(name));
}

QString ChoosePrinter(QWidget* owner, const QString& current) {
  TKyvoPrinterSetupForm dialog(PrinterNames(), current, PrinterPort, owner);
  dialog.adjustSize();
  CentreOnScreen(&dialog);
  if (dialog.exec() != QDialog::Accepted) return QString();
  return dialog.ChosenPrinter();
}
