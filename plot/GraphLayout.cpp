#include "plot/GraphLayout.h"

#include <algorithm>
#include <cmath>

#include "plot/GraphTicks.h"

namespace {

// Multiples of the unit.
constexpr double Padding = 4;      // around the whole
constexpr double LineGap = 2;      // between lines of text
constexpr double LabelGap = 8;     // between two labels side by side
constexpr double TickGap = 30;     // between two tick labels
constexpr double DiscreteTickGap = 5;  // between two labels of whole numbers
constexpr double SideRoom = 10;    // left and right of the axis: the arrows of shading that goes on
constexpr double BreakGap = 12;    // the axis left out at a break
constexpr double TickLength = 5;
// The labels of the bounds keep their values while the plot keeps at least
// this part of the graph's height.
constexpr double MostLabelling = 0.4;

GraphText PlaceText(const QString& text, double left, double top, bool bold, const GraphTextMetrics& m) {
  const double w = m.Width(text, bold);
  return {text, QPointF(left, top + m.Ascent()), QRectF(left, top, w, m.Ascent() + m.Descent()), bold};
}

bool Overlaps(const QRectF& a, const QRectF& b, double gap) {
  return a.left() < b.right() + gap && b.left() < a.right() + gap && a.top() < b.bottom() && b.top() < a.bottom();
}

}  // namespace

QString ElidedText(const QString& text, double width, bool bold, const GraphTextMetrics& metrics) {
  if (metrics.Width(text, bold) <= width) return text;
  const QString ellipsis = QStringLiteral("\u2026");
  for (qsizetype n = text.size() - 1; n > 0; --n) {
    const QString cut = text.left(n) + ellipsis;
    if (metrics.Width(cut, bold) <= width) return cut;
  }
  return QString();
}

double GraphLayout::X(int panel, double x) const {
  return panels[static_cast<std::size_t>(panel)].first + (x - panelFrom[static_cast<std::size_t>(panel)]) *
                                                           panelScale[static_cast<std::size_t>(panel)];
}

double GraphLayout::Y(double y) const { return plot.bottom() - y * yScale; }

std::vector<GraphText> GraphLayout::Texts() const {
  std::vector<GraphText> texts = answer;
  for (const MarkerPlace& m : markers) texts.push_back(m.label);
  for (const TickPlace& t : ticks) texts.push_back(t.label);
  for (const ValueTickPlace& t : valueTicks) texts.push_back(t.label);
  if (!yTitle.text.isEmpty()) texts.push_back(yTitle);
  texts.insert(texts.end(), shape.begin(), shape.end());
  for (const NotePlace& n : notes) texts.push_back(n.label);
  return texts;
}

