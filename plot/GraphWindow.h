#pragma once

// The graph window: the calculator's last answer drawn to scale, in a
// resizable window of its own beside the calculator and owned by it. It is
// told every answer and every time the answer is cleared; it draws the
// question through the graph painter in the palette's colours, with the
// shading in the preferences' heading colour. Copy puts the picture on the
// clipboard, Save... writes it into a PNG, SVG or PDF file, and "Include in
// Report" says whether Print Answer prints the graph. Its size, its place and
// the box are kept in the settings group KyvoPDF/Graph.

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

#include "plot/GraphFile.h"
#include "plot/GraphModel.h"
#include "preferences/WindowPlace.h"

class QAction;
class QCheckBox;
class QPushButton;

// The help topic of the graph window.
inline constexpr int GraphHelpContext = 5400;

inline const QString GraphSettingsKey = QStringLiteral("KyvoPDF/Graph");

// The canvas: paints the model it is given at its own size.
class TGraphCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit TGraphCanvas(QWidget* owner = nullptr);

  void SetModel(const GraphModel* model);
  // The style of the screen: the palette's colours, the heading colour for
  // the shading, the widget's font at no less than 9 points.
  GraphStyle ScreenStyle() const;

  // What the curve says under a point of the canvas (ReadingAt), or
  // nothing off the plot.
  QString ReadingUnder(const QPoint& point) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  const GraphModel* model_ = nullptr;
  bool keyboardFocus_ = false;
};

class TGraphWindow : public QDialog {
  Q_OBJECT

 public:
  explicit TGraphWindow(QWidget* owner);
  ~TGraphWindow() override;

  // The question just answered: drawn from now on (at once when shown).
  void ShowAnswer(const AnsweredQuestion& answered);
  // The answer was cleared: the window empties.
  void ClearAnswer();
  // The question changed since an answer the window was never told: it says
  // so, as after ClearAnswer.
  void ShowQuestionChanged();
  // Whether Print Answer prints the graph, as stored (ticked at first), for
  // a window not made yet.
  static bool StoredIncludeInReport();
  // The decimals the graph's numbers are shown with (the calculator's
  // Accuracy); redrawn when they change.
  void SetDecimals(int decimals);
  // The question drawn, if any.
  const std::optional<AnsweredQuestion>& Answered() const { return answered_; }
  // The model drawn now: "No answer yet" before the first answer, nothing
  // after a clear.
  const GraphModel& Model();
  bool IncludeInReport() const;
  // Redraws in the preferences' colours after they changed.
  void ApplyPreferences();

  // Shows the window where it was last time (or beside its owner the first
  // time), on the available area of a screen; raises it when it is open.
  void Open();

  // Copy: the picture as the window shows it, on white, at twice the
  // screen's resolution, the same as SVG, and the answer as a line of text.
  void CopyBtnClick();
  // Save...: asks for a file, then SaveGraphFile.
  void SaveBtnClick();
  // Writes the graph into path, in the format its suffix names (png, svg,
  // pdf) or else in format; a failure is shown in an error box. The graph is
  // the window's picture size, on white, with the shading in the heading
  // colour.
  bool SaveGraphFile(const QString& path, GraphFileFormat format = GraphFileFormat::Png);

  TGraphCanvas* Canvas = nullptr;
  QCheckBox* IncludeInReportBox = nullptr;
  QPushButton* CopyBtn = nullptr;
  QPushButton* SaveBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
  QAction* CopyItem = nullptr;
  QAction* SaveItem = nullptr;

  static constexpr QSize DefaultSize{560, 400};

  // Stores the window's size and place (once it has been shown); hiding it
  // does this too.
  void StorePlace() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  enum class State { NoAnswerYet, Cleared, Answered };

  void Refresh();
  GraphStyle FileStyle() const;
  void RestorePlace();

  State state_ = State::NoAnswerYet;
  std::optional<AnsweredQuestion> answered_;
  std::optional<GraphModel> model_;
  bool placed_ = false;  // shown at least once
  QString saveFolder_;
};
