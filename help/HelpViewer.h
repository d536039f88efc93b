#pragma once

// The help window as the rest of the program sees it. The help engine and its
// database driver are only needed once help is asked for, so the calculator
// window loads them then (a part of the program of their own); everywhere
// else they are linked in.

#include <QString>

class QWidget;

class THelpViewer {
 public:
  // The window; deleting it ends the viewer.
  virtual QWidget* Window() = 0;
  // Each brings the window up (shown, not minimised, raised and active).
  virtual void ShowContents() = 0;
  virtual void ShowIndex() = 0;
  // The topic of a context number (a keyword id); the contents for a number
  // the help does not know.
  virtual void ShowContext(int context) = 0;

 protected:
  ~THelpViewer() = default;
};

// A new, hidden help window on the collection at path. Null when the file
// cannot be shown, with the message for the user in problem.
THelpViewer* OpenHelpViewer(const QString& path, QString& problem);

// The name of the loadable help part, and its entry point.
inline constexpr const char* HelpPartFileName = "kyvopdf-help.so";
extern "C" THelpViewer* KyvoOpenHelpViewer(const QString* path, QString* problem);
