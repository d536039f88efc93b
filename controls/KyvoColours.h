#pragma once

// Colours as the program stores them: 32-bit signed values, either an RGB
// colour $00BBGGRR or a system colour $80000000 plus the system colour index.

#include <QColor>
#include <cstdint>

using TColor = std::int32_t;

inline constexpr TColor clNavy = 0x00800000;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clYellow = 0x0000FFFF;
inline constexpr TColor clTeal = 0x00808000;
inline constexpr TColor clAqua = 0x00FFFF00;
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);
inline constexpr TColor clWindow = static_cast<TColor>(0x80000005);
inline constexpr TColor clWindowText = static_cast<TColor>(0x80000008);
inline constexpr TColor clHighlight = static_cast<TColor>(0x8000000D);
inline constexpr TColor clHighlightText = static_cast<TColor>(0x8000000E);
inline constexpr TColor clBtnShadow = static_cast<TColor>(0x80000010);
inline constexpr TColor clGrayText = static_cast<TColor>(0x80000011);
inline constexpr TColor clBtnText = static_cast<TColor>(0x80000012);
inline constexpr TColor clBtnHighlight = static_cast<TColor>(0x80000014);
inline constexpr TColor clInfoText = static_cast<TColor>(0x80000017);
inline constexpr TColor clInfoBk = static_cast<TColor>(0x80000018);

inline constexpr bool IsSystemColour(TColor c) { return (static_cast<std::uint32_t>(c) & 0xFF000000u) == 0x80000000u; }

// The colour to paint with; system colours come from the application palette
// (the grey-text colour is the classic mid grey, which shows on light and
// dark backgrounds alike).
QColor ColorFromTColor(TColor colour);

// The contrast ratio of two colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);
// Text in colour `text` as it is drawn on `background`: the colour itself
// when it contrasts enough with the background, else the same hue made
// lighter or darker until it does (navy on a dark desktop becomes a light
// blue).
inline constexpr double ReadableContrast = 4.5;
QColor ReadableOn(const QColor& text, const QColor& background, double ratio = ReadableContrast);
