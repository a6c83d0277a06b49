// SPDX-License-Identifier: MIT
#pragma once

#include <array>

namespace bindora {

// A font of the window as plain data: family, size in points (7.5 is exact), weight (400
// regular, 700 bold), slant and underline.
struct FontStyle {
    const char* family;
    double points;
    int weight;
    bool italic;
    bool underline;
};

namespace fonts {

// Every control uses Verdana. Where it is missing, the condensed cut of a humanist face of the
// same build keeps every caption inside its control (the plain cut overflows "Clear all" and
// "tested capture level"); the plain cut is the last resort.
inline constexpr const char* family = "Verdana";
inline constexpr std::array<const char*, 2> standIns{"DejaVu Sans Condensed", "DejaVu Sans"};

inline constexpr int regular = 400;
inline constexpr int bold = 700;

// clang-format off
inline constexpr FontStyle frameCaption{family, 7.5, bold, false, false};
inline constexpr FontStyle inputBox{family, 12, regular, false, false};
inline constexpr FontStyle outputBox{family, 12, bold, false, false};
inline constexpr FontStyle caption{family, 9, regular, true, false};
inline constexpr FontStyle boldCaption{family, 9, bold, true, false};
inline constexpr FontStyle underlinedCaption{family, 9, regular, true, true};
inline constexpr FontStyle button{family, 9, regular, false, false};
// clang-format on

}  // namespace fonts

}  // namespace bindora
