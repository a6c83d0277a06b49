// SPDX-License-Identifier: MIT
#include "about_background.h"

#include <QPainter>
#include <cmath>

#include "about_layout.h"
#include "ink_text.h"

namespace bindora::assets {
namespace {

QRgb mix(QRgb from, QRgb to, double share) {
    const auto channel = [share](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * share));
    };
    return qRgb(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)),
                channel(qBlue(from), qBlue(to)));
}

}  // namespace

QImage stripedBackground() {
    using namespace about;
    QImage picture(width, height, QImage::Format_RGB32);
    const double middleRow = (height - 1) / 2.0;
    for (int y = 0; y < height; ++y) {
        const double towardsEdge = std::abs(y - middleRow) / middleRow;
        const QRgb pale = mix(paleBandMiddle, paleBandEdge, towardsEdge);
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // x + y is constant along a stripe, so each band moves one pixel left per row.
            const bool light = (x + y) % stripePeriod < lightBandWidth;
            row[x] = 0xFF000000u | (light ? lightBand : pale);
        }
    }
    return picture;
}

void paintCloseWord(QImage& picture, const QFont& italic) {
    using namespace about;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor ink = QColor::fromRgb(closeInk);
    // The letters take the box above a free row and the one-pixel underline.
    const QRectF letters(closeLeft, closeTop, closeWidth, closeHeight - 2);
    painter.fillPath(fittedInto(textOutline(italic, QStringLiteral("close")), letters), ink);
    painter.fillRect(QRect(closeLeft, closeTop + closeHeight - 1, closeWidth, 1), ink);
}

}  // namespace bindora::assets
