// SPDX-License-Identifier: MIT
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "assets/app_id.h"
#include "assets/pictures.h"
#include "bindora/version.h"
#include "ui/form1.h"

int main(int argc, char* argv[]) {
    // Answered before the toolkit starts, so it needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("bindora %s\n", bindora::version);
        return 0;
    }
    // QApplication takes argc by reference and may read its own options from the arguments.
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QString::fromUtf8(bindora::assets::desktopId));
    QApplication::setWindowIcon(bindora::assets::windowIcon());
    bindora::Form1 form;
    form.show();
    return app.exec();
}
