// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRgb>
#include <array>
#include <cstdint>
#include <vector>

namespace bindora::assets {

// The standard 16-colour palette in its usual index order; icons store 4-bit indices into it.
inline constexpr std::array<QRgb, 16> standardPalette{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

enum PaletteIndex : std::uint8_t { black = 0, silver = 7, grey = 8, white = 15 };

// The icon sizes, largest first, as the window and the program file carry them.
inline constexpr std::array<int, 3> iconSizes{48, 32, 16};

// One icon image as an icon file stores it: a palette index per pixel plus a transparency
// mask (true where the desktop shows through), both row by row from the top.
struct IconArt {
    int size = 0;
    std::vector<std::uint8_t> indices;
    std::vector<bool> transparent;

    std::uint8_t index(int x, int y) const { return indices[offset(x, y)]; }
    bool isTransparent(int x, int y) const { return transparent[offset(x, y)]; }
    std::size_t offset(int x, int y) const { return static_cast<std::size_t>(y * size + x); }
};

// The design for one of iconSizes: the four arithmetic signs at 48 and 32, the striped
// tile at 16.
IconArt iconArt(int size);

// The icon as an ARGB image, transparent pixels fully transparent.
QImage iconImage(const IconArt& art);

}  // namespace bindora::assets
