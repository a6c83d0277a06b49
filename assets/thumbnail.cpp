// SPDX-License-Identifier: MIT
#include <stdexcept>

#include "assets/curve_table.h"
#include "assets/pictures.h"

namespace bindora::assets {
namespace {

constexpr QRgb paper = 0xFFFFFFFF;
constexpr QRgb curveInk = 0xFF0000FF;

}  // namespace

QImage thumbnail(int classIndex) {
    if (classIndex < 0 || classIndex >= curveClassCount) {
        throw std::out_of_range("no dissociation class with this index");
    }
    const auto curve = static_cast<CurveClass>(classIndex);
    QImage image(thumbnailWidth, thumbnailHeight, QImage::Format_RGB32);
    image.fill(paper);
    for (int x = 0; x < thumbnailWidth; ++x) {
        const ColumnRun run = curveRun(curve, x);
        for (int y = run.top; y <= run.bottom; ++y) image.setPixel(x, y, curveInk);
    }
    return image;
}

}  // namespace bindora::assets