GraphLayout LayOutGraph(const GraphModel& model, const QRectF& area, const GraphTextMetrics& metrics) {
  GraphLayout layout;
  layout.area = area;
  const double textHeight = metrics.Ascent() + metrics.Descent();
  const double u = layout.unit = textHeight / 12;
  layout.tickLength = TickLength * u;
  const double left = area.left() + Padding * u, right = area.right() - Padding * u;
  const double innerWidth = std::max(right - left, 1.0);
  double y = area.top() + Padding * u;

  // The answer: on one line when it fits, else a line for each piece.
  const QString joined = model.answer.join(u' ');
  const QStringList lines =
      metrics.Width(joined, true) <= innerWidth || model.answer.size() < 2 ? QStringList{joined} : model.answer;
  for (const QString& line : lines) {
    const QString shown = ElidedText(line, innerWidth, true, metrics);
    const double w = metrics.Width(shown, true);
    layout.answer.push_back(PlaceText(shown, area.center().x() - w / 2, y, true, metrics));
    y += textHeight + LineGap * u;
  }
  if (!model.shape.isEmpty()) {
    const QString shown = ElidedText(model.shape, innerWidth, false, metrics);
    const double w = metrics.Width(shown, false);
    layout.shape.push_back(PlaceText(shown, area.center().x() - w / 2, y, false, metrics));
    y += textHeight + LineGap * u;
  }
  const double labelsTop = y + LineGap * u;

  // The axis and the stretches along it; under its tick labels, the notes
  // of what it leaves out, where there are any.
  const double notesTop = area.bottom() - Padding * u - textHeight;
  const double tickLabelTop = model.notes.empty() ? notesTop : notesTop - LineGap * u - textHeight;
  const double axisY = tickLabelTop - TickLength * u - LineGap * u;
  // The value axis: its title written upwards, its labels, its ticks, then
  // the side room before the plot. Its ticks are chosen for a first guess
  // of the plot's height, which only the widest label depends on.
  const double valueSpacing = 2.5 * textHeight;
  // (The tallest plot has the finest step, and so the widest labels.)
  const double guessHeight = std::max(axisY - labelsTop, textHeight);
  double widestValue = 0;
  for (const GraphTick& t : ChooseValueTicks(model.top * GraphModel::Headroom, guessHeight, valueSpacing))
    widestValue = std::max(widestValue, metrics.Width(t.label, false));
  const double yAxisX = left + textHeight + LineGap * u + widestValue + LineGap * u + TickLength * u;
  const double axisLeft = yAxisX + SideRoom * u, axisRight = right - SideRoom * u;
  layout.yAxisX = yAxisX;
  const double breaks = BreakGap * u * static_cast<double>(std::max<std::size_t>(model.panels.size(), 1) - 1);
  const double axisWidth = std::max(axisRight - axisLeft - breaks, 1.0);
  double x = axisLeft;
  for (const GraphPanel& p : model.panels) {
    if (x > axisLeft) {
      layout.breaks.push_back(x + BreakGap * u / 2);
      x += BreakGap * u;
    }
    const double w = axisWidth * p.share;
    layout.panels.emplace_back(x, x + w);
    layout.panelFrom.push_back(p.from);
    layout.panelScale.push_back(w / (p.to - p.from));
    x += w;
  }

  // The labels of the bounds and the mean, each centred over its line where
  // the rectangle allows, in as many rows as they need to keep apart. Where
  // that leaves the plot too little height, the mean and then the bounds are
  // labelled by name only (their values stay in the answer and the sentence).
  const double tickLabelTopY = tickLabelTop;
  const auto placeMarkers = [&](int terseness, int& rows) {
    std::vector<GraphLayout::MarkerPlace> places;
    for (std::size_t i = 0; i < model.markers.size(); ++i) {
      const GraphMarker& marker = model.markers[i];
      if (marker.panel < 0) continue;
      const bool terse = terseness >= 2 || (terseness == 1 && marker.kind == GraphMarker::Mean);
      const double mx = layout.X(marker.panel, marker.x);
      const QString text = ElidedText(terse ? marker.name : marker.label, innerWidth, marker.found, metrics);
      const double w = metrics.Width(text, marker.found);
      const double labelLeft = std::clamp(mx - w / 2, left, right - w);
      places.push_back({static_cast<int>(i), mx, PlaceText(text, labelLeft, labelsTop, marker.found, metrics)});
    }
    std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    rows = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
      for (int row = 0;; ++row) {
        GraphText candidate = places[i].label;
        candidate.box.moveTop(labelsTop + row * (textHeight + LineGap * u));
        candidate.baseline.setY(candidate.box.top() + metrics.Ascent());
        const bool clash =
            std::any_of(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(i),
                        [&](const auto& p) { return Overlaps(p.label.box, candidate.box, LabelGap * u); });
        if (clash) continue;
        places[i].label = candidate;
        rows = std::max(rows, row + 1);
        break;
      }
    }
    return places;
  };
  const auto plotTopFor = [&](int rows) { return labelsTop + rows * (textHeight + LineGap * u) + LineGap * u; };
  int rows = 0;
  for (int terseness = 0; terseness <= 2; ++terseness) {
    layout.markers = placeMarkers(terseness, rows);
    if (axisY - plotTopFor(rows) >= MostLabelling * (tickLabelTopY + textHeight - area.top())) break;
  }

  // The plot between the labels and the axis.
  const double plotTop = plotTopFor(rows);
  layout.plot = QRectF(QPointF(axisLeft, plotTop), QPointF(axisRight, std::max(axisY, plotTop + u)));
  layout.yScale = layout.plot.height() / (model.top * GraphModel::Headroom);

  // The value axis's ticks and title, now that the plot's height is known.
  const double plotTop0 = layout.plot.top(), plotBottom = layout.plot.bottom();
  for (const GraphTick& t :
       ChooseValueTicks(model.top * GraphModel::Headroom, plotBottom - plotTop0, valueSpacing)) {
    const double ty = layout.Y(t.x);
    if (ty < plotTop0 - 0.5) continue;
    const double w = metrics.Width(t.label, false);
    const double top = std::clamp(ty - textHeight / 2, plotTop0 - textHeight / 2, area.bottom() - Padding * u - textHeight);
    layout.valueTicks.push_back(
        {ty, PlaceText(t.label, yAxisX - TickLength * u - LineGap * u - w, top, false, metrics)});
  }
  // A label that would touch the one below it is left out.
  for (std::size_t i = 1; i < layout.valueTicks.size();) {
    if (layout.valueTicks[i].label.box.bottom() > layout.valueTicks[i - 1].label.box.top())
      layout.valueTicks.erase(layout.valueTicks.begin() + static_cast<std::ptrdiff_t>(i));
    else ++i;
  }
  if (!model.yTitle.isEmpty()) {
    const QString title = ElidedText(model.yTitle, plotBottom - plotTop0, false, metrics);
    const double w = metrics.Width(title, false);
    GraphText text;
    text.text = title;
    text.upwards = true;
    text.box = QRectF(left, (plotTop0 + plotBottom) / 2 - w / 2, textHeight, w);
    text.baseline = QPointF(left + metrics.Ascent(), text.box.bottom());
    if (!title.isEmpty()) layout.yTitle = text;
  }

  // The notes of what is left out, under the tick labels: at the axis's
  // left and right ends and under its breaks, left to right without
  // meeting; where there is no room, the number alone.
  double noteRight = -HUGE_VAL;
  for (std::size_t i = 0; i < model.notes.size(); ++i) {
    const GraphGapNote& note = model.notes[i];
    const bool last = i + 1 == model.notes.size();
    for (const QString& text : {note.text, note.text.section(u' ', 0, 0)}) {
      const double w = metrics.Width(text, false);
      double noteLeft;
      if (note.gap == 0) noteLeft = layout.plot.left();
      else if (note.gap >= static_cast<int>(model.panels.size())) noteLeft = layout.plot.right() - w;
      else noteLeft = layout.breaks[static_cast<std::size_t>(note.gap - 1)] - w / 2;
      noteLeft = std::clamp(std::max(noteLeft, noteRight + LabelGap * u), left, right - w);
      const bool roomLeft = noteLeft >= noteRight + LabelGap * u;
      // The next note needs room too: a break's note leaves the right end's.
      const double rightNeed = last ? 0 : metrics.Width(model.notes[i + 1].text.section(u' ', 0, 0), false) + LabelGap * u;
      if (!roomLeft || (noteLeft + w > right - rightNeed && text == note.text && !last)) continue;
      layout.notes.push_back({static_cast<int>(i), PlaceText(text, noteLeft, notesTop, false, metrics)});
      noteRight = noteLeft + w;
      break;
    }
  }

  // Ticks: each stretch's own; labels may reach into the side room at the
  // axis's ends and halfway into a break.
  const auto width = [&metrics](const QString& s) { return metrics.Width(s, false); };
  for (std::size_t i = 0; i < model.panels.size(); ++i) {
    const GraphPanel& p = model.panels[i];
    const auto [pl, pr] = layout.panels[i];
    TickRoom room;
    room.width = pr - pl;
    // Whole numbers are short: a label for every bar where there is room.
    room.gap = (model.discrete ? DiscreteTickGap : TickGap) * u;
    room.leftSlack = i == 0 ? pl - yAxisX : (BreakGap - LabelGap) * u / 2;
    room.rightSlack = i + 1 == model.panels.size() ? right - pr : (BreakGap - LabelGap) * u / 2;
    // Ticks only where X lives (no -1 under a Poisson distribution), the
    // room beside them kept.
    double from = p.from, to = p.to;
    const double perUnit = room.width / (p.to - p.from);
    if (model.supportLow > from) {
      room.leftSlack += (model.supportLow - from) * perUnit;
      from = model.supportLow;
    }
    if (model.supportHigh < to) {
      room.rightSlack += (to - model.supportHigh) * perUnit;
      to = model.supportHigh;
    }
    if (!(to > from)) {
      // A single value: its tick alone.
      if (to == from) {
        const QString label = model.discrete ? QString::number(static_cast<qint64>(from)) : TickLabel(from, 0, 0);
        const double tx = layout.X(static_cast<int>(i), from), w = width(label);
        layout.ticks.push_back({tx, PlaceText(label, tx - w / 2, tickLabelTop, false, metrics)});
      }
      continue;
    }
    room.width = (to - from) * perUnit;
    for (const GraphTick& t : ChooseTicks(from, to, model.discrete, room, width)) {
      const double tx = layout.X(static_cast<int>(i), t.x);
      const double w = width(t.label);
      layout.ticks.push_back({tx, PlaceText(t.label, tx - w / 2, tickLabelTop, false, metrics)});
    }
  }
  return layout;
}
