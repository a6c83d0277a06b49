// SPDX-License-Identifier: MIT
#include "assets/icon_art.h"

#include <cassert>
#include <cstdlib>
#include <stdexcept>

namespace bindora::assets {
namespace {

// How the four signs are drawn at one icon size. A quarter is an odd number of pixels wide
// so that every sign has a centre pixel and strokes of odd width sit symmetric around it.
struct SignStyle {
    int iconSize;
    int stroke;  // width of bars and dots
    int margin;  // free pixels between a sign and its quarter's edge
    int dotGap;  // free rows between the division bar and its dots
};

constexpr std::array<SignStyle, 2> signStyles{{
    {48, 3, 5, 2},
    {32, 3, 3, 1},
}};

enum class Sign { plus, division, multiplication, minus };

struct Quarter {
    int column;  // 0 left, 1 right
    int row;     // 0 top, 1 bottom
    std::uint8_t background;
    Sign sign;
};

constexpr std::array<Quarter, 4> quarters{{
    {0, 0, black, Sign::plus},
    {1, 0, white, Sign::division},
    {0, 1, white, Sign::multiplication},
    {1, 1, black, Sign::minus},
}};

// Whether the pixel at (dx, dy) from the quarter's centre belongs to the sign.
bool onSign(Sign sign, int dx, int dy, int reach, const SignStyle& style) {
    const int halfStroke = style.stroke / 2;
    const bool onBar = std::abs(dy) <= halfStroke && std::abs(dx) <= reach;
    switch (sign) {
        case Sign::plus:
            return onBar || (std::abs(dx) <= halfStroke && std::abs(dy) <= reach);
        case Sign::minus:
            return onBar;
        case Sign::division: {
            const int dotCentre = halfStroke + style.dotGap + halfStroke + 1;
            const bool onDot =
                std::abs(dx) <= halfStroke && std::abs(std::abs(dy) - dotCentre) <= halfStroke;
            return onBar || onDot;
        }
        case Sign::multiplication:
            return std::abs(dx) <= reach && std::abs(dy) <= reach &&
                   (std::abs(dx - dy) <= halfStroke || std::abs(dx + dy) <= halfStroke);
    }
    return false;
}

IconArt blankArt(int size, std::uint8_t index) {
    const auto pixels = static_cast<std::size_t>(size * size);
    return IconArt{size, std::vector<std::uint8_t>(pixels, index), std::vector<bool>(pixels)};
}

IconArt arithmeticSigns(const SignStyle& style) {
    const int size = style.iconSize;
    IconArt art = blankArt(size, black);  // the outline stays black
    const int quarterSize = (size - 2) / 2;
    const int centre = quarterSize / 2;
    const int reach = centre - style.margin;
    for (const Quarter& quarter : quarters) {
        const int left = 1 + quarter.column * quarterSize;
        const int top = 1 + quarter.row * quarterSize;
        const std::uint8_t ink = quarter.background == black ? white : black;
        for (int y = 0; y < quarterSize; ++y) {
            for (int x = 0; x < quarterSize; ++x) {
                const bool sign = onSign(quarter.sign, x - centre, y - centre, reach, style);
                art.indices[art.offset(left + x, top + y)] = sign ? ink : quarter.background;
            }
        }
    }
    return art;
}

// Grey tile, its outermost ring left grey as a frame, crossed by white bands with silver
// edges that rise from lower left to upper right; the four corner pixels are see-through.
IconArt stripedTile() {
    constexpr int size = 16;
    constexpr int period = 8;
    // Position within a period: silver edge, three white pixels, silver edge, grey gap.
    constexpr std::array<std::uint8_t, period> band{silver, white, white, white,
                                                    silver, grey,  grey,  grey};
    constexpr int phase = 3;  // puts the middle of a white band on the long diagonal
    IconArt art = blankArt(size, grey);
    for (int y = 1; y < size - 1; ++y) {
        for (int x = 1; x < size - 1; ++x) {
            art.indices[art.offset(x, y)] =
                band[static_cast<std::size_t>((x + y + phase) % period)];
        }
    }
    for (const int y : {0, size - 1}) {
        for (const int x : {0, size - 1}) {
            art.indices[art.offset(x, y)] = black;  // icon files keep black under the mask
            art.transparent[art.offset(x, y)] = true;
        }
    }
    return art;
}

}  // namespace

IconArt iconArt(int size) {
    if (size == 16) return stripedTile();
    for (const SignStyle& style : signStyles) {
        if (style.iconSize == size) return arithmeticSigns(style);
    }
    throw std::invalid_argument("no icon design for this size");
}

QImage iconImage(const IconArt& art) {
    QImage image(art.size, art.size, QImage::Format_ARGB32);
    for (int y = 0; y < art.size; ++y) {
        for (int x = 0; x < art.size; ++x) {
            const QRgb rgb = standardPalette[art.index(x, y)];
            image.setPixel(x, y, art.isTransparent(x, y) ? qRgba(0, 0, 0, 0) : (rgb | 0xFF000000u));
        }
    }
    return image;
}

}  // namespace bindora::assets
