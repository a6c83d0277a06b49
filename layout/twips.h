// SPDX-License-Identifier: MIT
#pragma once

namespace bindora {

// The window is designed in twips: 1440 to the inch, 15 to a pixel at 96 dots per inch.
// Qt's device-independent pixels and CSS pixels are both 96-dpi pixels.
inline constexpr int twipsPerPixel = 15;

constexpr int pixels(int twips) {
    return twips / twipsPerPixel;
}

// A rectangle as the layout tables give it: Left, Top, Width, Height in twips.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

}  // namespace bindora
