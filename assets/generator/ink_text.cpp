// SPDX-License-Identifier: MIT
#include "ink_text.h"

#include <QFontMetricsF>
#include <QTransform>
#include <algorithm>

namespace bindora::assets {

QPainterPath textOutline(const QFont& font, const QString& text) {
    QPainterPath outline;
    // At origin (0, 0) the baseline lies on y = 0, so most of the ink has negative y; callers
    // place the outline by its ink, not by this origin.
    outline.addText(0, 0, font, text);
    return outline;
}

QPainterPath centredOn(const QPainterPath& outline, QPointF centre) {
    return outline.translated(centre - outline.boundingRect().center());
}

QPainterPath fittedInto(const QPainterPath& outline, const QRectF& box) {
    const QRectF ink = outline.boundingRect();
    // The smaller ratio lets the ink fit both ways: ink 20 x 10 in a 40 x 40 box gives min(2, 4) =
    // 2, so 40 x 20, with the box's height left partly free.
    const double scale = std::min(box.width() / ink.width(), box.height() / ink.height());
    // Scaling is about the origin, so the centring afterwards is needed.
    const QPainterPath scaled = QTransform::fromScale(scale, scale).map(outline);
    return centredOn(scaled, box.center());
}

QFont withCapHeight(QFont font, double capHeight) {
    constexpr double probeSize = 100.0;
    font.setPixelSize(static_cast<int>(probeSize));
    // Cap height is measured once at 100 px and taken as proportional to pixel size: if it is 70
    // px there, 15 px caps need 15 / 0.7 + 0.5 = 21.9, so 21 px. The size never drops below 1.
    const double capsPerPixel = QFontMetricsF(font).capHeight() / probeSize;
    font.setPixelSize(std::max(1, static_cast<int>(capHeight / capsPerPixel + 0.5)));
    return font;
}

}  // namespace bindora::assets
