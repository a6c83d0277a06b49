// SPDX-License-Identifier: MIT
#include "about_picture.h"

#include <QFontDatabase>
#include <QStringList>
#include <stdexcept>
#include <string>

#include "about_background.h"
#include "about_cards.h"
#include "about_layout.h"

namespace bindora::assets {
namespace {

// Registers the file with the application's font database and asks for the families it added; a
// negative id or an empty family list both mean the file gave no usable face, and the call throws
// instead of letting Qt fall back to a system font.
QFont loadFont(const QString& file, bool bold, bool italic) {
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
        throw std::runtime_error("cannot load font " + file.toStdString());
    }
    QFont font(families.front());
    font.setBold(bold);
    font.setItalic(italic);
    // No hinting, so glyph outlines are not bent to the pixel grid of the machine that builds the
    // picture.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

}  // namespace

// All three fonts load before any painting, so a missing file throws before work starts. The
// background comes first because the close word and then the cards paint over it.
QImage renderAboutPicture(const HandwrittenFontFiles& files) {
    const QFont italic = loadFont(files.italic, false, true);
    const QFont boldItalic = loadFont(files.boldItalic, true, true);
    QFont letter = loadFont(files.bold, true, false);
    // letterPixelSize is 30.0, which gives 30 px; the other two faces keep their default size.
    letter.setPixelSize(static_cast<int>(about::letterPixelSize));

    QImage picture = stripedBackground();
    paintCloseWord(picture, italic);
    paintCards(picture, CardFonts{italic, boldItalic, letter});
    return picture;
}

}  // namespace bindora::assets
