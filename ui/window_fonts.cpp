// SPDX-License-Identifier: MIT
#include "ui/window_fonts.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>
#include <QStringList>
#include <iterator>
#include <mutex>

namespace bindora {

namespace {

// The program carries the four condensed faces the window draws with (regular, bold, italic,
// bold italic), so no font installed on the desktop, or missing from it, changes the layout.
// They are stored uncompressed and registered straight from the program's own memory.
// clang-format off
constexpr const char* embeddedFaces[] = {
    ":/bindora/fonts/DejaVuSansCondensed.ttf",
    ":/bindora/fonts/DejaVuSansCondensed-Bold.ttf",
    ":/bindora/fonts/DejaVuSansCondensed-Oblique.ttf",
    ":/bindora/fonts/DejaVuSansCondensed-BoldOblique.ttf",
};
// clang-format on

int registerFace(const char* path) {
    const QResource resource(QString::fromLatin1(path));
    if (!resource.isValid()) return -1;
    // Raw data is not copied: the font database reads the bytes where the program holds them.
    const QByteArray bytes =
        resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                      static_cast<qsizetype>(resource.size()))
            : resource.uncompressedData();
    return QFontDatabase::addApplicationFontFromData(bytes);
}

}  // namespace

int registerEmbeddedFaces() {
    static const int registered = [] {
        int count = 0;
        for (const char* path : embeddedFaces) count += registerFace(path) >= 0 ? 1 : 0;
        return count;
    }();
    return registered;
}

int embeddedFaceCount() {
    return static_cast<int>(std::size(embeddedFaces));
}

void installFontSubstitutes() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        registerEmbeddedFaces();
        QStringList substitutes;
        for (const char* face : fonts::standIns) substitutes << QString::fromUtf8(face);
        QFont::insertSubstitutions(QString::fromUtf8(fonts::family), substitutes);
    });
}

QFont windowFont(const FontStyle& style) {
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
