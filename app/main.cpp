// SPDX-License-Identifier: MIT
#include <QApplication>

#include "assets/app_id.h"
#include "assets/pictures.h"
#include "ui/form1.h"

// Starts Qt, sets the desktop entry name and window icon before any window exists, shows the main
// form and returns the event loop's exit code.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QString::fromUtf8(bindora::assets::desktopId));
    QApplication::setWindowIcon(bindora::assets::windowIcon());
    bindora::Form1 form;
    form.show();
    return app.exec();
}
