#include "assets/pictures.h"

#include <QString>

#include "assets/icon_art.h"

namespace bindora::assets {
namespace {

// Resource paths; the files are made at build time and embedded by assets/CMakeLists.txt.
const QString aboutResource = QStringLiteral(":/bindora/about.png");

QString iconResource(int size) {
    return QStringLiteral(":/bindora/icon-%1.png").arg(size);
}

}  // namespace

QImage aboutPicture() {
    static const QImage picture = QImage(aboutResource).convertToFormat(QImage::Format_RGB32);
    return picture;
}

QIcon windowIcon() {
    QIcon icon;
    for (const int size : iconSizes) icon.addFile(iconResource(size), QSize(size, size));
    return icon;
}

}  // namespace bindora::assets
