#include "controls/KyvoColours.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {

QColor SystemColour(int index) {
  const QPalette palette = QGuiApplication::palette();
  switch (index) {
    case 5: return palette.color(QPalette::Base);                           // clWindow
    case 8: return palette.color(QPalette::Text);                           // clWindowText
    case 13: return palette.color(QPalette::Highlight);                     // clHighlight
    case 14: return palette.color(QPalette::HighlightedText);               // clHighlightText
    case 15: return palette.color(QPalette::Button);                        // clBtnFace
    case 16: return palette.color(QPalette::Dark);                          // clBtnShadow
    case 17: return QColor(0x80, 0x80, 0x80);                               // clGrayText
    case 18: return palette.color(QPalette::ButtonText);                    // clBtnText
    case 20: return palette.color(QPalette::Light);                         // clBtnHighlight
    case 21: return palette.color(QPalette::Shadow);                        // cl3DDkShadow
    case 22: return palette.color(QPalette::Midlight);                      // cl3DLight
    case 23: return palette.color(QPalette::ToolTipText);                   // clInfoText
    case 24: return palette.color(QPalette::ToolTipBase);                   // clInfoBk
    case 7: case 9: return palette.color(QPalette::WindowText);             // menu and caption text
    case 4: case 12: return palette.color(QPalette::Window);                // menu, application workspace
    case 2: return QColor(0x00, 0x00, 0x80);                                // active caption
    case 3: return QColor(0x80, 0x80, 0x80);                                // inactive caption
    default: return palette.color(QPalette::Window);
  }
}

}  // namespace

QColor ColorFromTColor(TColor colour) {
  const auto value = static_cast<std::uint32_t>(colour);
  if (IsSystemColour(colour)) return SystemColour(static_cast<int>(value & 0xFFu));
  return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                static_cast<int>((value >> 16) & 0xFFu));
}

// Relative luminance and contrast ratio as the Web Content Accessibility
// Guidelines 2.1 define them (sRGB channels linearised, weighted 0.2126,
// 0.7152, 0.0722; ratio (L1 + 0.05) / (L2 + 0.05)); 4.5 : 1 is their level
// for text.
namespace {

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
  const QColor rgb = c.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

QColor Blend(const QColor& from, const QColor& to, double t) {
  const QColor a = from.toRgb(), b = to.toRgb();
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& text, const QColor& background, double ratio) {
  if (!text.isValid() || !background.isValid() || ContrastRatio(text, background) >= ratio) return text;
  // Further to the side of the background the text is on, towards black or
  // white; when that side has not room enough, across to the other. The
  // first step that reaches the ratio is the least change.
  const bool darker = Luminance(text) < Luminance(background);
  const QColor sides[] = {darker ? QColor(Qt::black) : QColor(Qt::white),
                          darker ? QColor(Qt::white) : QColor(Qt::black)};
  for (const QColor& extreme : sides) {
    if (ContrastRatio(extreme, background) < ratio) continue;
    constexpr int Steps = 256;
    for (int step = 1; step <= Steps; ++step) {
      // In whole channel values, as the screen shows it.
      const QColor blended(Blend(text, extreme, double(step) / Steps).rgb());
      if (ContrastRatio(blended, background) >= ratio) return blended;
    }
  }
  return ContrastRatio(Qt::white, background) >= ContrastRatio(Qt::black, background) ? QColor(Qt::white)
                                                                                     : QColor(Qt::black);
}
