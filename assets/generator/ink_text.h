// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace bindora::assets {

// Text as an outline, so that its ink can be measured and placed to the pixel, and it
// renders the same way wherever the picture is made (no hinting, no glyph cache).
QPainterPath textOutline(const QFont& font, const QString& text);

// The outline moved so that its ink's centre lies at the given point.
QPainterPath centredOn(const QPainterPath& outline, QPointF centre);

// The outline scaled, keeping its proportions, and moved so that its ink fills the box as
// far as it can, centred in it.
QPainterPath fittedInto(const QPainterPath& outline, const QRectF& box);

// A font whose pixel size gives capitals of the given height.
QFont withCapHeight(QFont font, double capHeight);

}  // namespace bindora::assets
