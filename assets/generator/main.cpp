// SPDX-License-Identifier: MIT
// Makes the program's pictures at build time: the About panel and the icon images as PNG
// files to embed and install, and on request the Windows icon file kept in the sources.

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <vector>

#include "about_picture.h"
#include "assets/ico_file.h"
#include "assets/icon_art.h"

namespace {

using namespace bindora::assets;

// True only if the file opened and every byte was written; a short write also counts as failure.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// One file per size, icon-48.png, icon-32.png and icon-16.png; it stops at the first image that
// fails to save.
bool writeIconPngs(const QDir& dir) {
    for (const int size : iconSizes) {
        const QString path = dir.filePath(QStringLiteral("icon-%1.png").arg(size));
        if (!iconImage(iconArt(size)).save(path, "PNG")) return false;
    }
    return true;
}

// Entries follow iconSizes, so the icon file holds 48, 32 and 16 in that order.
bool writeIco(const QString& path) {
    std::vector<IconArt> images;
    for (const int size : iconSizes) images.push_back(iconArt(size));
    return writeFile(path, icoFile(images));
}

}  // namespace

int main(int argc, char* argv[]) {
    // Only fonts and images are needed: no display, whatever the build machine has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The variable must be set before this constructor, because the platform plugin is chosen when
    // the application starts. The application must exist before fonts can be registered.
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription("Makes Bindora's pictures.");
    parser.addHelpOption();
    const QCommandLineOption outDir("out-dir", "Write about.png and icon-N.png here.", "dir");
    const QCommandLineOption fontDir("font-dir", "Folder of the hand-written face.", "dir");
    const QCommandLineOption ico("ico", "Write the Windows icon file.", "file");
    parser.addOptions({outDir, fontDir, ico});
    // Handles --help itself, and exits on options it cannot parse.
    parser.process(app);

    try {
        // The pictures are written only when --out-dir is given. Without --font-dir the value is
        // empty, and QDir then means the current directory, so the font files are looked up there.
        if (parser.isSet(outDir)) {
            const QDir out(parser.value(outDir));
            const QDir fonts(parser.value(fontDir));
            const HandwrittenFontFiles files{fonts.filePath("ComicNeue-Italic.otf"),
                                             fonts.filePath("ComicNeue-BoldItalic.otf"),
                                             fonts.filePath("ComicNeue-Bold.otf")};
            // The About picture is written first; a font that fails to load throws before any icon
            // PNG is written, and a failed save skips the icons.
            if (!renderAboutPicture(files).save(out.filePath("about.png"), "PNG") ||
                !writeIconPngs(out)) {
                std::fprintf(stderr, "cannot write the pictures\n");
                return 1;
            }
        }
        // --ico does not depend on --out-dir. With neither option nothing is written and the exit
        // code is 0.
        if (parser.isSet(ico) && !writeIco(parser.value(ico))) {
            std::fprintf(stderr, "cannot write the icon file\n");
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
