// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

namespace bindora::assets {

// The hand-written face's files; the picture is drawn only with these, never with whatever
// the system would substitute.
struct HandwrittenFontFiles {
    QString italic;
    QString boldItalic;
    QString bold;
};

// The whole About panel, 493 x 400. Throws when a font file cannot be loaded.
QImage renderAboutPicture(const HandwrittenFontFiles& files);

}  // namespace bindora::assets
