// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

namespace bindora {

// The window is designed in twips: 1440 to the inch, 15 to a pixel at 96 dots per inch.
// Qt's device-independent pixels are 96-dpi pixels, so high-density screens scale on their own.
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

inline QRect pixelRect(const TwipsRect& r) {
    return QRect(pixels(r.left), pixels(r.top), pixels(r.width), pixels(r.height));
}

}  // namespace bindora
