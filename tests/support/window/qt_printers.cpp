// SPDX-License-Identifier: MIT
#include "tests/support/window/qt_printers.h"

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Opaque colours print as #rrggbb; any other alpha is put in front as #aarrggbb, so
// half-transparent red shows as #80ff0000.
void PrintTo(const QColor& colour, std::ostream* out) {
    *out << colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb).toStdString();
}

void PrintTo(const QPoint& point, std::ostream* out) {
    *out << "(" << point.x() << ", " << point.y() << ")";
}

void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << " x " << size.height();
}

// Size first, then the top-left corner, as in 30 x 20 at (5, 8).
void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.width() << " x " << rect.height() << " at (" << rect.x() << ", " << rect.y()
         << ")";
}
