// SPDX-License-Identifier: MIT
#include "assets/ico_file.h"

#include <cstdint>

namespace bindora::assets {
namespace {

// Sizes in bytes of the directory header, of each directory entry and of each image's bitmap
// header. The palette has 16 entries of four bytes each.
constexpr int iconDirSize = 6;
constexpr int dirEntrySize = 16;
constexpr int bitmapHeaderSize = 40;
constexpr int bitsPerPixel = 4;
constexpr int paletteBytes = 16 * 4;

void putU8(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
}

// Little-endian: the low byte goes first. Only the low 16 bits of the value are kept.
void putU16(QByteArray& out, int value) {
    putU8(out, value);
    putU8(out, value >> 8);
}

// The low half is written first, which gives four little-endian bytes.
void putU32(QByteArray& out, std::uint32_t value) {
    putU16(out, static_cast<int>(value & 0xFFFF));
    putU16(out, static_cast<int>(value >> 16));
}

// Bitmap rows are padded to whole 32-bit words.
int rowBytes(int width, int bits) {
    // At 48 px and 4 bits a row is 192 bits, (192 + 31) / 32 = 6 words, so 24 bytes. A 16 px mask
    // row is 16 bits, padded to 4 bytes.
    return (width * bits + 31) / 32 * 4;
}

// Must equal what putBitmap writes, or the directory offsets would point wrong. At 48 px: 40 + 64
// + 24 * 48 + 8 * 48 = 1640.
int imageBytes(const IconArt& art) {
    return bitmapHeaderSize + paletteBytes + rowBytes(art.size, bitsPerPixel) * art.size +
           rowBytes(art.size, 1) * art.size;
}

void putBitmap(QByteArray& out, const IconArt& art) {
    const int colourRow = rowBytes(art.size, bitsPerPixel);
    const int maskRow = rowBytes(art.size, 1);
    putU32(out, bitmapHeaderSize);
    putU32(out, static_cast<std::uint32_t>(art.size));
    putU32(out, static_cast<std::uint32_t>(2 * art.size));  // colour bitmap and mask together
    putU16(out, 1);                                         // planes
    putU16(out, bitsPerPixel);
    putU32(out, 0);  // uncompressed
    // Counts only the two bitmaps, without the header or the palette.
    putU32(out, static_cast<std::uint32_t>((colourRow + maskRow) * art.size));
    putU32(out, 0);  // no resolution
    putU32(out, 0);
    putU32(out, static_cast<std::uint32_t>(standardPalette.size()));
    putU32(out, 0);  // all colours important
    for (const QRgb rgb : standardPalette) {
        // Each palette entry is stored as blue, green, red and a zero byte.
        putU8(out, qBlue(rgb));
        putU8(out, qGreen(rgb));
        putU8(out, qRed(rgb));
        putU8(out, 0);
    }
    // Both bitmaps run bottom-up.
    for (int y = art.size - 1; y >= 0; --y) {
        QByteArray row(colourRow, '\0');
        for (int x = 0; x < art.size; ++x) {
            // Two pixels share a byte, and the even x goes in the high nibble: index 15 at x = 0
            // and index 7 at x = 1 give 0xF7. The row starts zeroed, so OR-ing fills it.
            const int shift = x % 2 == 0 ? 4 : 0;
            row[x / 2] = static_cast<char>(row[x / 2] | (art.index(x, y) << shift));
        }
        out.append(row);
    }
    for (int y = art.size - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < art.size; ++x) {
            if (art.isTransparent(x, y)) {
                // A set bit marks a see-through pixel, the leftmost pixel in the high bit: x = 9
                // sets 0x40 in byte 1.
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out.append(row);
    }
}

}  // namespace

QByteArray icoFile(const std::vector<IconArt>& images) {
    QByteArray out;
    putU16(out, 0);  // reserved
    putU16(out, 1);  // icon, not cursor
    putU16(out, static_cast<int>(images.size()));
    // Image data starts after the directory: 6 + 16 * 3 = 54 bytes for the three sizes.
    std::uint32_t offset = iconDirSize + dirEntrySize * static_cast<std::uint32_t>(images.size());
    for (const IconArt& art : images) {
        putU8(out, art.size);  // 256 would be written as 0; the icon sizes stay below
        putU8(out, art.size);
        putU8(out, static_cast<int>(standardPalette.size()));
        putU8(out, 0);  // reserved
        putU16(out, 1);
        putU16(out, bitsPerPixel);
        putU32(out, static_cast<std::uint32_t>(imageBytes(art)));
        putU32(out, offset);
        // Each offset is the previous one plus that image's size, matching the order in which the
        // bitmaps are appended below.
        offset += static_cast<std::uint32_t>(imageBytes(art));
    }
    for (const IconArt& art : images) putBitmap(out, art);
    return out;
}

}  // namespace bindora::assets
