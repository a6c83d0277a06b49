// SPDX-License-Identifier: MIT
#include "assets/pictures.h"

#include <QPixmap>
#include <QString>

#include "assets/icon_art.h"

namespace bindora::assets {
namespace {

// Made at build time and embedded by assets/CMakeLists.txt. The format is named so that the
// decoder is picked without probing the file.
const QString aboutResource = QStringLiteral(":/bindora/about.png");
const char* const aboutFormat = "PNG";

}  // namespace

QImage aboutPicture() {
    static const QImage picture =
        QImage(aboutResource, aboutFormat).convertToFormat(QImage::Format_RGB32);
    return picture;
}

// Drawn from the designs rather than decoded from the embedded PNGs: the window needs its
// icon at start-up, and decoding would load the image plugins first.
QIcon windowIcon() {
    QIcon icon;
    for (const int size : iconSizes) icon.addPixmap(QPixmap::fromImage(iconImage(iconArt(size))));
    return icon;
}

}  // namespace bindora::assets
