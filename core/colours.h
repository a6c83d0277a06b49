// SPDX-License-Identifier: MIT
#pragma once

#include "core/fields.h"

namespace bindora::colours {

inline constexpr Colour black = 0x000000;
inline constexpr Colour red = 0x0000FF;  // &HBBGGRR: red lives in the low byte
inline constexpr Colour white = 0xFFFFFF;
inline constexpr Colour darkGrey = 0x404040;
inline constexpr Colour grey = 0x808080;
inline constexpr Colour systemColourFlag = 0x80000000;
inline constexpr Colour systemHighlight = systemColourFlag + 13;  // &H8000000D

constexpr bool isSystemColour(Colour c) {
    return (c & systemColourFlag) != 0;
}
constexpr int systemColourIndex(Colour c) {
    return static_cast<int>(c & ~systemColourFlag);
}

// The two colour states of an output box.
struct ColourPair {
    Colour fore;
    Colour back;
};
inline constexpr ColourPair alert{black, red};
inline constexpr ColourPair normal{systemHighlight, white};

}  // namespace bindora::colours
