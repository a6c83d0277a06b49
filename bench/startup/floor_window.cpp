// SPDX-License-Identifier: MIT
// The floor of the start-up benchmark: the least a Qt Widgets program must do to show text in
// Bindora's fonts. A fixed 493 x 400 window with one label, one line edit and one button,
// fonts set up exactly as Bindora sets them up, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "ui/window_fonts.h"

namespace {

// Bindora's client area and three of its controls, in pixels at 96 dots per inch.
constexpr QSize clientSize(493, 400);
constexpr QRect labelRect(32, 168, 80, 16);
constexpr QRect lineEditRect(32, 184, 80, 32);
constexpr QRect buttonRect(200, 360, 96, 32);

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.setWindowTitle(QStringLiteral("Start-up floor"));
    window.setFixedSize(clientSize);

    auto* label = new QLabel(QStringLiteral("initial slope"), &window);
    label->setFont(bindora::windowFont(bindora::fonts::caption));
    label->setGeometry(labelRect);

    auto* lineEdit = new QLineEdit(&window);
    lineEdit->setFont(bindora::windowFont(bindora::fonts::inputBox));
    lineEdit->setAlignment(Qt::AlignCenter);
    lineEdit->setGeometry(lineEditRect);

    auto* button = new QPushButton(QStringLiteral("Calculate"), &window);
    button->setFont(bindora::windowFont(bindora::fonts::button));
    button->setGeometry(buttonRect);

    lineEdit->setFocus();
    window.show();
    return app.exec();
}
