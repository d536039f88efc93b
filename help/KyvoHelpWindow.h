#pragma once

// The help window: the Contents and Index tabs beside the topic, with Back and
// Forward. It shows the pages of one help collection, opened and checked by
// OpenHelpCollection.

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <memory>

#include "help/HelpViewer.h"

class QHelpContentWidget;
class QHelpEngine;
class QHelpIndexWidget;
class QLineEdit;
class QSplitter;
class QTabWidget;
class QToolButton;

// The collection at path, ready to show: the file exists, is a help
// collection, and the topics it names can be read. Null otherwise, with the
// message for the user in problem.
std::unique_ptr<QHelpEngine> OpenHelpCollection(const QString& path, QString& problem);

// A topic view that reads its pages, and the style sheets they link, from the
// help engine, so links between topics stay inside the help.
class THelpTopicView : public QTextBrowser {
  Q_OBJECT

 public:
  explicit THelpTopicView(QHelpEngine* engine, QWidget* owner = nullptr);

  QVariant loadResource(int type, const QUrl& name) override;

 private:
  QHelpEngine* engine_;
};

class THelpWindow : public QWidget, public THelpViewer {
  Q_OBJECT

 public:
  // Takes over an engine from OpenHelpCollection.
  explicit THelpWindow(std::unique_ptr<QHelpEngine> engine, QWidget* owner = nullptr);
  ~THelpWindow() override;

  QString CollectionFile() const;
  // The topic of a context number (a keyword id); empty for an unknown number.
  QUrl TopicOfContext(int context) const;
  // The start page: the collection's index.html, else its first page.
  QUrl HomePage() const;

  QWidget* Window() override { return this; }
  // Each brings the window up (shown, not minimised, raised and active).
  void ShowContents() override;
  void ShowIndex() override;
  void ShowContext(int context) override;
  void ShowTopic(const QUrl& topic);

  QTabWidget* Tabs = nullptr;
  QHelpContentWidget* Contents = nullptr;
  QLineEdit* LookFor = nullptr;
  QHelpIndexWidget* Index = nullptr;
  THelpTopicView* Topic = nullptr;
  QToolButton* BackBtn = nullptr;
  QToolButton* ForwardBtn = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* CreateContentsPage();
  QWidget* CreateIndexPage();
  void BringUp();
  void PlaceBeside(const QWidget* asking);
  // Moves the window so that its whole frame lies on its screen (this part
  // of the program links only the toolkit, so it has its own).
  void KeepFrameOnScreen();
  void MarkInContents(const QUrl& topic);

  std::unique_ptr<QHelpEngine> engine_;
  QSplitter* splitter_ = nullptr;
  bool placed_ = false;
};
