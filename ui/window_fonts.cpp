// SPDX-License-Identifier: MIT
#include "ui/window_fonts.h"

#include <QStringList>
#include <mutex>

namespace bindora {

namespace {

constexpr const char* windowFamily = "Verdana";

// Verdana is a wide face; the condensed cut of the same humanist design keeps every caption
// inside its control (the plain cut overflows "Clear all" and "tested capture level").
const QStringList verdanaSubstitutes{"DejaVu Sans Condensed", "DejaVu Sans"};

}  // namespace

void installFontSubstitutes() {
    static std::once_flag installed;
    std::call_once(installed, [] { QFont::insertSubstitutions(windowFamily, verdanaSubstitutes); });
}

QFont windowFont(const FontSpec& style) {
    installFontSubstitutes();
    QFont font(windowFamily);
    font.setPointSizeF(style.points);
    font.setWeight(style.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(false);
    return font;
}

}  // namespace bindora
