// SPDX-License-Identifier: MIT
#include <stdexcept>

#include "assets/curve_table.h"
#include "assets/pictures.h"

namespace bindora::assets {
namespace {

// &HBBGGRR as an opaque QRgb.
constexpr QRgb rgbOf(Colour colour) {
    // The table's colours keep red in the low byte. The red and blue bytes swap places, green
    // stays, and alpha is set opaque: &HFF0000 becomes 0xFF0000FF.
    return 0xFF000000u | (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
}
constexpr QRgb paper = rgbOf(thumbnailPaper);
constexpr QRgb curveInk = rgbOf(thumbnailInk);
// Checked at compile time: the table's paper converts to white and its ink to blue.
static_assert(paper == 0xFFFFFFFF && curveInk == 0xFF0000FF);

}  // namespace

QImage thumbnail(int classIndex) {
    // The index is checked before the cast, so no enum value outside the table's classes is ever
    // made.
    if (classIndex < 0 || classIndex >= curveClassCount) {
        throw std::out_of_range("no dissociation class with this index");
    }
    const auto curve = static_cast<CurveClass>(classIndex);
    QImage image(thumbnailWidth, thumbnailHeight, QImage::Format_RGB32);
    image.fill(paper);
    for (int x = 0; x < thumbnailWidth; ++x) {
        const ColumnRun run = curveRun(curve, x);
        // Each column is inked from run.top to run.bottom inclusive; a run whose top lies below
        // its bottom paints nothing.
        for (int y = run.top; y <= run.bottom; ++y) image.setPixel(x, y, curveInk);
    }
    return image;
}

}  // namespace bindora::assets
