#pragma once

// The help context number of a control, kept on the control itself, and the
// requests that open help: the contents, the index, or the topic of a context
// number. Where the requests go is set once at start (the help window); tests
// put a recorder there.

#include <QVariant>
#include <QWidget>
#include <functional>

inline constexpr const char* HelpContextProperty = "helpContext";

inline void SetHelpContext(QWidget* control, int context) { control->setProperty(HelpContextProperty, context); }

// The number of the control, or of the nearest parent that has one; 0 for none.
inline int HelpContextOf(const QWidget* control) {
  for (const QWidget* w = control; w; w = w->parentWidget())
    if (const QVariant v = w->property(HelpContextProperty); v.isValid() && v.toInt() != 0) return v.toInt();
  return 0;
}

struct HelpRequest {
  enum Kind { Contents, Index, Topic };
  Kind kind = Contents;
  int context = 0;  // for Topic

  bool operator==(const HelpRequest&) const = default;
};

void SetHelpRequestHandler(std::function<void(const HelpRequest&)> handler);
void RequestHelp(const HelpRequest& request);
inline void RequestHelpContents() { RequestHelp({HelpRequest::Contents, 0}); }
inline void RequestHelpIndex() { RequestHelp({HelpRequest::Index, 0}); }
// The topic of a context number; the contents for 0.
inline void RequestHelpTopic(int context) {
  RequestHelp(context != 0 ? HelpRequest{HelpRequest::Topic, context} : HelpRequest{HelpRequest::Contents, 0});
}
// F1 on a control: its topic, or the contents when neither it nor a parent has
// a context number.
inline void RequestHelpFor(const QWidget* control) { RequestHelpTopic(control ? HelpContextOf(control) : 0); }

// F1 anywhere in the application (without Shift, Ctrl or Alt) asks for the
// topic of the focused control. Installed once at start.
void InstallHelpKey();
