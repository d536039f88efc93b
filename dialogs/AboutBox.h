#pragma once

// The About box: product name, version, copyright and description, the
// program's icon, seven lines about the system, buttons that open an e-mail
// to the maker and the maker's web site, and OK.

#include <QDialog>
#include <QIcon>
#include <QTimer>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TKyvoLabel;

class TAboutBox2 : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox2(QWidget* owner = nullptr);

  QFrame* Panel1 = nullptr;
  TKyvoLabel* ProductName = nullptr;
  QLabel* ProgramIcon = nullptr;
  QLabel* Version = nullptr;
  QLabel* Copyright = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Comments = nullptr;
  QPlainTextEdit* Stats = nullptr;
  QPushButton* EmailBtn = nullptr;
  QPushButton* WebBtn = nullptr;
  QPushButton* OKButton = nullptr;

  void FormCreate();
  void EmailBtnClick();
  void WebBtnClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QWidget* animation_ = nullptr;
};

// Shows the box modally with the program's icon; true when it closed with OK.
bool ShowAboutBox(const QIcon& programIcon);
// The program's file version as "%d.%d.%d.%d".
QString ProgramVersionText();
