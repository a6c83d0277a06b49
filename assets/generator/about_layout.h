// SPDX-License-Identifier: MIT
#pragma once

// Geometry, colours and words of the About panel, in pixels of the 493 x 400 picture.

#include <QRgb>
#include <QString>
#include <QStringList>
#include <array>

#include "bindora/version.h"

namespace bindora::assets::about {

inline constexpr int width = 493;
inline constexpr int height = 400;

// Diagonal stripes: along a row a light band of 17 pixels, then a pale band of 16.
inline constexpr int stripePeriod = 33;
inline constexpr int lightBandWidth = 17;
inline constexpr QRgb lightBand = 0xC7E4F0;
inline constexpr QRgb paleBandEdge = 0xDDEEF6;  // at the top and bottom rows
inline constexpr QRgb paleBandMiddle = 0xFFFFFF;

// The word that tells a click closes the panel, with its underline on the box's last row.
inline constexpr int closeLeft = 452;
inline constexpr int closeTop = 9;
inline constexpr int closeWidth = 26;
inline constexpr int closeHeight = 10;
inline constexpr QRgb closeInk = 0xB3BDC1;

inline constexpr int cardLeft = 81;
inline constexpr int cardWidth = 331;
inline constexpr int cardHeight = 62;
inline constexpr std::array<int, 3> cardTops{76, 170, 264};
inline constexpr double cardCornerRadius = 8.0;
inline constexpr int tabLeft = 352;
inline constexpr double discDiameter = 38.0;
inline constexpr int checkPeriod = 10;  // gingham checks, measured along a diagonal

inline constexpr QRgb cardEdge = 0x9DB3C4;
inline constexpr QRgb cardShadow = 0x6E7478;
// Offset further than the blur reaches, so no shadow shows along the lit top and left sides.
inline constexpr int shadowOffset = 3;
inline constexpr int shadowBlur = 1;  // two passes: the shadow reaches 2 pixels past its offset
inline constexpr double shadowOpacity = 0.5;

// Gingham tones by how many of the two stripe sets cross a pixel: none, one, both.
inline constexpr std::array<QRgb, 3> bodyGingham{0xFFFFFF, 0xEBF5FA, 0xDCEDF5};
inline constexpr std::array<QRgb, 3> tabGingham{0xD2E9F3, 0xC1E0EE, 0xAFD6E8};

inline constexpr int discOpacityPercent = 62;
inline constexpr QRgb letterInk = 0x3F4041;
inline constexpr double letterPixelSize = 30.0;
inline constexpr QRgb textInk = 0x000000;

struct CardText {
    QStringList lines;
    double capHeight;  // pixels from baseline to the top of a capital
    bool bold;
    QString tabLetter;
};

inline const std::array<CardText, 3> cardTexts{{
    {{QStringLiteral("Bindora  v") + QString::fromUtf8(bindora::version)},
     15.0,
     false,
     QStringLiteral("a")},
    {{QStringLiteral("Calculates the ligand capture level"),
      QStringLiteral("and the analyte concentration range")},
     9.0,
     true,
     QStringLiteral("b")},
    {{QStringLiteral("by the Bindora developers")}, 10.0, false, QStringLiteral("c")},
}};

inline constexpr double lineSpacingInCaps = 1.9;  // baseline to baseline

}  // namespace bindora::assets::about
