// SPDX-License-Identifier: MIT
#include "ui/window_fonts.h"

#include <QStringList>
#include <mutex>

namespace bindora {

void installFontSubstitutes() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        QStringList substitutes;
        for (const char* face : fonts::standIns) substitutes << QString::fromUtf8(face);
        QFont::insertSubstitutions(QString::fromUtf8(fonts::family), substitutes);
    });
}

QFont windowFont(const FontSpec& style) {
    installFontSubstitutes();
    QFont font(QString::fromUtf8(style.family));
    font.setPointSizeF(style.points);
    font.setWeight(static_cast<QFont::Weight>(style.weight));
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(false);
    return font;
}

}  // namespace bindora
