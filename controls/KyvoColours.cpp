#include "controls/KyvoColours.h"

#include <QGuiApplication>
#include <QPalette>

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
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);      // clGrayText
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
